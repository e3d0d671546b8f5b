// Layout, labels, handles and mouse interaction of the parameter panel.

#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixPanelTexts.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QScrollArea>
#include <QStyleHints>

namespace Zr
{
namespace
{
using PanelTexts::trq;

// The icon directory: the first entry of HALVARON_NODE_SCRIPTS, else the
// node-script directory next to the program; computed once per process for each
// kind.
QString iconDirectory(bool replaceBackslashes)
{
    QString dirs = QString::fromLocal8Bit(qgetenv("HALVARON_NODE_SCRIPTS"));
    if (dirs.isEmpty())
        dirs = QCoreApplication::applicationDirPath() + QStringLiteral("/scripts/");
    // Only the first non-empty entry counts: "/a/nodes:/b/nodes" gives "/a/nodes/icons/". The
    // slash is added only when missing, so the default, which already ends in one, does not get
    // two.
    const QStringList parts = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QString dir = parts.isEmpty() ? QString() : parts.first();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    dir += QStringLiteral("icons/");
    // Pixmap paths get forward slashes throughout, while the movie directory keeps backslashes as
    // they are; hence the two cached variants below.
    if (replaceBackslashes)
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dir;
}

const QString& pixmapDirectory()
{
    static const QString dir = iconDirectory(true);
    return dir;
}

const QString& movieDirectory()
{
    static const QString dir = iconDirectory(false);
    return dir;
}
} // namespace

// Only records the position of a control that was added before; nothing is put into the grid here.
// A second position for the same name is refused, so the first one stands.
void ZrNodeMatrixParameterWidget::setWidgetPos(const QString& name, int fromRow, int fromColumn, int rowSpan,
                                               int columnSpan, int dest)
{
    const QString n = name.trimmed();
    // Must come first: dest is used as an index into the per-destination containers below, and any
    // value but Node and Extended would reach outside them.
    if (dest != Node && dest != Extended)
    {
        reject(trq("%1 Node. Scripting 'setWidgetPos(\"%2\",.., %3)' is rejected. "
                   "Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    if (!m_controls[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setWidgetPos(\"%2\",..)' is rejected. "
                   "Parameter is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    if (m_widgetPositions[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setWidgetPos(\"%2\",...)' is rejected. "
                   "Position is already assigned.")
                   .arg(nodeType(), n));
        return;
    }
    m_widgetPositions[dest].insert(n, GridPosition(fromRow, fromColumn, rowSpan, columnSpan));
}

// Same rules and order of checks as setWidgetPos, kept in separate containers. An action and a
// parameter control may therefore share a name without getting in each other's way here.
void ZrNodeMatrixParameterWidget::setActionPos(const QString& identifier, int fromRow, int fromColumn, int rowSpan,
                                               int columnSpan, int dest)
{
    const QString n = identifier.trimmed();
    if (dest != Node && dest != Extended)
    {
        reject(trq("%1 Node. Scripting 'setActionPos(\"%2\",.., %3)' is rejected. "
                   "Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    if (!m_actions[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setActionPos(\"%2\",..)' is rejected. "
                   "Identifier is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    if (m_actionPositions[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setActionPos(\"%2\",...)' is rejected. "
                   "Position is already assigned.")
                   .arg(nodeType(), n));
        return;
    }
    m_actionPositions[dest].insert(n, GridPosition(fromRow, fromColumn, rowSpan, columnSpan));
}

// Creates the label and registers it under its trimmed name; its place comes later from
// setLabelPos. The name must be free among both labels and controls of that destination, but the
// same name may be used once in Node and once in Extended.
void ZrNodeMatrixParameterWidget::addLabel(const QString& name, const QString& text, int dest)
{
    const QString n = name.trimmed();
    if (dest != Node && dest != Extended)
    {
        reject(trq("%1 Node.Scripting 'addLabel(\"%2\",\"%3\",...,%4)' is "
                   "rejected. Unknown widget destination.")
                   .arg(nodeType(), n, text, QString::number(dest)));
        return;
    }
    if (m_labels[dest].contains(n) || m_controls[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'addLabel(\"%2\")' is rejected. Object name "
                   "is already in use.")
                   .arg(nodeType(), n));
        return;
    }
    // Without a text the name in capitals is shown, so "gain" reads "GAIN". The panel is the
    // parent and deletes the label.
    auto* label = new QLabel(text.isEmpty() ? n.toUpper() : text, this);
    label->setObjectName(name);
    QFont f = m_font;
    f.setPointSize(10);
    label->setFont(f);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setContentsMargins(0, 0, 1, 0);
    m_labels[dest].insert(n, label);
}

// Needs a label made by addLabel for the same destination. Unlike setWidgetPos it does not refuse
// a repeated call.
void ZrNodeMatrixParameterWidget::setLabelPos(const QString& name, int fromRow, int fromColumn, int rowSpan,
                                              int columnSpan, int dest)
{
    const QString n = name.trimmed();
    if (dest != Node && dest != Extended)
    {
        reject(trq("%1 Node. Scripting 'setLabelPos(\"%2\",.., %3)' is rejected. "
                   "Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    if (!m_labels[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setLabelPos(\"%2\",..)' is rejected. Label "
                   "unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // Node labels enter the panel's grid at once. Extended labels are only noted, and a later call
    // for the same name replaces the noted position.
    if (dest == Node)
        m_gridLayout->addWidget(m_labels[Node].value(n), fromRow, fromColumn, rowSpan, columnSpan);
    else
        m_extendedLabelPositions.insert(n, GridPosition(fromRow, fromColumn, rowSpan, columnSpan));
}

// Looks only among the Node labels, as do the style, pixmap and movie setters below; a name added
// for Extended alone counts as unknown.
void ZrNodeMatrixParameterWidget::setLabelAlignment(const QString& identifier, const QString& alignment)
{
    const QString n = identifier.trimmed();
    // value() yields a null pointer for an unknown name and adds no entry, so the null check is
    // the test for existence.
    QLabel* label = m_labels[Node].value(n);
    if (!label)
    {
        reject(trq("%1 Node. Scripting 'setLabelAlignment(\"%2\",..)' is rejected. "
                   "Label unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // Only these three lower-case words are accepted. Anything else is rejected and the label
    // keeps its alignment.
    if (alignment == QLatin1String("center"))
        label->setAlignment(Qt::AlignHCenter);
    else if (alignment == QLatin1String("left"))
        label->setAlignment(Qt::AlignLeft);
    else if (alignment == QLatin1String("right"))
        label->setAlignment(Qt::AlignRight);
    else
        reject(trq("%1 Node. Scripting 'setLabelAlignment(\"%2\",..)' is rejected. "
                   "Invalid alignment.")
                   .arg(nodeType(), n));
}

void ZrNodeMatrixParameterWidget::setLabelStyle(const QString& identifier, const QString& styleSheet)
{
    const QString n = identifier.trimmed();
    QLabel* label = m_labels[Node].value(n);
    if (!label)
    {
        reject(trq("%1 Node. Scripting 'setLabelStyleSheet(\"%2\",..)' is "
                   "rejected. Label unknown.")
                   .arg(nodeType(), n));
        return;
    }
    label->setStyleSheet(styleSheet);
}

void ZrNodeMatrixParameterWidget::setLabelPixmap(const QString& name, const QString& fileName, int width, int height)
{
    const QString n = name.trimmed();
    QLabel* label = m_labels[Node].value(n);
    if (!label)
    {
        reject(trq("%1 Node. Scripting 'setLabelPixmap(\"%2\",..)' is rejected. "
                   "Label unknown.")
                   .arg(nodeType(), n));
        return;
    }
    const QString& dir = pixmapDirectory();
    QPixmap pixmap;
    // The name is tried as given first, absolute or relative to the working directory, and only
    // then inside the icon directory. With "logo.png" the second attempt loads
    // "/a/nodes/icons/logo.png" if the directory is "/a/nodes/icons/".
    if (!pixmap.load(fileName) && !pixmap.load(dir + fileName))
    {
        reject(trq("%1 Node. Scripting 'setLabelPixmap(\"%2\",..)' is rejected. "
                   "Image path (%3) file (%4) cannot be "
                   "loaded.\nTried with %5 as well.")
                   .arg(nodeType(), n, dir, fileName, dir + fileName));
        return;
    }
    // One missing dimension is enough to drop both: 64 by 0 keeps the pixmap's own size and lets
    // the label stretch it to the label's size. With 64 by 32 the pixmap is brought to just that
    // size, without regard to its proportions, and the label must no longer scale it.
    if (width < 1 || height < 1)
    {
        label->setScaledContents(true);
        label->setPixmap(pixmap);
    }
    else
    {
        label->setScaledContents(false);
        label->setPixmap(pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

// Starts an animation in a Node label. Only after the file and the option have both been accepted
// is the label touched, so a rejected call leaves its former content in place.
void ZrNodeMatrixParameterWidget::setLabelMovie(const QString& name, const QString& fileName, int width, int height,
                                                int speed, const QString& options)
{
    const QString n = name.trimmed();
    QLabel* label = m_labels[Node].value(n);
    if (!label)
    {
        reject(trq("%1 Node. Scripting 'setLabelMovie(\"%2\",..)' is rejected. "
                   "Label unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // Unlike setLabelPixmap this looks only in the icon directory. The label as parent keeps the
    // movie alive as long as it is needed, since setMovie does not take ownership.
    auto* movie = new QMovie(movieDirectory() + fileName, QByteArray(), label);
    QString error;
    if (movie->isValid())
    {
        // Speed is a percentage of the normal rate: 100 plays as recorded, 200 twice as fast.
        movie->setSpeed(speed);
        if (options.isEmpty())
        {
        }
        else if (options == QLatin1String("CacheNone"))
            movie->setCacheMode(QMovie::CacheNone);
        else if (options == QLatin1String("CacheAll"))
            movie->setCacheMode(QMovie::CacheAll);
        else
            error = QStringLiteral("invalid option ") + options;
        if (error.isEmpty())
        {
            // A given size is applied to the movie's frames, so the label must not scale them a
            // second time. If either dimension is below 1, the frames keep their size and the
            // label stretches them.
            if (width >= 1 && height >= 1)
            {
                movie->setScaledSize(QSize(width, height));
                label->setScaledContents(false);
            }
            else
            {
                label->setScaledContents(true);
            }
            label->setMovie(movie);
            movie->start();
            return;
        }
    }
    // Reached only on failure, before the movie was given to the label, so it can be deleted
    // directly. A non-empty error means a valid file with a bad option; an empty one means that
    // the file itself could not be read as a movie.
    delete movie;
    if (!error.isEmpty())
    {
        reject(trq("%1 Node. Scripting 'setLabelMovie(\"%2\",..)' is rejected: %3").arg(nodeType(), n, error));
        return;
    }
    QStringList formats;
    for (const QByteArray& f : QMovie::supportedFormats())
        formats << QString::fromLatin1(f);
    reject(trq("%1 Node. Scripting 'setLabelMovie(\"%2\",..)' is rejected. Movie "
               "file cannot be loaded. Supported "
               "formats are \"%3\"")
               .arg(nodeType(), n, formats.join(QLatin1Char(','))));
}

// Column and row span belong to the node, not to the panel, so both setters just pass the number
// on unchecked.
void ZrNodeMatrixParameterWidget::setCols(int w)
{
    m_node.setColSpan(w);
}

void ZrNodeMatrixParameterWidget::setRows(int h)
{
    m_node.setRowSpan(h);
}

void ZrNodeMatrixParameterWidget::setTitle(const QString& title)
{
    // The qualified call is needed: this method hides the one of the base class, and a plain
    // setTitle would call itself without end.
    QGroupBox::setTitle(title);
}

void ZrNodeMatrixParameterWidget::pushIn(QWidget* widget)
{
    // A span of -1 reaches to the last row and column, so the widget covers the whole grid on top
    // of whatever is already laid out there.
    if (widget)
        m_gridLayout->addWidget(widget, 0, 0, -1, -1);
}

void ZrNodeMatrixParameterWidget::pullOut(QWidget* widget)
{
    // Takes the widget out of the layout only. It keeps its parent, its visibility and its last
    // geometry, so hiding or placing it elsewhere is left to the caller.
    if (widget)
        m_gridLayout->removeWidget(widget);
}

bool ZrNodeMatrixParameterWidget::pushedIn(QWidget* widget) const
{
    // indexOf returns -1 for a widget that is not in this grid; null counts as not pushed in.
    return widget && m_gridLayout->indexOf(widget) >= 0;
}

// The extended parameter handle is left out: its visibility is separate, and mousePressEvent
// checks it against that of the GPU handle.
void ZrNodeMatrixParameterWidget::showHandles(bool show)
{
    m_gpuHandle->setVisible(show);
    m_disableHandle->setVisible(show);
    m_resizeHandle->setVisible(show);
}

void ZrNodeMatrixParameterWidget::displayNodeExportIndicator(bool display)
{
    m_exportIndicator->setVisible(display);
}

void ZrNodeMatrixParameterWidget::forceTabOrder() {}

void ZrNodeMatrixParameterWidget::setValue(QVariant) {}

// A null image is ignored, and the last one stays on display. The image is kept at full size so
// that each resize can scale from the original.
void ZrNodeMatrixParameterWidget::setImage(QImage image)
{
    if (image.isNull())
        return;
    m_image = image;
    showScaledImage();
    // Joining the grid reparents the label, which hides it; show it afterwards.
    m_gridLayout->addWidget(m_viewerLabel, 0, 0, -1, -1);
    m_viewerLabel->setVisible(true);
    update();
}

// Fits the image into the scroll area with its proportions kept: first to the width, then to the
// height if it is still too tall. For a 1000x500 image in a 200x50 area the first step gives
// 200x100, the second 100x50. The second step starts again from m_image, so no quality is lost by
// scaling twice.
void ZrNodeMatrixParameterWidget::showScaledImage()
{
    QImage scaled = m_image.scaledToWidth(m_scrollArea->width(), Qt::FastTransformation);
    if (scaled.height() > m_scrollArea->height())
        scaled = m_image.scaledToHeight(m_scrollArea->height(), Qt::FastTransformation);
    m_viewerLabel->setPixmap(QPixmap::fromImage(scaled));
}

// Handle areas in the panel's own coordinates, where the mouse events arrive.
QRectF ZrNodeMatrixParameterWidget::gpuHandleArea() const
{
    const QRect r = rect();
    // Top right corner. QRect::right() is left + width - 1, so in a panel 200 wide a handle of
    // width 20 runs from x = 179 to 199.
    return QRectF(r.right() - m_gpuHandleWidth, r.top(), m_gpuHandleWidth, m_gpuHandleHeight);
}

QRectF ZrNodeMatrixParameterWidget::parameterHandleArea() const
{
    const QRect r = rect();
    return QRectF(r.right() - m_parameterHandleWidth, r.top(), m_parameterHandleWidth, m_parameterHandleHeight);
}

QRectF ZrNodeMatrixParameterWidget::disableHandleArea() const
{
    const QRect r = rect();
    // Starts two handle widths from the right edge and is one wide, leaving the corner free. With
    // a width of 20 in a panel 200 wide it covers x = 159 to 179.
    return QRectF(r.right() - 2 * m_disableHandleWidth, r.top(), m_disableHandleWidth, m_gpuHandleHeight);
}

QRectF ZrNodeMatrixParameterWidget::resizeHandleArea() const
{
    const QRect r = rect();
    // Only part of the nominal handle size reacts. For a 40x40 handle in a 200x100 panel the area
    // is 14x20, from (185, 79) to (199, 99).
    return QRectF(r.right() - 0.35 * m_resizeHandleWidth, r.bottom() - 0.5 * m_resizeHandleHeight,
                  0.35 * m_resizeHandleWidth, 0.5 * m_resizeHandleHeight);
}

QRectF ZrNodeMatrixParameterWidget::titleArea() const
{
    const QRect r = rect();
    const QFontMetrics metrics(m_font);
    // As wide as the title in the panel's font, so it changes with the title text; an empty title
    // leaves no area to hit.
    return QRectF(r.left(), r.top(), metrics.horizontalAdvance(title()), metrics.height());
}

void ZrNodeMatrixParameterWidget::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // The handle widgets take their geometry from the same areas that the mouse handlers test, so
    // what is seen and what reacts stay together. toAlignedRect rounds outwards, so a fractional
    // area is fully covered.
    m_gpuHandle->setGeometry(gpuHandleArea().toAlignedRect());
    m_resizeHandle->setGeometry(resizeHandleArea().toAlignedRect());
    m_parameterHandle->setGeometry(parameterHandleArea().toAlignedRect());
    m_disableHandle->setGeometry(disableHandleArea().toAlignedRect());
    if (!m_image.isNull())
        showScaledImage();
}

QPointF ZrNodeMatrixParameterWidget::scenePoint(const QPoint& globalPos) const
{
    // The editor's view is the one view of its scene.
    ZrNodeMatrixGraphicsScene* scene = m_editor.scene();
    QGraphicsView* view = (scene && !scene->views().isEmpty()) ? scene->views().first() : nullptr;
    if (!view)
        return QPointF(globalPos);
    // Undoes the zoom of the view and nothing else; scroll position and window origin are not
    // taken out. The result is useful for distances between two points: at zoom 2 a drag from x =
    // 300 to x = 340 gives 150 and 170, a move of 20 scene units.
    return view->transform().inverted().map(QPointF(globalPos));
}

void ZrNodeMatrixParameterWidget::setHandleOpacity(double opacity)
{
    // An embedded widget has no window of its own; its proxy carries the opacity.
    if (QGraphicsProxyWidget* proxy = graphicsProxyWidget())
        proxy->setOpacity(opacity);
    else
        setWindowOpacity(opacity);
}

// Decides by position what the press begins: resize, extended display, GPU switch, disable switch
// or, anywhere else, a move. The flag set here tells the move and release handlers what to do. The
// order of the tests matters, since the extended and GPU areas share a corner.
void ZrNodeMatrixParameterWidget::mousePressEvent(QMouseEvent* event)
{
    if (QWidget::mouseGrabber() == this)
        return;
    QGroupBox::mousePressEvent(event);
    event->accept();
    if (event->type() == QEvent::MouseButtonDblClick)
        return;
    // mouseDoubleClickEvent measures from this time to tell whether the first click reached the
    // panel.
    m_lastPressTime = event->timestamp();
    emit requestToggleSelection(event);
    const QPointF p = event->localPos();
    if (resizeHandleArea().contains(p))
    {
        m_resizing = true;
        // Half transparent while resizing; the release handler sets it back to opaque.
        setHandleOpacity(0.5);
    }
    else if (!m_parameterHandle->isHidden() && m_gpuHandle->isHidden() && parameterHandleArea().contains(p))
    {
        // The extended handle shares its corner with the CPU/GPU switch, which keeps it when shown.
        emit requestExtendedParameterDisplay();
        return;
    }
    else if (gpuHandleArea().contains(p))
    {
        m_gpuPressed = true;
        return;
    }
    else if (disableHandleArea().contains(p))
    {
        m_disablePressed = true;
        return;
    }
    else
    {
        m_moving = true;
    }
    // Only resize and move get this far, the handle clicks have returned. The grab keeps move and
    // release events coming when the pointer leaves the panel. Inside a graphics proxy no grab is
    // taken here.
    if (!graphicsProxyWidget())
        grabMouse();
}

// If this node is part of the current selection, the whole group moves with it; otherwise, or
// without a scene, only this node does. moving is true during the drag and false for the final
// position.
void ZrNodeMatrixParameterWidget::moveNode(const QPointF& point, bool moving)
{
    ZrNodeMatrixGraphicsScene* scene = m_editor.scene();
    if (scene && scene->currentNodeSelection().contains(&m_node))
        scene->moveNodeGroup(point, moving);
    else
        m_node.requestMove(point, moving);
}

void ZrNodeMatrixParameterWidget::mouseMoveEvent(QMouseEvent* event)
{
    QGroupBox::mouseMoveEvent(event);
    event->accept();
    // Resize is tested before move, as in the release handler. Without either flag the event is
    // accepted and has no further effect.
    if (m_resizing)
        emit requestResize(scenePoint(event->globalPos()), true);
    else if (m_moving)
        moveNode(scenePoint(event->globalPos()), true);
}

void ZrNodeMatrixParameterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QGroupBox::mouseReleaseEvent(event);
    event->accept();
    const QPointF p = event->localPos();
    if (m_resizing)
    {
        // The last request carries false to mark the end of the drag, and is sent before the flag
        // is cleared.
        emit requestResize(scenePoint(event->globalPos()), false);
        m_resizing = false;
    }
    else if (m_moving)
    {
        moveNode(scenePoint(event->globalPos()), false);
        m_moving = false;
    }
    else if (m_gpuPressed && gpuHandleArea().contains(p))
    {
        slotSwitchProcessor();
        m_gpuPressed = false;
    }
    else if (m_disablePressed && disableHandleArea().contains(p))
    {
        slotSwitchDisableNode();
        m_disablePressed = false;
    }
    // Done after each release, whichever branch ran, so neither the transparency nor the grab
    // outlasts the drag. The grab is released only if this panel holds it.
    setHandleOpacity(1.0);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

// A double click on the title shows the meta data, if there are any; on the rest of the panel
// outside the resize and GPU areas it toggles whether the node is selected for viewing. With a
// modifier key held nothing happens.
void ZrNodeMatrixParameterWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->modifiers() != Qt::NoModifier)
        return;
    const QPointF p = event->localPos();
    const ulong sinceFirstClick = event->timestamp() - m_lastPressTime;
    // A time of 0 means that the panel has had no press yet. With an interval of 400 ms, a press
    // at 10000 and a double click at 10250 count as a pair, while one at 10500 is dropped.
    if (m_lastPressTime == 0 || sinceFirstClick >= ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()))
    {
        // Its first click went to a field, not to the panel.
        event->accept();
        return;
    }
    // The resize and GPU areas are listed so that a quick double click on a handle does not toggle
    // viewing as well.
    if (resizeHandleArea().contains(p) || gpuHandleArea().contains(p) || titleArea().contains(p))
    {
        if (titleArea().contains(p) && !m_editor.lastMetaData().isEmpty())
            m_editor.slotShowMetaData();
    }
    else
    {
        // The old meta data are cleared before the selection changes, unless a permanent viewer
        // node exists, in which case they stay.
        if (!m_editor.hasPermanentViewerNode())
            m_editor.clearMetaData();
        m_node.selectForViewing(!m_node.selectedForViewing());
    }
    clearFocus();
    event->accept();
}

// Keys that reach the panel end here. The base handler would ignore them and so pass them on to
// the parent.
void ZrNodeMatrixParameterWidget::keyPressEvent(QKeyEvent*) {}

// Asks for the panel to be raised while the pointer is over it; leaveEvent is the counterpart that
// asks for the normal order again.
void ZrNodeMatrixParameterWidget::enterEvent(QEvent*)
{
    emit raiseZOrder();
}

void ZrNodeMatrixParameterWidget::leaveEvent(QEvent*)
{
    emit resetZOrder();
}
} // namespace Zr

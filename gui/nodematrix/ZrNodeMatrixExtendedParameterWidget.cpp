/*
 * Builds a group box that scrolls a node's controls and turns mouse input at its edges into
 * requests. The constructor nests the control grid in a content widget inside a scroll area and
 * lays two icon labels over it. A press sets a flag or asks for a move, mouse moves report the
 * position while resizing, and the release ends the gesture. The widget does not move, close or
 * resize itself: it emits signals and leaves the action to whoever is connected.
 */
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Zr
{
ZrNodeMatrixExtendedParameterWidget::ZrNodeMatrixExtendedParameterWidget(const QString& title,
                                                                         const QString& objectName, QWidget* parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
    setProperty("kivouistyle", QStringLiteral("node"));
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);

    m_controlLayout = new QGridLayout();
    m_controlLayout->setContentsMargins(0, 0, 0, 0);
    m_controlLayout->setVerticalSpacing(1);

    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("ZrNodeMatrixParameterWidgetScrollAreaContent"));
    m_content->setContentsMargins(0, 0, 0, 0);
    // The layout is set before the content goes into the scroll area, as QScrollArea asks for.
    m_content->setLayout(m_controlLayout);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ZrNodeMatrixParameterWidgetScrollArea"));
    m_scrollArea->setWidget(m_content);
    m_scrollArea->setWidgetResizable(true);

    QVBoxLayout* box = new QVBoxLayout();
    box->addWidget(m_scrollArea);
    // Named in full because layout() of this class gives the inner control grid, not the outer box
    // set here.
    QWidget::setLayout(box);

    // Both labels are outside the box layout and made after the scroll area, so they lie on top of
    // it; resizeEvent places them.
    m_closeLabel = new QLabel(this);
    m_closeLabel->setPixmap(QPixmap(QStringLiteral(":/Node_ParametersClose")));
    m_resizeLabel = new QLabel(this);
    m_resizeLabel->setPixmap(QPixmap(QStringLiteral(":/Node_Resize")));
}

ZrNodeMatrixExtendedParameterWidget::~ZrNodeMatrixExtendedParameterWidget()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixExtendedParameterWidget instance " << objectName();
}

QGridLayout* ZrNodeMatrixExtendedParameterWidget::layout() const
{
    return m_controlLayout;
}

QRectF ZrNodeMatrixExtendedParameterWidget::closeHandleArea() const
{
    const QRect g = geometry();
    return QRectF(g.right() - m_closeHandleWidth, g.top(), m_closeHandleWidth, m_closeHandleHeight);
}

QRectF ZrNodeMatrixExtendedParameterWidget::resizeHandleArea() const
{
    const QRect g = geometry();
    // QRect::right() is left plus width minus 1. For a 300 by 200 widget at (0, 0) the rectangle
    // starts at (279, 179) and is 20 by 20.
    return QRectF(g.right() - m_resizeHandleWidth, g.bottom() - m_resizeHandleHeight, m_resizeHandleWidth,
                  m_resizeHandleHeight);
}

void ZrNodeMatrixExtendedParameterWidget::setOpacity(double opacity)
{
    // Embedded in the scene, the proxy carries the opacity; a plain window uses its own.
    if (QGraphicsProxyWidget* proxy = graphicsProxyWidget())
        proxy->setOpacity(opacity);
    else
        setWindowOpacity(opacity);
}

void ZrNodeMatrixExtendedParameterWidget::resizeEvent(QResizeEvent* event)
{
    m_closeLabel->setGeometry(closeHandleArea().toAlignedRect());
    m_resizeLabel->setGeometry(resizeHandleArea().toAlignedRect());
    QGroupBox::resizeEvent(event);
}

void ZrNodeMatrixExtendedParameterWidget::mousePressEvent(QMouseEvent* event)
{
    QGroupBox::mousePressEvent(event);
    const QPointF p = event->localPos();
    if (closeHandleArea().contains(p))
    {
        m_closePressed = true;
    }
    else if (resizeHandleArea().contains(p))
    {
        m_resizing = true;
        // The window turns see-through during the resize; mouseReleaseEvent sets it back to 1.0.
        setOpacity(0.3);
    }
    else if (!m_content->geometry().contains(event->pos()))
    {
        emit requestMove();
    }
}

void ZrNodeMatrixExtendedParameterWidget::mouseMoveEvent(QMouseEvent* event)
{
    QGroupBox::mouseMoveEvent(event);
    if (m_resizing)
        emit requestResizeFromBottomRight(event->localPos());
}

void ZrNodeMatrixExtendedParameterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QGroupBox::mouseReleaseEvent(event);
    // A close needs both press and release in the handle, so sliding off before letting go does
    // not close the window.
    if (closeHandleArea().contains(event->localPos()) && m_closePressed)
    {
        emit requestClose();
        m_closePressed = false;
    }
    if (m_resizing)
    {
        m_resizing = false;
        setOpacity(1.0);
    }
}
} // namespace Zr

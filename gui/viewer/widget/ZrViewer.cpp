/*
 * Assembles the image viewer from a viewer control, a timeline and a narrow column of tool panels,
 * and passes calls between them. create builds everything in one go; the control comes first
 * because its view is the source of the crop and colour picking signals and because a panel may
 * switch zebra on while it is being created. Afterwards images and zebra settings flow down to the
 * control, while the navigate panel's signals come back here and move the timeline's playhead. The
 * methods that need the control or the timeline test the pointer first, so calls made before
 * create do no harm.
 */
#include "gui/viewer/widget/ZrViewer.h"

#include "gpu/src/texture/Texture.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrResetPanel.h"
#include "gui/viewer/widget/ZrViewerAnalyzePanel.h"
#include "gui/viewer/widget/ZrViewerCropPanel.h"
#include "gui/viewer/widget/ZrViewerMaskPanel.h"
#include "gui/viewer/widget/ZrViewerNavigatePanel.h"
#include "gui/viewer/widget/ZrViewerRgbPanel.h"
#include "gui/viewer/widget/ZrViewerStereoPanel.h"
#include "gui/viewer/widget/ZrViewerThisAndThatPanel.h"
#include "gui/viewer/widget/ZrViewerZoomPanel.h"

#include <QCursor>
#include <QScrollArea>
#include <QSettings>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdio>

namespace Zr
{
ZrViewer::ZrViewer(Kivo::HalvaronLib::HalvaronApplicationWindow& window)
    : Kivo::Application::IsolateWidget(&window), m_window(window), m_control(nullptr), m_zoomPanel(nullptr),
      m_rgbPanel(nullptr), m_analyzePanel(nullptr), m_navigatePanel(nullptr), m_maskPanel(nullptr),
      m_cropPanel(nullptr), m_stereoPanel(nullptr), m_thisAndThatPanel(nullptr), m_resetPanel(nullptr),
      m_timelinePanel(nullptr), m_bottomSplitter(nullptr), m_panelSplitter(nullptr), m_panelColumn(nullptr),
      m_timelineHolder(nullptr), m_panelSpacing(0), m_nodePort(nullptr)
{
    setStyleSheet(QStringLiteral("QWidget {background-color: rgb(67, 65, 75);}"));
}

ZrViewer::~ZrViewer() = default;

// Meant to run once, since a second call would build another set of widgets. withControls adds the
// two panels at the ends of the column and is also passed to the control and the analyze panel.
// compact leaves out the vertical splitter between image and timeline.
void ZrViewer::create(bool withControls, bool compact)
{
    // The window's application is dereferenced here and handed to the panels, so it must exist
    // before create is called.
    KivoApplication& application = *m_window.getApplication();
    setAcceptDrops(false);
    setMouseTracking(false);
    QVBoxLayout* layout = new QVBoxLayout();
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    // In compact mode this pointer stays null, and bottomSplitter() then returns null.
    if (!compact)
        m_bottomSplitter = new QSplitter(Qt::Vertical, this);

    m_control = new KivoViewer(m_window, withControls);
    const ErrorValue error = m_control->create();
    // The user sees the message first, then the same error goes to the caller. Nothing below has
    // run by then, so the timeline and panel pointers are still null.
    if (error.isError())
    {
        KivoMessageBox::critical(this, QStringLiteral("Kivo Viewer"), QStringLiteral("Error creating viewer"),
                                 QString::fromStdString(error.getMsg()));
        throw error;
    }
    m_control->view().setBackgroundColor(32.0f / 255.0f, 32.0f / 255.0f, 34.0f / 255.0f);
    connect(&m_control->view().crop(), &KivoViewSfxCrop::areaChanged, this, &ZrViewer::onCropAreaChanged);
    connect(&m_control->view(), &KivoView::colorPicking, this, &ZrViewer::onColorPicking);

    // In compact mode the holder is a plain child of the viewer and goes into no layout here, so
    // placing it is up to the code that calls timelineHolder(). Otherwise it becomes the lower
    // half of the vertical splitter, under the control.
    if (compact)
        m_timelineHolder = new QWidget(this);
    else
    {
        m_bottomSplitter->addWidget(m_control);
        m_timelineHolder = new QWidget(m_bottomSplitter);
    }
    QVBoxLayout* holderLayout = new QVBoxLayout(m_timelineHolder);
    holderLayout->setSpacing(3);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_timelinePanel = new NorvaTimelinePanel(m_window);
    m_timelinePanel->create();
    holderLayout->addWidget(m_timelinePanel);
    if (!compact)
        m_bottomSplitter->addWidget(m_timelineHolder);

    m_panelSplitter = new QSplitter(Qt::Horizontal, this);
    if (!compact)
        m_panelSplitter->addWidget(m_bottomSplitter);

    m_panelColumn = new QScrollArea();
    // Both bars are hidden, but the column can still be scrolled with the wheel when it is taller
    // than the window; the single step of 2 keeps that movement small.
    m_panelColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelColumn->verticalScrollBar()->setSingleStep(2);
    QWidget* content = new QWidget();
    QVBoxLayout* column = new QVBoxLayout(content);
    // Keeps the content at least as large as its visible panels need, so showing a hidden panel
    // later makes the column grow instead of squeezing its neighbours.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    // A spacing of zero or less falls back to 3 pixels: 8 gives 8, while the initial 0 gives 3.
    column->setSpacing(m_panelSpacing > 0 ? m_panelSpacing : 3);
    column->setContentsMargins(0, 0, 0, 0);

    // Without controls this panel and the reset panel are not made, so their accessors return
    // null.
    if (withControls)
    {
        m_thisAndThatPanel = new ZrViewerThisAndThatPanel(application, *this);
        m_thisAndThatPanel->create();
        column->addWidget(m_thisAndThatPanel);
    }
    m_zoomPanel = new ZrViewerZoomPanel(application, *this);
    m_zoomPanel->create();
    column->addWidget(m_zoomPanel);
    m_rgbPanel = new ZrViewerRgbPanel(application, *this);
    m_rgbPanel->create();
    column->addWidget(m_rgbPanel);
    m_analyzePanel = new ZrViewerAnalyzePanel(application, *this);
    // Depends on m_control being set: this call may enable zebra at once through enableZebra,
    // which does nothing without a control.
    m_analyzePanel->create(withControls);
    column->addWidget(m_analyzePanel);
    m_navigatePanel = new ZrViewerNavigatePanel(application, *this);
    m_navigatePanel->create();
    column->addWidget(m_navigatePanel);
    m_maskPanel = new ZrViewerMaskPanel(application, *this);
    m_maskPanel->create();
    column->addWidget(m_maskPanel);
    // The mask, crop and stereo panels take their place in the column but stay hidden until other
    // code shows them.
    m_maskPanel->hide();
    m_cropPanel = new ZrViewerCropPanel(application, *this);
    m_cropPanel->create();
    column->addWidget(m_cropPanel);
    m_cropPanel->hide();
    m_stereoPanel = new ZrViewerStereoPanel(application, *this);
    m_stereoPanel->create();
    column->addWidget(m_stereoPanel);
    m_stereoPanel->hide();
    if (withControls)
    {
        m_resetPanel = new ZrResetPanel(application, *this);
        m_resetPanel->create();
        column->addWidget(m_resetPanel);
    }
    connect(m_navigatePanel, &ZrViewerNavigatePanel::onForward, this, &ZrViewer::onNavigateForward);
    connect(m_navigatePanel, &ZrViewerNavigatePanel::onBackward, this, &ZrViewer::onNavigateBackward);
    // The expanding spacer takes up the spare height, which keeps the panels together at the top.
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The fixed width means that dragging the splitter handle cannot widen or narrow the column.
    m_panelColumn->setFixedWidth(34);
    m_panelColumn->setWidget(content);

    // A splitter shows its widgets in the order they were added, so the control has to go in
    // before the column to end up on its left. In the other mode the bottom splitter was already
    // added above.
    if (compact)
        m_panelSplitter->addWidget(m_control);
    m_panelSplitter->addWidget(m_panelColumn);
    layout->addWidget(m_panelSplitter);

    setToggleFullscreenShortcut(QKeySequence(Qt::Key_F10), QStringLiteral("Viewer"),
                                QStringLiteral("Fullscreen Viewer with Controls"));
    setToggleWindowShortcut(QKeySequence(Qt::CTRL + Qt::Key_F10), QStringLiteral("Viewer"),
                            QStringLiteral("Viewer with Controls in Window"));
    updateGeometry();
    updateZebraSettings();
}

// Reads the limits from the same settings group in which the analyze panel stores its on/off state
// and hands them to the view. With nothing stored, both limits are enabled, at 65535 and 0. It can
// be called again whenever the stored values change.
void ZrViewer::updateZebraSettings()
{
    if (!m_control)
        return;
    QSettings settings;
    settings.beginGroup("Zebra Settings");
    const int upper = settings.value("Upper Limit", 65535).toInt();
    const int upperEnabled = settings.value("Upper Limit Enabled", 1).toInt();
    const int lower = settings.value("Lower Limit", 0).toInt();
    const int lowerEnabled = settings.value("Lower Limit Enabled", 1).toInt();
    settings.endGroup();
    m_control->view().setZebraUpperLimit(upperEnabled != 0, upper);
    m_control->view().setZebraLowerLimit(lowerEnabled != 0, lower);
}

void ZrViewer::enableZebra(bool on)
{
    if (m_control)
        m_control->view().enableZebra(on);
}

// Before create the caller gets an error value back rather than an exception; later the control's
// own result is returned unchanged.
ErrorValue ZrViewer::setImage(velora::Texture& texture)
{
    if (!m_control)
        return ErrorValue("The viewer has not been created.");
    return m_control->setImage(texture);
}

ErrorValue ZrViewer::setStereoImage(velora::Texture& left, velora::Texture& right)
{
    if (!m_control)
        return ErrorValue("The viewer has not been created.");
    return m_control->setStereoImage(left, right);
}

// Only stores the number. create reads it while building the column, so it must be set before that
// to have an effect.
void ZrViewer::setPanelSpacing(int spacing)
{
    m_panelSpacing = spacing;
}

void ZrViewer::onColorPicking(int x, int y, Tuple4i color)
{
    if (!m_control)
        return;
    velora::Texture& image = m_control->view().getImage();
    char text[512];
    // The length is limited by the buffer size, so a longer text would be cut off and still be
    // terminated. Only x, y and z of the colour are shown, padded to five places so that the
    // columns keep their width as the values change.
    std::snprintf(text, sizeof(text), "xy(%d %d) rgb(%5d %5d %5d)\nimage %d x %d x %d", x, y, color.x, color.y, color.z,
                  image.width(), image.height(), image.planes());
    QToolTip::showText(QCursor::pos(), QString::fromLatin1(text), this);
}

// Moves relative to where the playhead is now: at position 100, 5 frames lead to 105.
void ZrViewer::onNavigateForward(long frames)
{
    if (!m_timelinePanel)
        return;
    Kivo::Timeline::Playhead* head = m_timelinePanel->timeline()->playhead();
    head->setPosition(head->position() + frames, false, false);
}

// Mirror of onNavigateForward with the count subtracted, so 5 frames from position 100 lead to 95.
void ZrViewer::onNavigateBackward(long frames)
{
    if (!m_timelinePanel)
        return;
    Kivo::Timeline::Playhead* head = m_timelinePanel->timeline()->playhead();
    head->setPosition(head->position() - frames, false, false);
}
} // namespace Zr

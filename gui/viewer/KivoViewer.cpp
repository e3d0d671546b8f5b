/*
 * Keeps the zoom, the scroll bar ranges and the scroll position of an image view in step. After
 * construction the zoom factors change only in setZoom(), which clamps them, has recalculate()
 * adapt the bars, repaints the view and announces the result. A resize or a new image repeats the
 * fit while a fit mode is on, and otherwise only adapts the bars. The arithmetic comes from
 * KivoZoom; this class applies its answers to the widgets. create() must run once before use, as
 * it builds the layout and connects the signals.
 */
#include "gui/viewer/KivoViewer.h"

#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoZoom.h"

#include <QKeySequence>
#include <QResizeEvent>

// m_view receives *this before the layout, the bars and the zoom members are constructed, so the
// view's constructor must not ask the viewer for them.
KivoViewer::KivoViewer(KivoGPUMainWindow& window, bool compactHistogram)
    : Kivo::Application::IsolateWidget(&window), m_window(window), m_view(window, *this, compactHistogram), m_layout(),
      m_hScrollbar(Qt::Horizontal), m_vScrollbar(Qt::Vertical), m_zoomTable(KivoZoom::table()),
      m_zoomMode(ZoomFitWidth), m_zoomX(1.0f), m_zoomY(1.0f)
{
    setObjectName("KivoViewer");
    setAutoFillBackground(false);
}

KivoViewer::~KivoViewer() {}

velora::Gpu& KivoViewer::gpu()
{
    return m_window.gpu();
}

QAbstractSlider* KivoViewer::hScrollbar()
{
    return &m_hScrollbar;
}

QAbstractSlider* KivoViewer::vScrollbar()
{
    return &m_vScrollbar;
}

ErrorValue KivoViewer::create()
{
    ErrorValue e;
    setAcceptDrops(false);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);

    m_layout.setSpacing(2);
    m_layout.setContentsMargins(0, 0, 0, 0);
    // Spare room goes to column 0 and row 0, the cell of the view, so the bars keep their natural
    // thickness.
    m_layout.setColumnStretch(0, 1);
    m_layout.setRowStretch(0, 1);
    setLayout(&m_layout);

    e = m_view.create();
    // A failure leaves here before the view and the bars are placed or connected.
    if (e.isError())
        return e.propagate("Error creating viewer component.");

    m_layout.addWidget(&m_view, 0, 0);
    m_hScrollbar.setOrientation(Qt::Horizontal);
    connect(&m_hScrollbar, &QScrollBar::valueChanged, this, &KivoViewer::sliderPositionChanged);
    m_layout.addWidget(&m_hScrollbar, 2, 0);
    m_vScrollbar.setOrientation(Qt::Vertical);
    connect(&m_vScrollbar, &QScrollBar::valueChanged, this, &KivoViewer::sliderPositionChanged);
    m_layout.addWidget(&m_vScrollbar, 0, 1);
    m_hScrollbar.show();
    m_vScrollbar.show();
    recalculate();

    connect(&m_view, &KivoView::imageChanged, this, &KivoViewer::viewImageChanged);

    setToggleFullscreenShortcut(QKeySequence(Qt::Key_F11), "Viewer", "Fullscreen Viewer");
    setToggleWindowShortcut(QKeySequence(Qt::CTRL + Qt::Key_F11), "Viewer", "Viewer in Window");
    return e;
}

// The bars count in content pixels, so the result does not depend on the zoom. A hidden bar can
// still hold an old slider position, hence the explicit 0. isHidden() reports an explicit hide(),
// whereas !isVisible() would also be true while a parent is not shown.
int KivoViewer::getPosX()
{
    return m_hScrollbar.isHidden() ? 0 : m_hScrollbar.sliderPosition();
}

int KivoViewer::getPosY()
{
    return m_vScrollbar.isHidden() ? 0 : m_vScrollbar.sliderPosition();
}

void KivoViewer::setZoom(float zoomX, float zoomY, bool center)
{
    setUpdatesEnabled(false);
    // An explicit zoom ends a fit mode; zoomFit() relies on this and puts its mode back
    // afterwards.
    m_zoomMode = ZoomFree;
    // The old page steps must be read before recalculate() overwrites them.
    const int oldPageX = m_hScrollbar.pageStep();
    const int oldPageY = m_vScrollbar.pageStep();
    m_zoomX = KivoZoom::clamp(zoomX);
    m_zoomY = KivoZoom::clamp(zoomY);
    // The new ranges must be set before the sliders move, because Qt bounds a slider position by
    // the current range.
    recalculate();
    if (center)
    {
        m_hScrollbar.setSliderPosition(m_hScrollbar.maximum() / 2);
        m_vScrollbar.setSliderPosition(m_vScrollbar.maximum() / 2);
    }
    else
    {
        // Half the change in page step keeps the middle of the picture in place: if the page
        // shrinks from 800 to 400, the position grows by 200, and old position + 400 is still the
        // centre.
        m_hScrollbar.setSliderPosition(m_hScrollbar.sliderPosition() + (oldPageX - m_hScrollbar.pageStep()) / 2);
        m_vScrollbar.setSliderPosition(m_vScrollbar.sliderPosition() + (oldPageY - m_vScrollbar.pageStep()) / 2);
    }
    recalculate();
    setUpdatesEnabled(true);
    m_view.update();
    emit zoomChanged(m_zoomX, m_zoomY);
}

void KivoViewer::zoomOut()
{
    const float s = getNextSmallerZoom(m_zoomX);
    setZoom(s, s / m_zoomX * m_zoomY, false);
}

void KivoViewer::zoomIn()
{
    const float s = getNextLargerZoom(m_zoomX);
    setZoom(s, s / m_zoomX * m_zoomY, false);
}

void KivoViewer::zoomMatch()
{
    setZoom(1.0f, 1.0f, true);
}

// Only stores the mode; it takes effect with the next zoomFit(), resize or image change.
void KivoViewer::setZoomMode(eZoomFit mode)
{
    m_zoomMode = mode;
}

void KivoViewer::zoomFit(bool keepAspect)
{
    const KivoZoom::Fit fit = KivoZoom::fit(m_zoomMode, keepAspect, m_view.getImageWidth(), m_view.getImageHeight(),
                                            m_view.getContentWidth(), m_view.getContentHeight(), width(), height());
    if (!fit.ok)
        return;
    // setZoom() resets the mode to ZoomFree, so it is saved here and restored, or the next resize
    // would no longer fit.
    const eZoomFit mode = m_zoomMode;
    setZoom(fit.zoomX, fit.zoomY, false);
    m_zoomMode = mode;
}

// ZoomFree also leads to ZoomFitWidth; only ZoomFitWidth itself switches to the height.
void KivoViewer::toggleZoomFit(bool keepAspect)
{
    m_zoomMode = m_zoomMode == ZoomFitWidth ? ZoomFitHeight : ZoomFitWidth;
    zoomFit(keepAspect);
}

float KivoViewer::getNextSmallerZoom(float zoom)
{
    return KivoZoom::nextSmaller(zoom);
}

float KivoViewer::getNextLargerZoom(float zoom)
{
    return KivoZoom::nextLarger(zoom);
}

// Bar thickness is taken from sizeHint(), which does not depend on whether the bar is shown. A
// zoom of 0 gives an invalid layout and leaves the bars as they were.
void KivoViewer::recalculate()
{
    const KivoZoom::ScrollLayout l =
        KivoZoom::scrollLayout(m_view.getContentWidth(), m_view.getContentHeight(), width(), height(), m_zoomX, m_zoomY,
                               m_vScrollbar.sizeHint().width(), m_hScrollbar.sizeHint().height());
    if (!l.valid)
        return;
    setUpdatesEnabled(false);
    if (l.horizontal)
    {
        m_hScrollbar.setRange(0, l.hMaximum);
        m_hScrollbar.setPageStep(l.hPage);
        m_hScrollbar.show();
    }
    else
        m_hScrollbar.hide();
    if (l.vertical)
    {
        m_vScrollbar.setRange(0, l.vMaximum);
        m_vScrollbar.setPageStep(l.vPage);
        m_vScrollbar.show();
    }
    else
        m_vScrollbar.hide();
    setUpdatesEnabled(true);
}

ErrorValue KivoViewer::setImage(velora::Texture& texture)
{
    return m_view.setImage(texture);
}

ErrorValue KivoViewer::setStereoImage(velora::Texture& left, velora::Texture& right)
{
    return m_view.setStereoImage(left, right);
}

velora::Texture& KivoViewer::getImage()
{
    return m_view.getImage();
}

ErrorValue KivoViewer::clear()
{
    // This texture lives only until the method returns.
    velora::Texture empty(m_window.gpu());
    return m_view.setImage(empty);
}

void KivoViewer::setDisplayRange(double minValue, double maxValue)
{
    m_view.setDisplayRange(minValue, maxValue);
}

void KivoViewer::sliderPositionChanged()
{
    m_view.update();
}

void KivoViewer::viewImageChanged()
{
    if (m_zoomMode != ZoomFree)
        zoomFit(true);
    else
        recalculate();
}

void KivoViewer::resizeEvent(QResizeEvent* event)
{
    IsolateWidget::resizeEvent(event);
    if (m_zoomMode != ZoomFree)
        zoomFit(true);
    else
        recalculate();
}

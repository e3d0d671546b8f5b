/*
 * Measures the view's image on each render() and passes the result to a floating dialog. enable()
 * and disable() show and hide that dialog together with the effect. The position it had when last
 * hidden is kept and restored at the next showing.
 */
#include "gui/viewer/SfxHistogram.h"

#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/SfxHistogramDialog.h"

namespace Kivo
{
namespace Viewer
{
SfxHistogram::SfxHistogram(KivoView& view, bool compact)
    : KivoViewSfx(view), m_gpu(view.gpuWindow().gpu()), m_histogram(m_gpu), m_compact(compact), m_firstShow(true)
{
    setObjectName("SfxHistogram");
    m_dialog.reset(new SfxHistogramDialog(*this, &view, compact));
}

// Defined here because the unique_ptr needs the complete dialog type, which the header only
// forward-declares.
SfxHistogram::~SfxHistogram() = default;

ErrorValue SfxHistogram::create()
{
    if (!view().gpuWindow().hasOpenGLSupport())
        return ErrorValue();
    ErrorValue e = m_histogram.create();
    if (!e.isError())
        e = KivoViewSfx::create();
    return e.propagate("Error creating sfx histogram.");
}

ErrorValue SfxHistogram::render()
{
    // Measure first: the dialog reads its figures from m_histogram.
    ErrorValue e = m_histogram.update(view().getImage());
    if (e.isError())
        return e;
    return m_dialog->update();
}

QPoint SfxHistogram::defaultPosition(const QRect& mainWindowGeometry)
{
    // 500 is the dialog's minimum width: a window at x 100 and 1600 wide gives 1200.
    return QPoint(mainWindowGeometry.x() + mainWindowGeometry.width() - 500, mainWindowGeometry.y());
}

void SfxHistogram::enable()
{
    KivoViewSfx::enable();
    if (!enabled())
        return;
    if (!m_position.isNull())
        m_dialog->move(m_position);
    else
    {
        KivoApplication* app = KivoApplication::get();
        QWidget* main = app ? app->mainWindow() : nullptr;
        if (main)
            m_dialog->move(defaultPosition(main->geometry()));
        m_firstShow = false;
    }
    m_dialog->show();
}

void SfxHistogram::disable()
{
    KivoViewSfx::disable();
    // Until the first enable() the dialog has not been placed, so there is no position to keep.
    if (!m_firstShow)
        m_position = m_dialog->pos();
    m_dialog->hide();
}
} // namespace Viewer
} // namespace Kivo

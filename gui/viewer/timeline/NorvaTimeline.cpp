/*
 * Sets and clears the in and out points of the camera timeline and zooms it around the playhead.
 * One action per point covers the plain, Shift, Ctrl and Meta shortcuts, and its slot reads the
 * held modifiers to pick the operation. Setting one point moves the other if needed, so that in
 * does not lie after out; the panel's buttons are then refreshed and a signal is emitted.
 */
#include "gui/viewer/timeline/NorvaTimeline.h"

#include "gui/toolkit/KivoMainWindow.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/SequenceBar.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

NorvaTimeline::NorvaTimeline(NorvaTimelinePanel& panel, KivoMainWindow& window)
    : Kivo::Timeline::Timeline(*window.getApplication(), &panel), m_panel(panel), m_window(window), m_inAction(nullptr),
      m_outAction(nullptr)
{
}

// The actions are children of this widget and are deleted after this body, by the QObject base.
NorvaTimeline::~NorvaTimeline()
{
    // the window's shortcut registry must not keep the actions past their life
    m_window.removeShortcut(m_inAction);
    m_window.removeShortcut(m_outAction);
}

void NorvaTimeline::create()
{
    Kivo::Timeline::Timeline::create();
    setBackgroundColor(QColor("#28282A"));
    timescale()->setTextColor(QColor("#737179"));
    timescale()->setLineColor(QColor("#737179"));
    timescale()->setBackgroundColor(backgroundColor());
    // Aspect raises the 0 to one frame, so the scale stays defined before a sequence is added.
    aspect()->setFrameCount(0);

    m_inAction = new QAction(tr("Set In Point"), this);
    m_inAction->setShortcuts({QKeySequence(Qt::Key_I), QKeySequence(Qt::SHIFT + Qt::Key_I),
                              QKeySequence(Qt::CTRL + Qt::Key_I), QKeySequence(Qt::META + Qt::Key_I)});
    connect(m_inAction, &QAction::triggered, this, &NorvaTimeline::onIn);
    m_window.addAction(m_inAction, QStringLiteral("Viewer"), false);

    m_outAction = new QAction(tr("Set Out Point"), this);
    m_outAction->setShortcuts({QKeySequence(Qt::Key_O), QKeySequence(Qt::SHIFT + Qt::Key_O),
                               QKeySequence(Qt::CTRL + Qt::Key_O), QKeySequence(Qt::META + Qt::Key_O)});
    connect(m_outAction, &QAction::triggered, this, &NorvaTimeline::onOut);
    m_window.addAction(m_outAction, QStringLiteral("Viewer"), false);
}

void NorvaTimeline::addSequenceBar(Kivo::Timeline::SequenceBar* bar)
{
    boxLayout()->insertWidget(0, bar);
}

// A negative point means unset. Ctrl or Meta jumps to the in point, Shift sets it to the first
// frame, and a plain press on the in point itself clears both points.
void NorvaTimeline::onIn()
{
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    Kivo::Timeline::Timescale* scale = timescale();
    Kivo::Timeline::Playhead* head = playhead();
    const long in = scale->getIn();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && in >= 0)
    {
        head->setPosition(in, false, false);
        return;
    }
    if (head->position() == in && !(modifiers & Qt::ShiftModifier))
    {
        scale->setIn(-1);
        scale->setOut(-1);
    }
    else
    {
        const long newIn = (modifiers & Qt::ShiftModifier) ? aspect()->getStartFrame() : head->position();
        scale->setIn(newIn);
        // Out follows when in would pass it: in 10, out 20 and the playhead at 30 end as 30 and
        // 30.
        const long out = scale->getOut();
        if (out < 0 || out < newIn)
            scale->setOut(newIn);
    }
    m_panel.updateButtons();
    emit markerChanged();
}

void NorvaTimeline::onOut()
{
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    Kivo::Timeline::Timescale* scale = timescale();
    Kivo::Timeline::Playhead* head = playhead();
    const long out = scale->getOut();
    if ((modifiers & Qt::ControlModifier) && out >= 0)
    {
        head->setPosition(out, false, false);
        return;
    }
    if (head->position() == out && !(modifiers & Qt::ShiftModifier))
    {
        scale->setIn(-1);
        scale->setOut(-1);
    }
    else
    {
        // Shift takes the last frame: start 0 with 100 frames gives 99.
        const long newOut = (modifiers & Qt::ShiftModifier) ? aspect()->getStartFrame() + aspect()->getFrameCount() - 1
                                                            : head->position();
        scale->setOut(newOut);
        // A later in point is pulled back to the new out; an unset one starts there, so a single
        // press marks one frame.
        const long in = scale->getIn();
        if (in < 0 || in > newOut)
            scale->setIn(newOut);
    }
    m_panel.updateButtons();
    emit markerChanged();
}

void NorvaTimeline::onZoom(int iPercent)
{
    Kivo::Timeline::Aspect* view = aspect();
    if (iPercent < 1)
    {
        view->zoomFit();
        return;
    }
    // At 75 percent, 1000 frames on 500 pixels give 1000 * 25 / 100 / 500 = 0.5 frames per pixel.
    double framesPerPixel =
        static_cast<double>(view->getFrameCount()) * (100 - iPercent) / 100.0 / view->getViewWidth();
    if (iPercent >= 95)
        framesPerPixel = std::min(framesPerPixel, 1.0);
    view->setViewZoom(framesPerPixel);
    // Centring comes after the zoom because it needs the new visible count; Aspect clamps the
    // result.
    view->setViewFrameOffset(playhead()->position() - view->getViewFramesVisible() / 2);
}

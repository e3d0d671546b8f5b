#ifndef GUI_VIEWER_TIMELINE_NORVATIMELINE_H
#define GUI_VIEWER_TIMELINE_NORVATIMELINE_H

#include "gui/viewer/timeline/Timeline.h"

class KivoMainWindow;
class NorvaTimelinePanel;
class QAction;

namespace Kivo
{
namespace Timeline
{
class SequenceBar;
}
} // namespace Kivo

// The camera timeline: in and out point actions in the "Viewer" shortcut group, newest sequence
// bar on top.
class NorvaTimeline : public Kivo::Timeline::Timeline
{
    Q_OBJECT

public:
    NorvaTimeline(NorvaTimelinePanel& panel, KivoMainWindow& window);
    ~NorvaTimeline() override;

    void create() override;
    void addSequenceBar(Kivo::Timeline::SequenceBar* bar);
    QAction* inAction() { return m_inAction; }
    QAction* outAction() { return m_outAction; }

signals:
    void markerChanged();

public slots:
    void onIn();
    void onOut();
    void onZoom(int iPercent);

private:
    NorvaTimelinePanel& m_panel;
    KivoMainWindow& m_window;
    QAction* m_inAction;
    QAction* m_outAction;
};

#endif

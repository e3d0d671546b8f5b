/*
 * Declares the panel that connects the timeline to the render engine. The current mode, the
 * timeline and the list of sequence records are the state its methods share. The engine side reads
 * m_mode, walks m_sequences and gives each input its mode, frame range and current frame, taking
 * the in and out points and the playhead from m_timeline. So m_mode must be set before
 * adjustSequenceModes runs, and an input is reached only while its record is in m_sequences.
 */
#ifndef GUI_VIEWER_TIMELINE_NORVATIMELINEPANEL_H
#define GUI_VIEWER_TIMELINE_NORVATIMELINEPANEL_H

#include "foundation/ElementId.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gui/toolkit/KivoPanel.h"
#include "gui/viewer/timeline/NorvaTimelineMetaTypes.h"
#include "gui/viewer/timeline/NorvaTimeline.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

#include <string>
#include <vector>

class KivoPushButton;
class QComboBox;
class QLabel;
class TiXmlElement;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
namespace Timeline
{
class Sequence;
class SequenceBar;
} // namespace Timeline
} // namespace Kivo

// The strip under the viewer: one sequence bar per input sequence of the graph, in and out
// points, positioning, playback, live view and record through the engine, and the timeline XML.
class NorvaTimelinePanel : public KivoPanel
{
    Q_OBJECT

public:
    // The values index the tables in NorvaTimelineTransport, so numbers and order must change in
    // both places together. ModePlayback and ModePositioning share the root node text "Playback"
    // but differ in the input manager's mode, 2 against 0.
    enum eMode
    {
        ModeRecord = 0,
        ModeLiveView = 1,
        ModePlayback = 2,
        ModePositioning = 3,
        ModeStop = 4
    };

    // The panel's record of one input sequence; owns its bar and its timeline sequence.
    struct Sequence
    {
        Kivo::Timeline::SequenceBar* bar = nullptr;
        // May be null: adjustSequenceModes then counts 0 frames, and gotoPosition hands the input
        // the timeline target without converting it.
        Kivo::Timeline::Sequence* sequence = nullptr;
        // Together with sequenceId this addresses the input in the engine's input manager; the
        // node parameter store is keyed by nodeId alone.
        ElementIdHashedString nodeId;
        std::string sequenceId;
    };

    // The same three values that positionOccupied receives. m_deferred has room for one set, and
    // deferredPositionOccupied takes no arguments of its own.
    struct DeferredPositionOccupied
    {
        ElementIdHashedString nodeId;
        std::string sequenceId;
        long frame = 0;
    };

    explicit NorvaTimelinePanel(Kivo::HalvaronLib::HalvaronApplicationWindow& window);
    ~NorvaTimelinePanel() override;

    void create();
    // Points at a member, so it is valid only as long as the panel lives and must not be deleted.
    NorvaTimeline* timeline() { return &m_timeline; }
    void setLiveViewEnabled(bool enabled);
    void setRecordingEnabled(bool enabled);
    bool isRecording() const { return false; }

    void addSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    void removeSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    void adjustSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId, long start, long end,
                        const std::string& title);
    void changeSequenceActivation(const ElementIdHashedString& nodeId, const std::string& sequenceId, bool active);
    Sequence* getSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    long positionOnTimeline(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    long sequenceFrameCount(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    long sequenceStartFrame(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    long sequenceEndFrame(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    void adjustTimelineSize();
    // The element "timeline"; the caller owns it.
    TiXmlElement* getXml();

    int mode() const { return m_mode; }
    KivoPushButton* recordButton() { return m_recordButton; }
    KivoPushButton* liveViewButton() { return m_liveViewButton; }
    KivoPushButton* playButton() { return m_playButton; }
    KivoPushButton* repeatButton() { return m_repeatButton; }
    QLabel* captureLabel() { return m_captureLabel; }
    QComboBox* frameRateBox() { return m_frameRateBox; }
    const std::vector<Sequence*>& sequences() const { return m_sequences; }
    int liveCounter() const { return m_liveCounter; }

public slots:
    void record();
    void liveView();
    void playback();
    void playhead(long frame);
    void stop();
    void toggleRepeat();
    void updateButtons();
    // Passing true for ignoreInOutPoints renders the frame as given; otherwise a frame outside the
    // in and out points is moved to the in point.
    void gotoPosition(long frame, bool ignoreInOutPoints);
    void gotoPosition(long frame);
    void positionOccupied(ElementIdHashedString nodeId, std::string sequenceId, long frame);
    // connectDisplayQueue ties this slot to the display queue's signal of the same name, so the
    // two parameter lists must stay compatible.
    void metaDataReady(QString nodeName, QString portName, MetaDataMap data);

protected slots:
    void deferredPositionOccupied();

private:
    void adjustSequenceModes();
    void connectDisplayQueue();
    void resetProcessingStats();
    void startMode(int mode);
    Sequence* findSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId);
    void deleteRecord(Sequence* record);

    // Held by reference, so the window must outlive the panel. The image pump is asked for on each
    // use and may be null.
    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    // An eMode value kept as a plain int; the transport tables reject numbers outside 0 to 4.
    int m_mode;
    NorvaTimeline m_timeline;
    KivoPushButton* m_recordButton;
    KivoPushButton* m_liveViewButton;
    KivoPushButton* m_playButton;
    KivoPushButton* m_repeatButton;
    QLabel* m_captureLabel;
    QComboBox* m_frameRateBox;
    QMutex m_mutex;
    std::vector<Sequence*> m_sequences;
    QElapsedTimer m_playbackClock;
    DeferredPositionOccupied m_deferred;
    int m_liveCounter;
};

#endif

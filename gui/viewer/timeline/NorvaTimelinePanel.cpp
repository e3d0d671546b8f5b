/*
 * Drives recording, live view, playback and positioning of camera sequences. A mode method stores
 * the mode, updates buttons and sequence modes and requests a frame; when a frame is reported
 * back, positionOccupied moves the playhead and, depending on the mode, requests the next one or
 * stops, which forms the loop. Records are added empty and get their bar and sequence on the first
 * adjustSequence call, after which the timeline length follows the furthest end. m_mutex is held
 * wherever the record list is changed.
 */
#include "gui/viewer/timeline/NorvaTimelinePanel.h"

#include "FileIo/ImageMetaData.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/timeline/NorvaTimelineTransport.h"
#include "gui/viewer/timeline/Sequence.h"
#include "gui/viewer/timeline/SequenceBar.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMutexLocker>
#include <QTimer>
#include <QVBoxLayout>

#include <tinyxml.h>

#include <algorithm>

namespace
{
// One for the whole program: every second unlimited frame goes through a zero-delay timer.
bool callDeferredWorkaround = false;

// The element is allocated for a parent: LinkEndChild takes ownership, so the caller must link it
// or delete it.
TiXmlElement* numberElement(const char* name, long value)
{
    TiXmlElement* element = new TiXmlElement(name);
    element->LinkEndChild(new TiXmlText(std::to_string(value).c_str()));
    return element;
}
} // namespace

NorvaTimelinePanel::NorvaTimelinePanel(Kivo::HalvaronLib::HalvaronApplicationWindow& window)
    : KivoPanel(*window.getApplication(), KivoPanel::eHorizontal, QString(), nullptr), m_window(window),
      m_mode(ModeStop), m_timeline(*this, window), m_recordButton(nullptr), m_liveViewButton(nullptr),
      m_playButton(nullptr), m_repeatButton(nullptr), m_captureLabel(nullptr), m_frameRateBox(nullptr), m_liveCounter(0)
{
    // Runs before create() makes its connections, so queued calls can carry these argument types.
    registerNorvaTimelineMetaTypes();
}

// Runs while m_timeline still exists, as members are destroyed after this body; deleteRecord needs
// its layout to take the bars out.
NorvaTimelinePanel::~NorvaTimelinePanel()
{
    QMutexLocker lock(&m_mutex);
    for (Sequence* record : m_sequences)
        deleteRecord(record);
    m_sequences.clear();
}

// Frees one record but leaves its pointer in m_sequences; the caller has to erase or clear it. Bar
// and sequence are still unset if adjustSequence never ran for the record.
void NorvaTimelinePanel::deleteRecord(Sequence* record)
{
    // the sequence first: its destructor still talks to its bar
    delete record->sequence;
    record->sequence = nullptr;
    if (record->bar)
    {
        m_timeline.boxLayout()->removeWidget(record->bar);
        delete record->bar;
        record->bar = nullptr;
    }
    delete record;
}

void NorvaTimelinePanel::create()
{
    KivoApplication& application = *m_window.getApplication();
    setAcceptDrops(false);
    // The timeline is built first, since the playhead connection and updateButtons below work on
    // its parts.
    m_timeline.create();
    mainLayout()->addWidget(&m_timeline, 1);
    mainLayout()->addSpacing(5);

    QVBoxLayout* controls = new QVBoxLayout();
    controls->setSpacing(0);
    controls->setContentsMargins(0, 0, 0, 0);
    mainLayout()->addLayout(controls);

    const QFont pixelFont = application.getPixelFontCopy();
    const QString style = QStringLiteral("background:#28282A; font-family:") + pixelFont.family() + ";";
    m_captureLabel = new QLabel(QStringLiteral("CAPTURE"), this);
    m_captureLabel->setAlignment(Qt::AlignHCenter);
    m_captureLabel->setStyleSheet(style);
    m_captureLabel->setFont(pixelFont);
    QLabel* playbackLabel = new QLabel(QStringLiteral("PLAYBACK"), this);
    playbackLabel->setAlignment(Qt::AlignHCenter);
    playbackLabel->setStyleSheet(style);
    playbackLabel->setFont(pixelFont);

    m_recordButton = new KivoPushButton(this);
    m_recordButton->create(KivoPushButton::Bt34x24Left, ":/icoCameraRecord", 1, 0);
    m_recordButton->setText(tr("Record"), tr("Record / Live Camera View"));
    m_recordButton->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Space), QStringLiteral("Viewer"), false);
    m_liveViewButton = new KivoPushButton(this);
    m_liveViewButton->create(KivoPushButton::Bt34x24Right, ":/icoCameraLive", 1, 0);
    m_liveViewButton->setText(tr("Live View"), tr("Live View"));
    m_playButton = new KivoPushButton(this);
    m_playButton->create(KivoPushButton::BtX24Stretched, ":/icoJobControlPlay", 1, 0);
    m_playButton->setText(tr("Start"), tr("Start/Stop Playback"));
    m_playButton->setShortcut(QKeySequence(Qt::Key_Space), QStringLiteral("Viewer"), false);
    m_repeatButton = new KivoPushButton(this);
    m_repeatButton->create(KivoPushButton::Bt16x16, ":/icoRepeat", 1, 0);
    m_repeatButton->setText(tr("Repeat"), tr("Repeat"));
    // With repeat on, positionOccupied keeps requesting frames at the end instead of stopping.
    m_repeatButton->setSelected(true);
    connect(m_recordButton, &KivoPushButton::clicked, this, &NorvaTimelinePanel::record);
    connect(m_liveViewButton, &KivoPushButton::clicked, this, &NorvaTimelinePanel::liveView);
    connect(m_playButton, &KivoPushButton::clicked, this, &NorvaTimelinePanel::playback);
    connect(m_repeatButton, &KivoPushButton::clicked, this, &NorvaTimelinePanel::toggleRepeat);

    m_frameRateBox = new QComboBox(this);
    // The box accepts typed rates, so positionOccupied reads its current text and not the index
    // stored with an item.
    m_frameRateBox->setEditable(true);
    m_frameRateBox->setProperty("kivouistyle", "1");
    m_frameRateBox->setStyleSheet(QStringLiteral("min-width:2em;"));
    m_frameRateBox->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    const char* const rates[] = {"OFF", "30", "25", "24", "10", "5", "1"};
    // The bound must match the number of entries in rates.
    for (int i = 0; i < 7; ++i)
        m_frameRateBox->addItem(QString::fromLatin1(rates[i]), i);
    m_frameRateBox->setCurrentIndex(0);

    controls->addStretch();
    controls->addWidget(m_captureLabel);
    QHBoxLayout* captureRow = new QHBoxLayout();
    captureRow->setSpacing(0);
    captureRow->setContentsMargins(0, 0, 0, 0);
    captureRow->addStretch();
    captureRow->addWidget(m_recordButton);
    captureRow->addWidget(m_liveViewButton);
    captureRow->addStretch();
    controls->addLayout(captureRow);
    controls->addSpacing(10);
    controls->addWidget(playbackLabel);
    QHBoxLayout* playRow = new QHBoxLayout();
    playRow->setSpacing(0);
    playRow->setContentsMargins(0, 0, 0, 0);
    playRow->addSpacing(5);
    playRow->addWidget(m_playButton);
    playRow->addSpacing(3);
    playRow->addWidget(m_frameRateBox);
    playRow->addSpacing(3);
    playRow->addWidget(m_repeatButton);
    playRow->addSpacing(5);
    controls->addLayout(playRow);
    controls->addStretch();

    connect(m_timeline.playhead(), &Kivo::Timeline::Playhead::positionChanged, this, &NorvaTimelinePanel::playhead);
    connectDisplayQueue();
    // Comes last because it takes an existing record button as the sign that the other buttons
    // exist too.
    updateButtons();
}

void NorvaTimelinePanel::setLiveViewEnabled(bool enabled)
{
    if (m_liveViewButton)
        m_liveViewButton->setVisible(enabled);
}

// Label and button are hidden together; before create() both pointers are null and the call has no
// effect.
void NorvaTimelinePanel::setRecordingEnabled(bool enabled)
{
    if (m_recordButton)
        m_recordButton->setVisible(enabled);
    if (m_captureLabel)
        m_captureLabel->setVisible(enabled);
}

// Linear search for the first record on which both ids match. It takes no lock itself, because
// adjustSequence, changeSequenceActivation and positionOccupied call it while holding m_mutex.
NorvaTimelinePanel::Sequence* NorvaTimelinePanel::findSequence(const ElementIdHashedString& nodeId,
                                                               const std::string& sequenceId)
{
    for (Sequence* record : m_sequences)
        if (record->nodeId == nodeId && record->sequenceId == sequenceId)
            return record;
    return nullptr;
}

NorvaTimelinePanel::Sequence* NorvaTimelinePanel::getSequence(const ElementIdHashedString& nodeId,
                                                              const std::string& sequenceId)
{
    return findSequence(nodeId, sequenceId);
}

// Stores the ids without building widgets. Duplicates are not rejected: findSequence then returns
// the earlier record, and removeSequence deletes both.
void NorvaTimelinePanel::addSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    QMutexLocker lock(&m_mutex);
    // Inside this class the name means the nested record; the drawn sequence is
    // Kivo::Timeline::Sequence.
    Sequence* record = new Sequence();
    record->nodeId = nodeId;
    record->sequenceId = sequenceId;
    m_sequences.push_back(record);
}

void NorvaTimelinePanel::removeSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_sequences.begin(); it != m_sequences.end();)
        {
            if ((*it)->nodeId == nodeId && (*it)->sequenceId == sequenceId)
            {
                deleteRecord(*it);
                // erase returns the next element, so the loop goes on to further matches without
                // skipping one.
                it = m_sequences.erase(it);
            }
            else
                ++it;
        }
        adjustTimelineSize();
    }
}

// The first call for a record builds its bar and sequence; later calls change start, end and title
// in place. An unknown id pair is ignored, so addSequence must come first.
void NorvaTimelinePanel::adjustSequence(const ElementIdHashedString& nodeId, const std::string& sequenceId, long start,
                                        long end, const std::string& title)
{
    QMutexLocker lock(&m_mutex);
    Sequence* record = findSequence(nodeId, sequenceId);
    if (!record)
        return;
    // An empty title falls back to the node type.
    const QString text = QString::fromStdString(title.empty() ? nodeId.type() : title);
    if (!record->bar)
    {
        record->bar = new Kivo::Timeline::SequenceBar(&m_timeline);
        record->bar->create();
        m_timeline.addSequenceBar(record->bar);
        record->sequence = new Kivo::Timeline::Sequence(record->bar);
        record->sequence->create(QString::fromStdString(nodeId.asText() + "_" + sequenceId), text,
                                 QString::fromStdString(sequenceId), QString(), start, end);
    }
    else if (record->sequence)
    {
        record->sequence->setStartFrame(start);
        record->sequence->setEndFrame(end);
        record->sequence->setTitle(text);
    }
    // Start or end may have moved, so the total length is worked out again.
    adjustTimelineSize();
}

void NorvaTimelinePanel::changeSequenceActivation(const ElementIdHashedString& nodeId, const std::string& sequenceId,
                                                  bool active)
{
    QMutexLocker lock(&m_mutex);
    Sequence* record = findSequence(nodeId, sequenceId);
    // Activation has no effect until adjustSequence has built the bar, and the request is not kept
    // for later.
    if (!record || !record->bar || !record->sequence)
        return;
    if (active)
        record->bar->selectSequence(record->sequence);
    else
        record->bar->deselectSequence(record->sequence);
}

// Gives 0 for an unknown or not yet built sequence, which a caller cannot tell from one placed at
// 0. The three getters that follow use the same fallback.
long NorvaTimelinePanel::positionOnTimeline(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    Sequence* record = findSequence(nodeId, sequenceId);
    return record && record->sequence ? record->sequence->getPositionOnTimeline() : 0;
}

long NorvaTimelinePanel::sequenceFrameCount(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    Sequence* record = findSequence(nodeId, sequenceId);
    return record && record->sequence ? record->sequence->getFrameCount() : 0;
}

long NorvaTimelinePanel::sequenceStartFrame(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    Sequence* record = findSequence(nodeId, sequenceId);
    return record && record->sequence ? record->sequence->startFrame() : 0;
}

long NorvaTimelinePanel::sequenceEndFrame(const ElementIdHashedString& nodeId, const std::string& sequenceId)
{
    Sequence* record = findSequence(nodeId, sequenceId);
    return record && record->sequence ? record->sequence->endFrame() : 0;
}

// The length is the furthest end of the built sequences: 100 frames at position 0 and 80 at
// position 50 give 130. Without sequences, the 0 passed on becomes one frame in Aspect.
void NorvaTimelinePanel::adjustTimelineSize()
{
    long frames = 0;
    for (Sequence* record : m_sequences)
        if (record->sequence)
            frames = std::max(frames, record->sequence->getPositionOnTimeline() + record->sequence->getFrameCount());
    m_timeline.aspect()->setFrameCount(frames);
}

// Builds a new tree that the caller owns. Each built record gets its own input element, even when
// two share a node, and a cleared in or out point appears as -1.
TiXmlElement* NorvaTimelinePanel::getXml()
{
    TiXmlElement* timeline = new TiXmlElement("timeline");
    timeline->SetAttribute("version", "1.1");
    timeline->LinkEndChild(numberElement("start", m_timeline.aspect()->getStartFrame()));
    timeline->LinkEndChild(numberElement("frames", m_timeline.aspect()->getFrameCount()));
    timeline->LinkEndChild(numberElement("in", m_timeline.timescale()->getIn()));
    timeline->LinkEndChild(numberElement("out", m_timeline.timescale()->getOut()));
    for (Sequence* record : m_sequences)
    {
        // A record without a sequence has no range to write.
        if (!record->sequence)
            continue;
        TiXmlElement* input = new TiXmlElement("input");
        input->SetAttribute("id", record->nodeId.name().c_str());
        input->SetAttribute("type", record->nodeId.type().c_str());
        TiXmlElement* sequence = new TiXmlElement("sequence");
        sequence->SetAttribute("id", record->sequenceId.c_str());
        sequence->LinkEndChild(numberElement("start", record->sequence->startFrame()));
        sequence->LinkEndChild(numberElement("end", record->sequence->endFrame()));
        sequence->LinkEndChild(numberElement("posOnTimeline", record->sequence->getPositionOnTimeline()));
        input->LinkEndChild(sequence);
        timeline->LinkEndChild(input);
    }
    return timeline;
}

void NorvaTimelinePanel::updateButtons()
{
    if (!m_recordButton)
        return;
    Kivo::Timeline::Timescale* scale = m_timeline.timescale();
    // Recording needs both points; a negative value means unset.
    m_recordButton->setEnabled(scale->getIn() >= 0 && scale->getOut() >= 0);
    m_liveViewButton->setEnabled(true);
    m_playButton->setEnabled(true);
    // The button of the running mode shows the stop icon, since pressing it again ends that mode.
    m_recordButton->setIcon(m_mode == ModeRecord ? ":/icoJobControlStop" : ":/icoCameraRecord", 1, 0);
    m_liveViewButton->setIcon(m_mode == ModeLiveView ? ":/icoJobControlStop" : ":/icoCameraLive", 1, 0);
    m_playButton->setIcon(m_mode == ModePlayback ? ":/icoJobControlStop" : ":/icoJobControlPlay", 1, 0);
    Kivo::Timeline::Playhead* head = m_timeline.playhead();
    if (m_mode == ModeRecord)
    {
        head->setBackgroundColor(QColor("#BF1616"));
        head->setTextColor(QColor("#dddddd"));
        head->setLineColor(QColor("#111111"));
    }
    else
    {
        head->setBackgroundColor(QColor("#28282A"));
        head->setTextColor(QColor("#C2BE15"));
        head->setLineColor(QColor("#505050"));
    }
    m_timeline.update();
    m_timeline.timescale()->update();
}

void NorvaTimelinePanel::gotoPosition(long frame)
{
    gotoPosition(frame, false);
}

void NorvaTimelinePanel::startMode(int mode)
{
    // The mode is stored first because updateButtons reads it.
    m_mode = mode;
    updateButtons();
    adjustSequenceModes();
}

void NorvaTimelinePanel::stop()
{
    startMode(ModeStop);
}

void NorvaTimelinePanel::playback()
{
    // stop() overwrites m_mode, so the old value is kept to make a second press act as stop.
    const int previous = m_mode;
    stop();
    if (previous == ModePlayback)
        return;
    startMode(ModePlayback);
    // positionOccupied measures the wait for the first frame from here.
    m_playbackClock.start();
    resetProcessingStats();
    gotoPosition(m_timeline.playhead()->position(), false);
}

void NorvaTimelinePanel::liveView()
{
    const int previous = m_mode;
    stop();
    if (previous == ModeLiveView)
        return;
    startMode(ModeLiveView);
    // After the first request at the playhead, positionOccupied counts up from this 0.
    m_liveCounter = 0;
    resetProcessingStats();
    gotoPosition(m_timeline.playhead()->position(), true);
}

void NorvaTimelinePanel::record()
{
    Kivo::Timeline::Timescale* scale = m_timeline.timescale();
    // Checked before stop(), so a press without both points leaves a running mode alone.
    if (scale->getIn() < 0 || scale->getOut() < 0)
        return;
    const int previous = m_mode;
    stop();
    if (previous == ModeRecord)
        return;
    startMode(ModeRecord);
    resetProcessingStats();
    gotoPosition(m_timeline.playhead()->position(), false);
}

// A moved playhead ends playback or live view and switches to positioning; during recording the
// move is ignored.
void NorvaTimelinePanel::playhead(long frame)
{
    if (m_mode == ModeRecord)
        return;
    m_mode = ModePositioning;
    adjustSequenceModes();
    updateButtons();
    gotoPosition(frame, true);
}

void NorvaTimelinePanel::toggleRepeat()
{
    if (m_repeatButton)
        m_repeatButton->setSelected(!m_repeatButton->selected());
}

// Continues the loop once a frame is there. The frame counts within its sequence, while playhead
// and end use timeline positions: frame 5 of a sequence at 100 becomes 105.
void NorvaTimelinePanel::positionOccupied(ElementIdHashedString nodeId, std::string sequenceId, long frame)
{
    QMutexLocker lock(&m_mutex);
    Sequence* record = findSequence(nodeId, sequenceId);
    if (!record)
        return;
    const long abs = record->sequence ? frame + record->sequence->getPositionOnTimeline() : frame;
    const long out = m_timeline.timescale()->getOut();
    // Without an out point the last frame ends the run: 130 frames give 129.
    const long end = out >= 0 ? out : m_timeline.aspect()->getFrameCount() - 1;
    Kivo::Timeline::Playhead* head = m_timeline.playhead();
    switch (m_mode)
    {
        case ModePositioning:
        case ModeStop:
            head->setPosition(abs, true, false);
            break;
        case ModeRecord:
            head->setPosition(abs, true, false);
            // Compared with >= so that a frame landing beyond the end also stops.
            if (abs >= end)
                stop();
            else
                gotoPosition(frame, false);
            break;
        case ModeLiveView:
        {
            // In live view the playhead rests at 0 while the counter supplies the frame numbers 0,
            // 1, 2 and so on.
            head->setPosition(0, true, false);
            const int n = m_liveCounter++;
            gotoPosition(n, true);
            break;
        }
        case ModePlayback:
        {
            head->setPosition(abs, true, false);
            const double fps =
                NorvaTimelineTransport::frameRate(m_frameRateBox ? m_frameRateBox->currentText() : QString());
            const qint64 elapsed = m_playbackClock.isValid() ? m_playbackClock.elapsed() : 0;
            const int wait = NorvaTimelineTransport::frameRateWait(fps, elapsed);
            // A frame that is too early comes back through the timer. With no wait the flag
            // alternates: frame 1 sets it and requests frame 2, frame 2 clears it and takes a
            // zero-delay timer, and its second pass sets it again and requests frame 3.
            if (wait >= 1 || callDeferredWorkaround)
            {
                callDeferredWorkaround = false;
                // Kept for the second pass, which re-enters with the same frame; if the mode
                // changes in between, that pass takes the new mode's branch.
                m_deferred.nodeId = nodeId;
                m_deferred.sequenceId = sequenceId;
                m_deferred.frame = frame;
                QTimer::singleShot(wait >= 1 ? wait : 0, this, &NorvaTimelinePanel::deferredPositionOccupied);
                break;
            }
            callDeferredWorkaround = true;
            // Restarted on the pass that requests the next frame, so time spent in a deferral
            // counts towards the wait.
            m_playbackClock.restart();
            if (m_repeatButton && !m_repeatButton->selected() && abs >= end)
                stop();
            else
                gotoPosition(abs + 1, false);
            break;
        }
        default:
            break;
    }
}

// Delivers pending events before continuing, so a stop pressed during fast playback can take
// effect before m_mode is read again. The mutex is not held here; positionOccupied locks it anew.
void NorvaTimelinePanel::deferredPositionOccupied()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::processEvents();
    positionOccupied(m_deferred.nodeId, m_deferred.sequenceId, m_deferred.frame);
}

void NorvaTimelinePanel::metaDataReady(QString nodeName, QString portName, MetaDataMap data)
{
    Q_UNUSED(nodeName);
    Q_UNUSED(portName);
    const MetaDatum& datum = data.get("ImageMetaData");
    if (datum.empty())
        return;
    boost::shared_ptr<ImageMetaData> metaData;
    try
    {
        // any_cast by value throws when the stored type differs; the mismatch is logged and the
        // data dropped.
        metaData = boost::any_cast<boost::shared_ptr<ImageMetaData>>(datum.datum());
    }
    catch (const boost::bad_any_cast& e)
    {
        qWarning("%s", (std::string("NorvaTimelinePanel::metaDataReady: Internal Error: boost::any_cast for "
                                    "ImageMetaData failed: ") +
                        e.what())
                           .c_str());
        return;
    }
    // A matching type can still hold a null pointer.
    if (!metaData)
        return;
    std::string type, name, port, sequence;
    metaData->createdBy(type, name, port, sequence);
    // The metadata itself names its source, so the record is found by type, name and sequence
    // rather than by the slot's name arguments.
    Sequence* record = findSequence(ElementIdHashedString(type, name), sequence);
    if (record && record->sequence)
        record->sequence->setMetaData(metaData->getPosInSequence(), metaData->getTimeCodeBCD());
}

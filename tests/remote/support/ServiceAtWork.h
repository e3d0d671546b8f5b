#ifndef TESTS_REMOTE_SUPPORT_SERVICEATWORK_H
#define TESTS_REMOTE_SUPPORT_SERVICEATWORK_H

// The remote-control service of a test program over real sockets on 127.0.0.1: the real main
// window on a scratch first-start database, the generated client, and what a test reads back from
// the window and its job database. A program registers ServiceEnvironment once.
#include "tests/remote/support/ProgramAtWork.h"
#include "tests/remote/support/RawClients.h"
#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/app/support/AppTestApp.h"
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/FreePort.h"
#include "tests/support/ProcessingRows.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"
#include "ImageInput/Buffer.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "ImagePump/ImagePumpVersion.h"
#include "ImagePump/RenderManager.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrVersion.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "remote/RemoteControl.h"
#include "soapH.h"
#include "zrdb/db/zrjob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplashScreen>
#include <QSplitter>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace servicetest
{
using Clock = std::chrono::steady_clock;
using Halvaron::RemoteControl;

inline std::unique_ptr<Zr::ZrApplicationWindow>& windowHolder()
{
    static std::unique_ptr<Zr::ZrApplicationWindow> window;
    return window;
}

inline Zr::ZrApplicationWindow& window()
{
    return *windowHolder();
}

// Debug lines of the service carry whole requests; like the program, drop them.
inline QtMessageHandler previousHandler = nullptr;
inline void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg)
        previousHandler(type, context, message);
}

using testsupport::freePort;

inline RemoteControl& service()
{
    return Halvaron::RemoteControlSingleton<RemoteControl>::instance();
}

inline std::string endpoint(int port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

inline std::string endpoint()
{
    return endpoint(service().port());
}

// The program's application object and scratch home, the main window on its first-start database,
// and the service on a free port.
class ServiceEnvironment : public apptest::AppEnvironment
{
public:
    void SetUp() override
    {
        previousHandler = qInstallMessageHandler(quietHandler);
        apptest::AppEnvironment::SetUp();
        QSplashScreen splash(QPixmap(QStringLiteral(":/kivo-tint-werk-splash-image")));
        windowHolder().reset(new Zr::ZrApplicationWindow(*apptest::appHolder()));
        const ErrorValue created = window().create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        window().show(false);
        service().start(freePort());
        ASSERT_TRUE(service().started());
    }

    void TearDown() override
    {
        service().beginShutdown();
        windowHolder().reset();
        service().stop();
        apptest::AppEnvironment::TearDown();
        qInstallMessageHandler(previousHandler);
    }
};

// Runs f on a thread of its own while this thread keeps the event loop going.
template <class F>
auto whileServing(F f, int seconds = 60) -> decltype(f())
{
    auto future = std::async(std::launch::async, f);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && Clock::now() < end)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return future.get();
}

// One client context per call, as a client program would use.
struct Client
{
    Client()
    {
        context = soap_new1(SOAP_C_UTFSTRING);
        context->recv_timeout = 60;
        context->send_timeout = 60;
    }
    ~Client()
    {
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
    std::string faultDetail()
    {
        const char* detail = soap_fault_detail(context);
        return detail ? detail : "";
    }
    std::string faultString()
    {
        const char* text = soap_fault_string(context);
        return text ? text : "";
    }
    soap* context;
};

struct Answer
{
    int code = -1;
    std::string fault;
    std::string detail;
    int value = 0;
    bool flag = false;
    long long frame = -1;
};

// Makes the call with a client of its own, in the calling thread.
template <class Call>
inline Answer callService(Call call)
{
    Client client;
    Answer answer;
    answer.code = call(client.context, answer);
    if (answer.code != SOAP_OK)
    {
        answer.fault = client.faultString();
        answer.detail = client.faultDetail();
    }
    return answer;
}

template <class Call>
inline Answer ask(Call call)
{
    return whileServing([call] { return callService(call); });
}

// Makes the call on a thread of its own and returns at once; the caller keeps the event loop going.
template <class Call>
inline std::future<Answer> askLater(Call call)
{
    return std::async(std::launch::async, [call] { return callService(call); });
}

inline bool ready(const std::future<Answer>& answer)
{
    return answer.valid() && answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
}

// The answer of a call made with askLater, once it comes; the event loop keeps going meanwhile.
inline Answer answerOf(std::future<Answer>& answer)
{
    EXPECT_TRUE(answer.valid());
    if (!answer.valid())
        return Answer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready(answer); }, 90000));
    return answer.get();
}

// A request sent while a dialog or box is open, and how it fared meanwhile: whether the interface
// held it back, or answered it while the dialog was still open.
struct HeldRequest
{
    // Sends the request and keeps the open dialog's event loop going until the interface holds the
    // request back or answers it.
    void send(const std::function<int(soap*, Answer&)>& call)
    {
        const int before = service().waitingRequests();
        answer = askLater(call);
        EXPECT_TRUE(QTest::qWaitFor([&] { return service().waitingRequests() > before || ready(answer); }, 60000));
        waited = service().waitingRequests() > before;
        answered = ready(answer);
    }
    // The answer, once it comes.
    Answer take()
    {
        EXPECT_TRUE(answer.valid());
        if (!answer.valid())
            return Answer();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ready(answer); }, 60000));
        return answer.get();
    }

    std::future<Answer> answer;
    bool waited = false;
    bool answered = false;
};

// The request limit of the service while it lives.
class RequestLimit
{
public:
    explicit RequestLimit(int seconds) { QSettings().setValue(QLatin1String(key), seconds); }
    ~RequestLimit() { QSettings().remove(QLatin1String(key)); }

private:
    static constexpr const char* key = "RemoteControl/requestTimeoutSeconds";
};

// The fault detail as text: the service escapes it as XML.
inline std::string unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : entities)
    {
        for (size_t at = text.find(entity.first); at != std::string::npos; at = text.find(entity.first, at + 1))
            text.replace(at, std::strlen(entity.first), entity.second);
    }
    return text;
}

inline std::function<int(soap*, Answer&)> storing(const std::string& name, const std::string& xml)
{
    return [=](soap* c, Answer&)
    {
        ns__setProcessingXmlResponse r;
        return soap_call_ns__setProcessingXml(c, endpoint().c_str(), nullptr, name, xml, r);
    };
}

inline std::function<int(soap*, Answer&)> activating(const std::string& name)
{
    return [=](soap* c, Answer&)
    {
        ns__setActiveProcessingResponse r;
        return soap_call_ns__setActiveProcessing(c, endpoint().c_str(), nullptr, name, r);
    };
}

inline Answer setProcessingXml(const std::string& name, const std::string& xml)
{
    return ask(storing(name, xml));
}

inline Answer setActiveProcessing(const std::string& name)
{
    return ask(activating(name));
}

inline Answer setRenderTarget(const std::string& node, const std::string& port)
{
    return ask(
        [=](soap* c, Answer&)
        {
            ns__setRenderTargetResponse r;
            return soap_call_ns__setRenderTarget(c, endpoint().c_str(), nullptr, node, port, r);
        });
}

inline Answer adjustRecordingBuffer(const std::string& node, int count)
{
    return ask(
        [=](soap* c, Answer&)
        {
            ns__adjustRecordingBufferResponse r;
            return soap_call_ns__adjustRecordingBuffer(c, endpoint().c_str(), nullptr, node, count, r);
        });
}

// The calls answered at once, as a client makes them: the program's version; recording and its frame.
inline int callVersion(soap* c, Answer& a)
{
    ns__getVersionResponse r;
    const int code = soap_call_ns__getVersion(c, endpoint().c_str(), nullptr, r);
    a.detail = r.version.application;
    return code;
}

inline int callIsRecording(soap* c, Answer& a)
{
    ns__isRecordingResponse r;
    r.currentFrame = -1;
    const int code = soap_call_ns__isRecording(c, endpoint().c_str(), nullptr, r);
    a.flag = r.isRecording;
    a.frame = r.currentFrame;
    return code;
}

inline Answer getVersion()
{
    return ask(
        [](soap* c, Answer& a)
        {
            ns__getVersionResponse r;
            const int code = soap_call_ns__getVersion(c, endpoint().c_str(), nullptr, r);
            a.detail = r.version.application + "|" + r.version.imagePump;
            return code;
        });
}

inline int processingKey(const std::string& name)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Condition named(database.processing.name);
    named.equalsParameter(name);
    db::Select select(database.processing.pkey);
    select.where(named);
    db::ResultSet* rows = database.execute(select);
    return rows->rowCount() == 1 ? rows->getRow(0)->getData(database.processing.pkey) : 0;
}

const char* const xmlDocument = "<ip><ipgraph/></ip>";

// The visible message boxes.
inline QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (QMessageBox* box = qobject_cast<QMessageBox*>(widget))
        {
            if (box->isVisible())
                boxes << box;
        }
    }
    return boxes;
}

inline QMessageBox* waitForBox(const QString& title, int seconds = 20)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end)
    {
        for (QMessageBox* box : openBoxes())
        {
            if (box->windowTitle() == title)
                return box;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
}

inline QAbstractButton* buttonOf(QMessageBox* box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box->buttons())
    {
        if (box->buttonRole(button) == role)
            return button;
    }
    return nullptr;
}

// Whether the box takes an answer: a client's box does so only a moment after it came up.
inline bool takesAnswers(QMessageBox* box)
{
    for (QAbstractButton* button : box->buttons())
    {
        if (!button->isEnabled())
            return false;
    }
    return true;
}

// Acts on the message box on top whenever the event loop runs, also inside a box's own loop, once
// the box takes answers. The act answers whether the box is one the test waits for, answered now or
// kept open on purpose. Any other modal widget, a box the act disowns or a widget that is no
// QMessageBox, is closed at once and fails the test, so that neither the test nor a request waits
// for it.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<bool(QMessageBox*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

private:
    void poll()
    {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_busy)
            return;
        auto* box = qobject_cast<QMessageBox*>(modal.data());
        // Answered as a person answers it, once it takes answers.
        if (box && !takesAnswers(box))
            return;
        m_busy = true;
        const std::string was = windowtest::describeModal(modal);
        const bool expected = box && m_act(box);
        if (!expected && modal && modal->isVisible())
        {
            ADD_FAILURE() << "no answer was planned for " << was << " (closed)";
            windowtest::closeModal(modal);
        }
        m_busy = false;
    }

    std::function<bool(QMessageBox*)> m_act;
    QTimer m_timer;
    bool m_busy = false;
};

// Closes a modal widget that is still open after a long while, so that neither the test nor a
// request waits for it for ever. Only the clean-up: what it closed is listed, and the test's own
// checks are what fail.
class LingeringModals
{
public:
    explicit LingeringModals(int seconds = 20) : m_limitMs(seconds * 1000)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(100);
    }
    QStringList closed;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
        {
            m_seen = nullptr;
            return;
        }
        if (modal != m_seen)
        {
            m_seen = modal;
            m_since.start();
            return;
        }
        if (m_since.elapsed() < m_limitMs)
            return;
        closed << QString::fromStdString(windowtest::describeModal(modal));
        m_seen = nullptr;
        windowtest::closeModal(modal);
    }

    const qint64 m_limitMs;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
    QTimer m_timer;
};

using rawclients::ByteASecondClients;
using rawclients::envelope;
using rawclients::heardFrom;
using rawclients::httpPost;
using rawclients::RawConnection;
using rawclients::SilentCrowd;

// Makes the first-start job the current one, so that the engine has a current job and processing.
inline int selectFirstJob()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::ResultSet* jobs = database.execute(db::Select(database.job.pkey));
    if (jobs->rowCount() < 1)
        return 0;
    const int job = jobs->getRow(0)->getData(database.job.pkey);
    const ErrorValue expanded = window().jobEditor()->expandToJob(job);
    EXPECT_FALSE(expanded.isError()) << expanded.getMsg();
    QTest::qWait(200);
    return job;
}

// The column of the row whose key column holds the key; null without exactly one such row.
inline db::Row* keyedRow(db::zrjob& database, const dbintern::Column& keyColumn, int key, const dbintern::Column& column)
{
    db::Condition byKey(keyColumn);
    byKey.equals(key);
    db::Select select(column);
    select.where(byKey);
    db::ResultSet* rows = database.execute(select);
    return rows->rowCount() == 1 ? rows->getRow(0) : nullptr;
}

inline int processingOfJob(int job)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Row* row = keyedRow(database, database.job.pkey, job, database.job.processing);
    return row ? static_cast<int>(row->getData(database.job.processing)) : 0;
}

inline Answer showMessageBox(const std::string& title, const std::string& button1)
{
    return ask(
        [=](soap* c, Answer& a)
        {
            ns__showMessageBoxResponse r;
            r.buttonPressed = -1;
            const int code =
                soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr, title, "Message", "OK", button1, r);
            a.value = r.buttonPressed;
            return code;
        });
}

inline void expectServiceAnswers()
{
    const Answer version = getVersion();
    EXPECT_EQ(SOAP_OK, version.code) << version.fault;
}

inline Zr::ZrNodeMatrixToolView* sideView()
{
    return qobject_cast<Zr::ZrNodeMatrixToolView*>(window().nodeMatrixEditor()->secondaryView());
}

// The panels on the side view's pages: node name to page index.
inline QMap<QString, int> panelsOnPages()
{
    QMap<QString, int> panels;
    Zr::ZrNodeMatrixToolView* view = sideView();
    for (int p = 0; view && p < view->pageCount(); ++p)
    {
        QSplitter* splitter = view->page(p)->splitter();
        for (int i = 0; i < splitter->count(); ++i)
        {
            if (auto* panel = qobject_cast<Zr::ZrNodeMatrixParameterWidget*>(splitter->widget(i)))
                panels.insert(panel->node().nodeName(), p);
        }
    }
    return panels;
}

// "name@page ..." for messages.
inline std::string text(const QMap<QString, int>& panels)
{
    std::string out;
    for (auto it = panels.constBegin(); it != panels.constEnd(); ++it)
        out += (out.empty() ? "" : " ") + it.key().toStdString() + "@" + std::to_string(it.value());
    return out;
}

// What the first-start processing exports, and where.
inline QMap<QString, int> lookPanels()
{
    return {{QStringLiteral("PrinterLights"), 0},
            {QStringLiteral("Saturation"), 0},
            {QStringLiteral("ToneMapCurve"), 0},
            {QStringLiteral("ColorDecisionList"), 1}};
}

inline std::string firstStartProcessing()
{
    return ZrFirstStart::versionName().toStdString();
}

// The processing's row in the job database, as closing the window leaves it.
inline std::string storedBytes(int key)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    return testsupport::processingData(database, key);
}

inline QString storedProcessing(int key)
{
    return QString::fromStdString(storedBytes(key));
}

// Every "param" of a processing's graph section as "node/param" to its value as written, or with
// doubles given six decimals.
inline std::map<std::string, std::string> graphValues(const QString& xml, bool sixDecimals = true)
{
    std::map<std::string, std::string> values;
    TiXmlDocument document;
    const std::string text = xml.toStdString();
    document.Parse(text.c_str());
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* graph = root ? root->FirstChildElement("ipgraph") : nullptr;
    for (const TiXmlElement* node = graph ? graph->FirstChildElement("node") : nullptr; node;
         node = node->NextSiblingElement("node"))
    {
        for (const TiXmlElement* param = node->FirstChildElement("param"); param;
             param = param->NextSiblingElement("param"))
        {
            const char* id = node->Attribute("id");
            const char* name = param->Attribute("name");
            const char* value = param->Attribute("value");
            const char* type = param->Attribute("type");
            std::string shown = value ? value : "";
            if (sixDecimals && type && std::string(type) == "double")
                shown = QString::number(QString::fromStdString(shown).toDouble(), 'f', 6).toStdString();
            values[std::string(id ? id : "") + "/" + (name ? name : "")] = shown;
        }
    }
    return values;
}

// The PrinterLights panel's red field of the graph shown now.
inline QLineEdit* redField()
{
    Zr::ZrNode* node = window().nodeMatrixEditor()->scene()->node(QStringLiteral("PrinterLights"));
    if (!node || !node->parameterWidget())
        return nullptr;
    return dynamic_cast<QLineEdit*>(node->parameterWidget()->childWidget(QStringLiteral("setPrinterPointsRed")));
}

// Closing the window saves the processings; the event goes through the window's close handling
// without taking the window, which the other tests go on using, off the display. The service,
// which stopped serving when the close began, serves again once it sees the window still up.
inline void closeWindowEvent()
{
    QCloseEvent event;
    QApplication::sendEvent(&window(), &event);
    EXPECT_TRUE(event.isAccepted());
    QCoreApplication::sendPostedEvents(&service(), QEvent::MetaCall);
    EXPECT_FALSE(service().shuttingDown());
}

// Closes the window as closeWindowEvent does where the close must ask nothing: a question fails the
// test at once and is closed, instead of waiting for an answer until the test's time runs out.
inline void closeAskingNothing()
{
    BoxAnswerer nothingExpected([](QMessageBox*) { return false; });
    closeWindowEvent();
}

using viewedpictures::writeClip;

// Waits until the viewer shows a picture of the pixel count, and returns it.
inline viewedpictures::Picture shownPicture(size_t pixels)
{
    return viewedpictures::shownPicture(window(), pixels);
}

// Loads the image as File > Load Image does, the exposure question cancelled.
inline void loadImage(const QString& image)
{
    windowtest::ModalScript script;
    script.then(viewedpictures::cancelExposure);
    window().loadImageFile(image);
    EXPECT_EQ(0u, script.pending());
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
}

// Waits until the viewer shows exactly the picture; false when it does not within the time.
inline bool showsPicture(const viewedpictures::Picture& expected)
{
    return viewedpictures::showsPicture(window(), expected);
}

inline int callStartOrStop(bool start)
{
    return ask(
               [start](soap* c, Answer&)
               {
                   if (start)
                   {
                       ns__startResponse r;
                       return soap_call_ns__start(c, endpoint().c_str(), nullptr, r);
                   }
                   ns__stopResponse r;
                   return soap_call_ns__stop(c, endpoint().c_str(), nullptr, r);
               })
        .code;
}
} // namespace servicetest

#endif

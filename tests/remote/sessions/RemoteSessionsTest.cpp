// Requests that change the session beside the window's own operations, over real sockets on
// 127.0.0.1 against the real main window and its SQLite file: such a request never runs inside
// another operation's event loop; it waits until that has ended or is refused as busy, and a
// remote activation answers what a panel refuses instead of waiting on a box nobody may press.
#include "tests/remote/support/ServiceAtWork.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"
#include "tests/support/ProcessingRows.h"

#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

using namespace servicetest;
using viewedpictures::Picture;
using windowtest::ModalScript;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

// More decimals than the Saturation panel's field accepts.
const char* const refusedSet00 = "1.4850071234567";
const char* const refusedMessage =
    "Setting parameter set00 to value 1.4850071234567 is rejected. Parameter value invalid (not accepted).";

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// The processing with parameters of its nodes set to the values, by node and parameter.
std::string processingWith(const std::string& xml, const Values& values)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    TiXmlElement* graph = document.RootElement()->FirstChildElement("ipgraph");
    for (TiXmlElement* node = graph->FirstChildElement("node"); node; node = node->NextSiblingElement("node"))
    {
        for (TiXmlElement* param = node->FirstChildElement("param"); param; param = param->NextSiblingElement("param"))
        {
            const auto found = values.find({node->Attribute("id"), param->Attribute("name")});
            if (found != values.end())
                param->SetAttribute("value", found->second.c_str());
        }
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

std::string firstStartWith(const Values& values)
{
    return processingWith(ZrFirstStart::processingXml, values);
}

// A parameter's value as the processing's graph section writes it; "(none)" without it.
std::string paramOf(const QString& xml, const char* node, const char* name)
{
    const std::map<std::string, std::string> values = graphValues(xml, false);
    const auto found = values.find(std::string(node) + "/" + name);
    return found == values.end() ? "(none)" : found->second;
}

QString libraryXml(int key)
{
    return window().jobEditor()->processingModel()->getIpXml(key);
}

QVariant engineValue(const char* type, const char* node, const char* parameter)
{
    return window().imagePump()->getNodeParameter(QString::fromLatin1(type), QString::fromLatin1(node),
                                                  QString::fromLatin1(parameter));
}

// The panel control's current setting of a node's parameter; invalid without the control.
QVariant panelValue(const char* node, const char* parameter)
{
    Zr::ZrNode* found = window().nodeMatrixEditor()->scene()->node(QString::fromLatin1(node));
    Zr::ZrNodeMatrixParameterCommInterface* control = Zr::ZrLookNodes::control(found, QString::fromLatin1(parameter));
    return control ? control->currentSetting() : QVariant();
}

int currentProcessing()
{
    return window().imagePump()->currentProcessingId();
}

// The first-start job current and its processing active; the key of first-start's processing.
int onFirstStart(int& job)
{
    job = selectFirstJob();
    EXPECT_GT(job, 0);
    const Answer first = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
    return currentProcessing();
}
} // namespace

// A panel that refuses a stored value would hold a remote activation in its box until someone
// pressed OK. Its message is the request's answer instead, the job keeps the processing it had,
// and the stored processing keeps its value.
TEST(RemoteSessions, APanelsRefusalIsTheFaultOfTheRequestNotABox)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK,
              setProcessingXml("sessions/refused", firstStartWith({{{"Saturation", "set00"}, refusedSet00}})).code);
    const int refused = processingKey("/sessions/refused");
    ASSERT_GT(refused, 0);
    ModalScript script;

    const Answer active = setActiveProcessing("sessions/refused");
    EXPECT_EQ(SOAP_SVR_FAULT, active.code);
    const std::string detail = unescaped(active.detail);
    EXPECT_EQ(0u, detail.find("Processing '/sessions/refused' cannot be activated.\n  - ")) << detail;
    EXPECT_NE(std::string::npos, detail.find(refusedMessage)) << detail;
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).text.toStdString();
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
    EXPECT_EQ(firstStart, currentProcessing());
    EXPECT_EQ(firstStart, processingOfJob(job));
    EXPECT_EQ(refusedSet00, paramOf(storedProcessing(refused), "Saturation", "set00"));
    EXPECT_DOUBLE_EQ(1.485007, engineValue("SaturationMatrix", "Saturation", "set00").toDouble());
}

// The window itself loads a processing whose panel refuses a value: the box stays, and an
// activation sent while it is open waits for it instead of rebuilding the graph inside the box's
// loop (which ended in a crash when OK was pressed, and every unsaved edit with it).
TEST(RemoteSessions, AnActivationWaitsForTheBoxOfTheWindowsOwnLoad)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/refused by the window",
                                        firstStartWith({{{"Saturation", "set00"}, refusedSet00}}))
                           .code);
    const int refused = processingKey("/sessions/refused by the window");
    ASSERT_GT(refused, 0);
    // An edit of first-start that only the close handling writes.
    ASSERT_TRUE(QTest::qWaitFor([] { return redField() != nullptr; }, 10000));
    windowtest::typeIntoField(window(), redField(), QStringLiteral("9"));
    ASSERT_DOUBLE_EQ(9.0, engineValue("PrinterLights", "PrinterLights", "setPrinterPointsRed").toDouble());

    Zr::ZrJobEditorDataModel* jobs = window().jobEditor()->model();
    const QList<QModelIndex> found = jobs->matchingIndexes(QModelIndex(), job, 0);
    ASSERT_EQ(1, found.size());
    const QModelIndex cell = found.first().sibling(found.first().row(), 11);

    HeldRequest activation;
    QString boxText;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<KivoMessageBox*>(modal);
            ASSERT_TRUE(box) << modal->metaObject()->className();
            boxText = box->textLabel()->text();
            activation.send(activating(firstStartProcessing()));
            box->accept();
        });
    // As the job editor sets the processing of the job.
    ASSERT_TRUE(jobs->setData(cell, refused, Qt::EditRole));
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(QString::fromLatin1(refusedMessage), boxText);
    EXPECT_TRUE(activation.waited);
    EXPECT_FALSE(activation.answered);

    const Answer answered = activation.take();
    EXPECT_EQ(SOAP_OK, answered.code) << unescaped(answered.detail);
    EXPECT_EQ(firstStart, currentProcessing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return processingOfJob(job) == firstStart; }, 5000));
    EXPECT_DOUBLE_EQ(9.0, engineValue("PrinterLights", "PrinterLights", "setPrinterPointsRed").toDouble());
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).text.toStdString();
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();

    closeWindowEvent();
    EXPECT_EQ(9.0, QString::fromStdString(paramOf(storedProcessing(firstStart), "PrinterLights", "setPrinterPointsRed"))
                       .toDouble());
    // Back to no printer points for the tests that follow.
    windowtest::typeIntoField(window(), redField(), QStringLiteral("0"));
    window().nodeMatrixEditor()->setFocus();
}

// File > Load Image with the exposure question open, and an activation of another processing:
// the answer goes to the processing the question was asked for, and the activation runs after it.
TEST(RemoteSessions, TheExposureAnswerGoesToTheProcessingItWasAskedFor)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/asa 800", firstStartWith({{{"ToneMapCurve", "Asa"}, "800"}})).code);
    const int copy = processingKey("/sessions/asa 800");
    ASSERT_GT(copy, 0);
    testsupport::ScratchDir dir("sessions-exposure");
    const QString clip = writeClip(dir, "grab.dpx", "0.5,0.4,0.3", 20);

    HeldRequest activation;
    ModalScript script;
    script
        .then(
            [&](QWidget* modal)
            {
                auto* files = qobject_cast<QFileDialog*>(modal);
                ASSERT_TRUE(files) << modal->metaObject()->className();
                files->selectFile(clip);
                static_cast<QDialog*>(files)->accept();
            })
        .then(
            [&](QWidget* modal)
            {
                auto* exposure = qobject_cast<ZrcExposureConfirmationDialog*>(modal);
                ASSERT_TRUE(exposure) << modal->metaObject()->className();
                activation.send(activating("sessions/asa 800"));
                exposure->noButton()->click();
                exposure->exposureCombo()->setCurrentIndex(exposure->exposureCombo()->findText(QStringLiteral("400")));
                exposure->acceptButton()->click();
            });
    window().slotLoadImageFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_TRUE(activation.waited);
    EXPECT_FALSE(activation.answered);

    const Answer answered = activation.take();
    EXPECT_EQ(SOAP_OK, answered.code) << unescaped(answered.detail);
    EXPECT_EQ(copy, currentProcessing());
    EXPECT_EQ(800, engineValue("ToneMapCurveV3", "ToneMapCurve", "Asa").toInt());
    EXPECT_EQ(800, panelValue("ToneMapCurve", "Asa").toInt());
    EXPECT_EQ("400", paramOf(libraryXml(firstStart), "ToneMapCurve", "Asa"));
    EXPECT_EQ("800", paramOf(libraryXml(copy), "ToneMapCurve", "Asa"));
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).text.toStdString();

    closeWindowEvent();
    EXPECT_EQ("400", paramOf(storedProcessing(firstStart), "ToneMapCurve", "Asa"));
    EXPECT_EQ("800", paramOf(storedProcessing(copy), "ToneMapCurve", "Asa"));

    // First-start's exposure index as the first start wrote it, for the tests that follow.
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    ASSERT_TRUE(
        Zr::ZrLookNodes::setParameter(window().nodeMatrixEditor()->scene()->node(QStringLiteral("ToneMapCurve")),
                                      QStringLiteral("Asa"), 1600, false));
}

// File > Save Image with its dialog open, and an activation of another processing: the picture
// written is the one the dialog was opened on, and the activation runs after the save.
TEST(RemoteSessions, SaveImageWritesThePictureItWasOpenedOnAndTheActivationFollows)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    testsupport::ScratchDir dir("sessions-save");
    loadImage(writeClip(dir, "grey.dpx", "0.4,0.4,0.4", 24));
    const Picture before = shownPicture(24 * 6);
    ASSERT_EQ(24u * 6u, before.size());
    // The same frame with red printer lights.
    const Values red = {{{"PrinterLights", "setPrinterPointsRed"}, "60.000000"},
                        {{"PrinterLights", "setPrinterPointsTriplet"}, "60.000000 0.000000 0.000000"}};
    ASSERT_EQ(SOAP_OK,
              setProcessingXml("sessions/red lights", processingWith(libraryXml(firstStart).toStdString(), red)).code);
    const int copy = processingKey("/sessions/red lights");

    HeldRequest activation;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            activation.send(activating("sessions/red lights"));
            viewedpictures::saveImageAs(QString::fromStdString(dir.path()), QStringLiteral("saved"))(modal);
        });
    window().slotSaveImageFile();
    EXPECT_EQ(0u, script.pending());
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("Successfully wrote image to file:"), script.boxes[0].text);
    EXPECT_TRUE(activation.waited);
    EXPECT_FALSE(activation.answered);
    EXPECT_EQ(0u, viewedpictures::differingPixels(
                      before, viewedpictures::filePicture(QString::fromStdString(dir.file("saved.tif")))));

    const Answer answered = activation.take();
    EXPECT_EQ(SOAP_OK, answered.code) << unescaped(answered.detail);
    EXPECT_EQ(copy, currentProcessing());
    // The other processing's picture shows now.
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            const Picture now = viewedpictures::viewedPicture(window());
            return now.size() == before.size() && viewedpictures::differingPixels(now, before) > 0;
        },
        20000));
}

// A request that cannot start within its limit is refused as busy, says what holds it, and never
// runs later; one dialog after another of the window's operations.
TEST(RemoteSessions, ARequestBeyondItsLimitIsBusyAndNeverRunsLater)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/never", ZrFirstStart::processingXml).code);
    RequestLimit limit(3);

    struct Case
    {
        const char* operation;
        void (Zr::ZrApplicationWindow::*slot)();
        const char* dialog;
    };
    const Case cases[] = {
        {"Load Image", &Zr::ZrApplicationWindow::slotLoadImageFile, "Select Image file"},
        {"Load Look File", &Zr::ZrApplicationWindow::slotLoadLookFile, "Select Look file"},
        {"Save Look File As", &Zr::ZrApplicationWindow::slotSaveAsLookFile, "Save Look file"},
        {"Save Look File", &Zr::ZrApplicationWindow::slotSaveLookFile, "Save Look file"},
        {"Reset", &Zr::ZrApplicationWindow::slotResetLookParameters, "ZRC"},
        {"Load Tone Map File", &Zr::ZrApplicationWindow::slotLoadToneMapFile, "Select Tone map lut file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        HeldRequest activation;
        ModalScript script;
        script.then(
            [&](QWidget* modal)
            {
                activation.send(activating("sessions/never"));
                // Past its limit while the dialog stays open.
                EXPECT_TRUE(QTest::qWaitFor([&] { return ready(activation.answer); }, 60000));
                qobject_cast<QDialog*>(modal)->reject();
            });
        (window().*c.slot)();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(activation.waited);
        ASSERT_TRUE(ready(activation.answer));
        const Answer refused = activation.take();
        EXPECT_EQ(SOAP_SVR_FAULT, refused.code);
        const std::string detail = unescaped(refused.detail);
        EXPECT_EQ(0u, detail.find("busy: ")) << detail;
        EXPECT_NE(std::string::npos, detail.find(std::string("'") + c.operation + "'")) << detail;
        EXPECT_NE(std::string::npos, detail.find(std::string("'") + c.dialog + "'")) << detail;

        // A later request of the same kind runs; the refused one did not run before it.
        const Answer later = setRenderTarget("ToneMapNoLook", "out");
        EXPECT_EQ(SOAP_OK, later.code) << unescaped(later.detail);
        EXPECT_EQ(firstStart, currentProcessing());
        EXPECT_EQ(firstStart, processingOfJob(job));
        EXPECT_EQ(0, service().waitingRequests());
    }
}

// Requests held back by a dialog run in the order they came once it closes; meanwhile requests
// that change nothing are answered.
TEST(RemoteSessions, HeldRequestsRunInTheirOrderOnceTheDialogCloses)
{
    int job = 0;
    onFirstStart(job);
    HeldRequest requests[3];
    Answer version;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            requests[0].send(storing("sessions/order", firstStartWith({{{"ToneMapCurve", "Asa"}, "200"}})));
            requests[1].send(storing("sessions/order", firstStartWith({{{"ToneMapCurve", "Asa"}, "3200"}})));
            requests[2].send(activating("sessions/order"));
            std::future<Answer> asked = askLater(
                [](soap* c, Answer& a)
                {
                    ns__getVersionResponse r;
                    const int code = soap_call_ns__getVersion(c, endpoint().c_str(), nullptr, r);
                    a.detail = r.version.application;
                    return code;
                });
            version = answerOf(asked);
            EXPECT_EQ(3, service().waitingRequests());
            qobject_cast<QDialog*>(modal)->reject();
        });
    window().slotLoadLookFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(SOAP_OK, version.code);
    EXPECT_FALSE(version.detail.empty());
    for (HeldRequest& request : requests)
    {
        EXPECT_TRUE(request.waited);
        EXPECT_FALSE(request.answered);
        const Answer answered = request.take();
        EXPECT_EQ(SOAP_OK, answered.code) << unescaped(answered.detail);
    }
    const int order = processingKey("/sessions/order");
    EXPECT_EQ(order, currentProcessing());
    EXPECT_EQ("3200", paramOf(storedProcessing(order), "ToneMapCurve", "Asa"));
    EXPECT_EQ(3200, engineValue("ToneMapCurveV3", "ToneMapCurve", "Asa").toInt());
}

// A box of showMessageBox holds only its own request: activations are answered while it is open.
TEST(RemoteSessions, AServiceBoxHoldsOnlyItsOwnRequest)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/beside a box", ZrFirstStart::processingXml).code);
    const int beside = processingKey("/sessions/beside a box");
    std::atomic<bool> shown{false};
    HeldRequest activation;
    int currentDuring = 0;
    BoxAnswerer answerer(
        [&](QMessageBox* box)
        {
            if (box->windowTitle() != QStringLiteral("Operator"))
                return false;
            if (shown)
                return true;
            shown = true;
            activation.send(activating("sessions/beside a box"));
            currentDuring = currentProcessing();
            EXPECT_TRUE(box->isVisible());
            buttonOf(box, QMessageBox::AcceptRole)->click();
            return true;
        });
    const Answer box = showMessageBox("Operator", "");
    EXPECT_EQ(SOAP_OK, box.code) << unescaped(box.detail);
    ASSERT_TRUE(shown.load());
    EXPECT_FALSE(activation.waited);
    EXPECT_TRUE(activation.answered);
    const Answer during = activation.take();
    EXPECT_EQ(SOAP_OK, during.code) << unescaped(during.detail);
    EXPECT_EQ(beside, currentDuring);
    EXPECT_NE(firstStart, beside);
}

namespace
{
using scripttest::ScriptAppended;

std::string jobUserData(int job)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Row* row = keyedRow(database, database.job.pkey, job, database.job.userdata);
    return row ? std::string(row->getData(database.job.userdata)) : std::string("(no row)");
}

// Another writer (a second instance, a script) changes the job's row.
void writeJobUserData(int job, const std::string& data)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    testsupport::writeKeyedColumn(database, database.job.userdata, database.job.pkey, job, data);
}

// The job's user data set in the job editor, as the user edits its cell.
bool setJobUserData(int job, const std::string& data)
{
    Zr::ZrJobEditorDataModel* jobs = window().jobEditor()->model();
    const QList<QModelIndex> found = jobs->matchingIndexes(QModelIndex(), job, 0);
    if (found.size() != 1)
        return false;
    return jobs->setData(found.first().sibling(found.first().row(), 6), QString::fromStdString(data), Qt::EditRole);
}

// A cell of the job's row in the job editor that holds what was not written to the row, as a
// write the database refused leaves it.
bool holdUnwrittenLogPath(int job, const QString& path)
{
    Zr::ZrJobEditorDataModel* jobs = window().jobEditor()->model();
    const QList<QModelIndex> found = jobs->matchingIndexes(QModelIndex(), job, 0);
    return found.size() == 1 && jobs->getItem(found.first())->setData(5, path);
}
} // namespace

// Boxes raised while a remote activation rebuilds (Qt's own for a node script's error, the job
// editor's about a job another writer changed while the editor held a cell unwritten) held the
// request, and every request after it, until someone pressed them. Their text is the answer
// instead, no box stays open, and the job keeps the processing it had.
TEST(RemoteSessions, AQtBoxOfTheRebuildIsTheAnswerNotAWait)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/raising a qt box", ZrFirstStart::processingXml).code);
    ASSERT_NE(firstStart, processingKey("/sessions/raising a qt box"));
    const std::string userData = jobUserData(job);

    struct Case
    {
        const char* what;
        // Sets the box up; what it returns undoes that.
        std::function<std::function<void()>()> arrange;
        const char* text;
    };
    const Case cases[] = {
        {"a node script's error",
         []
         {
             auto scripts = std::make_shared<ScriptAppended>(QStringLiteral("GammaCurveV3"),
                                                             "new Util().XmlQuery(\"for $x in\");\n");
             EXPECT_TRUE(scripts->written);
             return [scripts]() mutable { scripts.reset(); };
         },
         "Error in node script: Error in XQuery :"},
        {"the question about the job another writer changed",
         [job, userData]
         {
             writeJobUserData(job, "changed by another writer");
             EXPECT_TRUE(holdUnwrittenLogPath(job, QStringLiteral("/typed/not/written")));
             // Back as the user would type it: the job editor then holds what the row holds.
             return [job, userData] { EXPECT_TRUE(setJobUserData(job, userData)); };
         },
         "The job had a remote update in the meantime, affecting parameter(s):\n\n - Userdata\n\nThe change "
         "was not saved, and the job shows what is stored now."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LingeringModals lingering;
        std::function<void()> undo = c.arrange();
        const Answer active = setActiveProcessing("sessions/raising a qt box");
        const QList<QMessageBox*> open = openBoxes();
        undo();
        EXPECT_EQ(SOAP_SVR_FAULT, active.code);
        const std::string detail = unescaped(active.detail);
        EXPECT_EQ(0u, detail.find("Processing '/sessions/raising a qt box' cannot be activated.\n  - ")) << detail;
        EXPECT_NE(std::string::npos, detail.find(c.text)) << detail;
        EXPECT_TRUE(open.isEmpty()) << open.value(0)->windowTitle().toStdString();
        EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
        EXPECT_EQ(firstStart, currentProcessing());
        EXPECT_EQ(firstStart, processingOfJob(job));
    }
    EXPECT_EQ(userData, jobUserData(job));
    // The job stayed current: the next activation goes ahead.
    const Answer later = setActiveProcessing("sessions/raising a qt box");
    EXPECT_EQ(SOAP_OK, later.code) << unescaped(later.detail);
    EXPECT_EQ(processingKey("/sessions/raising a qt box"), currentProcessing());
    EXPECT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
}

namespace
{
// How often the text occurs in the whole.
int occurrences(const std::string& whole, const std::string& text)
{
    int count = 0;
    for (size_t at = whole.find(text); at != std::string::npos; at = whole.find(text, at + text.size()))
        ++count;
    return count;
}
} // namespace

// A node script's error raised in a rebuild reaches the client once, as one message a person
// reads: the XQuery error the script's box shows in rich text comes without its markup, and the
// nodes that run the script again add nothing.
TEST(RemoteSessions, AScriptErrorIsInTheFaultOnceAsPlainText)
{
    int job = 0;
    const int firstStart = onFirstStart(job);
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/script error once", ZrFirstStart::processingXml).code);
    LingeringModals lingering;
    Answer active;
    {
        ScriptAppended scripts(QStringLiteral("GammaCurveV3"), "new Util().XmlQuery(\"for $x in\");\n");
        ASSERT_TRUE(scripts.written);
        active = setActiveProcessing("sessions/script error once");
    }
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
    EXPECT_EQ(firstStart, currentProcessing());
    EXPECT_EQ(SOAP_SVR_FAULT, active.code);
    const std::string detail = unescaped(active.detail);
    const std::string activation = "Processing '/sessions/script error once' cannot be activated.\n  - ";
    ASSERT_EQ(0u, detail.find(activation)) << detail;

    // The one error is one message, in the query engine's words.
    const std::string messages = detail.substr(activation.size());
    EXPECT_EQ(std::string::npos, messages.find('<')) << messages;
    EXPECT_EQ(std::string::npos, messages.find("&lt;")) << messages;
    EXPECT_EQ(0, occurrences(messages, "XmlQuery is invalid")) << messages;
    EXPECT_EQ(1, occurrences(messages, "Error in node script: Error in XQuery :")) << messages;
    EXPECT_EQ(1, occurrences(messages, "for $x in")) << messages;
    EXPECT_EQ(1, occurrences(messages, "syntax error, unexpected end of file")) << messages;
    EXPECT_EQ(1, occurrences(messages, "Error in node script")) << messages;
}

// A request refused as busy names the dialog or menu that holds it as the user sees it: the dialog
// of Save Image by the caption of its title bar, the File menu by its entry in the menu bar. A
// client's box that cannot show within the limit is refused so too, and never shows.
TEST(RemoteSessions, ABusyAnswerNamesTheDialogOrMenuAsTheUserSeesIt)
{
    int job = 0;
    onFirstStart(job);
    testsupport::ScratchDir dir("sessions-busy-names");
    loadImage(writeClip(dir, "grey.dpx", "0.4,0.4,0.4", 12));
    ASSERT_EQ(12u * 6u, shownPicture(12 * 6).size());
    ASSERT_EQ(SOAP_OK, setProcessingXml("sessions/named when busy", ZrFirstStart::processingXml).code);
    RequestLimit limit(3);

    struct Case
    {
        const char* what;
        // Opens it, sends the activation while it is open, and closes it once that was refused.
        std::function<Answer()> refused;
        const char* named;
    };
    const Case cases[] = {
        {"Save Image",
         []
         {
             HeldRequest activation;
             ModalScript script;
             script.then(
                 [&](QWidget* modal)
                 {
                     activation.send(activating("sessions/named when busy"));
                     EXPECT_TRUE(QTest::qWaitFor([&] { return ready(activation.answer); }, 60000));
                     qobject_cast<QDialog*>(modal)->reject();
                 });
             window().slotSaveImageFile();
             EXPECT_EQ(0u, script.pending());
             EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).text.toStdString();
             return activation.take();
         },
         "dialog 'Save Viewer Image' is open"},
        {"the File menu",
         []
         {
             QMenuBar* bar = window().menuBar();
             QAction* entry = bar->actions().value(0);
             EXPECT_TRUE(entry && entry->menu());
             if (!entry || !entry->menu())
                 return Answer();
             QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
             EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == entry->menu(); }, 10000));
             HeldRequest activation;
             activation.send(activating("sessions/named when busy"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return ready(activation.answer); }, 60000));
             entry->menu()->close();
             return activation.take();
         },
         "menu 'File' is open"},
        {"a client's box behind the File menu",
         []
         {
             // Closes the box if it showed, so that the test fails instead of waiting for it.
             LingeringModals lingering;
             QMenuBar* bar = window().menuBar();
             QAction* entry = bar->actions().value(0);
             EXPECT_TRUE(entry && entry->menu());
             if (!entry || !entry->menu())
                 return Answer();
             QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
             EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == entry->menu(); }, 10000));
             HeldRequest box;
             box.send(
                 [](soap* c, Answer&)
                 {
                     ns__showMessageBoxResponse r;
                     return soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr, "Operator too late", "Message",
                                                         "OK", "", r);
                 });
             EXPECT_TRUE(QTest::qWaitFor([&] { return ready(box.answer); }, 60000));
             EXPECT_EQ(entry->menu(), QApplication::activePopupWidget());
             entry->menu()->close();
             // A request after it runs, and the refused box did not show before it.
             const Answer later = setRenderTarget("ToneMapNoLook", "out");
             EXPECT_EQ(SOAP_OK, later.code) << unescaped(later.detail);
             EXPECT_TRUE(openBoxes().isEmpty());
             EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
             return box.take();
         },
         "menu 'File' is open"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Answer answer = c.refused();
        EXPECT_EQ(SOAP_SVR_FAULT, answer.code);
        const std::string detail = unescaped(answer.detail);
        EXPECT_EQ(0u, detail.find("busy: ")) << detail;
        EXPECT_NE(std::string::npos, detail.find(c.named)) << detail;
        EXPECT_EQ(nullptr, QApplication::activePopupWidget());
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    }
}

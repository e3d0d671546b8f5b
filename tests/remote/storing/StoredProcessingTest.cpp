// A stored processing changes only by what someone did to it: loading, activating and refusing a
// processing leave its row as it was, the close writes only what the colourist changed and asks
// each question once, and a client's own write is no conflict. Over real sockets on 127.0.0.1
// against the real main window and its SQLite file.
#include "tests/remote/support/ServiceAtWork.h"

#include "tests/support/ProcessingRows.h"

using namespace servicetest;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

// Another writer (a second instance, a script) puts these bytes into the row.
void writeRow(int key, const std::string& data)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    testsupport::writeProcessingData(database, key, data);
}

Zr::ZrProcessingDataModel& library()
{
    return *window().jobEditor()->processingModel();
}

// The processing's text with the Saturation node's set00 written as the value.
std::string withSet00(const std::string& xml, const char* value)
{
    std::string text = xml;
    const std::string set00 = "name=\"set00\" value=\"";
    const size_t at = text.find(set00);
    if (at == std::string::npos)
        return text;
    const size_t start = at + set00.size();
    return text.replace(start, text.find('"', start) - start, value);
}

// The first-start processing's text with one node more in its graph section.
std::string withNodeOfUnknownType(const std::string& xml)
{
    std::string text = xml;
    const size_t end = text.find("</ipgraph>");
    EXPECT_NE(std::string::npos, end) << text;
    if (end != std::string::npos)
        text.insert(end, "<node id=\"Missing\" type=\"NoSuchType\" version=\"1.0.0.0\" /> ");
    return text;
}

// Makes first-start current, as it is when the program starts, loaded afresh from the library.
int activateFirstStart()
{
    EXPECT_GT(selectFirstJob(), 0);
    EXPECT_EQ(SOAP_OK, setProcessingXml("storing/empty", xmlDocument).code);
    EXPECT_EQ(SOAP_OK, setActiveProcessing("storing/empty").code);
    const Answer active = setActiveProcessing(firstStartProcessing());
    EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    return window().imagePump()->currentProcessingId();
}

// Stores the processing as a client does and makes it current; its key, 0 when that failed.
int storeAndActivate(const std::string& name, const std::string& xml)
{
    const Answer stored = setProcessingXml(name, xml);
    EXPECT_EQ(SOAP_OK, stored.code) << unescaped(stored.detail);
    const Answer active = setActiveProcessing(name);
    EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    const int key = processingKey("/" + name);
    return key == window().imagePump()->currentProcessingId() ? key : 0;
}

double engineValue(const char* type, const char* node, const char* parameter)
{
    return window()
        .imagePump()
        ->getNodeParameter(QString::fromLatin1(type), QString::fromLatin1(node), QString::fromLatin1(parameter))
        .toDouble();
}

// The message boxes shown while it lives, by title and text; each is answered with No, or closed.
class QuestionLog
{
public:
    QuestionLog()
        : m_answerer(
              [this](QMessageBox* box)
              {
                  asked << box->windowTitle() + QStringLiteral(": ") + box->text();
                  if (QAbstractButton* no = box->button(QMessageBox::No))
                      no->click();
                  else
                      box->reject();
                  return true;
              })
    {
    }
    QStringList asked;

private:
    BoxAnswerer m_answerer;
};

// Closes the window with an answerer that claims no box: a question this close must not ask fails
// the test at once instead of waiting for an answer.
const char* const overwriteQuestion =
    "Save Processing: Processing '%1' has been changed in the job database. Do you want to overwrite it?";
const char* const reloadQuestion =
    "Save Processing: Do you want to reload the processing from the job database? Your changes will be lost.";
} // namespace

// A processing with a node whose plug-in this machine lacks is refused, each time with the same
// cause; it keeps the bytes the client stored, and the processing active before stays active with
// its values.
TEST(StoredProcessing, ARefusedActivationLeavesTheRefusedProcessingAsStored)
{
    const int firstStart = activateFirstStart();
    ASSERT_GT(firstStart, 0);
    const std::string xml = withNodeOfUnknownType(storedBytes(firstStart));
    ASSERT_EQ(SOAP_OK, setProcessingXml("storing/refused", xml).code);
    const int refused = processingKey("/storing/refused");
    ASSERT_GT(refused, 0);
    const double saturation = engineValue("SaturationMatrix", "Saturation", "set00");
    const QString previousText = library().getIpXml(firstStart);

    std::string firstCause;
    for (const char* attempt : {"first", "second"})
    {
        SCOPED_TRACE(attempt);
        const Answer active = setActiveProcessing("storing/refused");
        EXPECT_EQ(SOAP_SVR_FAULT, active.code);
        const std::string detail = unescaped(active.detail);
        EXPECT_EQ(0u, detail.find("Processing '/storing/refused' cannot be activated.")) << detail;
        EXPECT_NE(std::string::npos, detail.find("No plugin for node type 'NoSuchType'")) << detail;
        if (firstCause.empty())
            firstCause = detail;
        EXPECT_EQ(firstCause, detail);
        EXPECT_EQ(firstStart, window().imagePump()->currentProcessingId());
        EXPECT_DOUBLE_EQ(saturation, engineValue("SaturationMatrix", "Saturation", "set00"));
        EXPECT_EQ(xml, storedBytes(refused));
        EXPECT_EQ(xml, library().getIpXml(refused).toStdString());
        EXPECT_FALSE(library().isProcessingChanged(refused));
    }
    EXPECT_EQ(previousText.toStdString(), library().getIpXml(firstStart).toStdString());

    closeAskingNothing();
    EXPECT_EQ(xml, storedBytes(refused));
}

// Processings that were only activated keep their bytes when the window closes: a processing the
// load completes with its plug-ins' defaults, one with a value finer than six decimals, a refused
// one, and first-start itself.
TEST(StoredProcessing, ActivatedOnlyProcessingsKeepTheirBytesAtClose)
{
    const int firstStart = activateFirstStart();
    ASSERT_GT(firstStart, 0);
    const std::string firstStartBytes = storedBytes(firstStart);
    struct Case
    {
        const char* name;
        std::string xml;
        bool activates;
    };
    const Case cases[] = {
        {"storing/one parameter",
         "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\">"
         "<param name=\"setSaturationFactor\" value=\"0.5\" type=\"double\"/></node></ipgraph></ip>",
         true},
        {"storing/fine blue",
         "<ip><ipgraph version=\"1.0\"><node id=\"PrinterLights\" type=\"PrinterLights\" version=\"1.0.0.0\">"
         "<param name=\"setPrinterPointsBlue\" value=\"0.0000004\" type=\"double\"/></node></ipgraph>"
         "<ipgui version=\"1.0\"><Node name=\"PrinterLights\" type=\"PrinterLights\" col=\"0\" row=\"0\" "
         "col_extent=\"1\" row_extent=\"1\"/></ipgui></ip>",
         true},
        {"storing/refused alone", "<ip><ipgraph version=\"1.0\"><node id=\"x\" type=\"NoSuchType\"/></ipgraph></ip>",
         false},
    };
    std::map<int, std::string> expected{{firstStart, firstStartBytes}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SOAP_OK, setProcessingXml(c.name, c.xml).code);
        const int key = processingKey(std::string("/") + c.name);
        ASSERT_GT(key, 0);
        expected[key] = c.xml;
        EXPECT_EQ(c.activates, setActiveProcessing(c.name).code == SOAP_OK);
        // Away again: the sections of the one left go back to the library.
        ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
        EXPECT_EQ(c.xml, storedBytes(key));
        EXPECT_FALSE(library().isProcessingChanged(key));
    }
    // The last one activated stays current at close.
    ASSERT_EQ(SOAP_OK, setActiveProcessing(cases[0].name).code);

    closeAskingNothing();
    for (const auto& entry : expected)
    {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(entry.second, storedBytes(entry.first));
        EXPECT_FALSE(library().isProcessingChanged(entry.first));
    }
    activateFirstStart();
}

// A client replaces a processing it stored and activated before: the row holds the client's bytes
// and the close asks nothing about it.
TEST(StoredProcessing, AClientsOwnWriteIsNoConflict)
{
    const int firstStart = activateFirstStart();
    ASSERT_GT(firstStart, 0);
    const std::string original = storedBytes(firstStart);
    ASSERT_EQ(SOAP_OK, setProcessingXml("storing/copy", original).code);
    const int copy = processingKey("/storing/copy");
    ASSERT_GT(copy, 0);
    ASSERT_EQ(SOAP_OK, setActiveProcessing("storing/copy").code);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const std::string replaced = withSet00(original, "1.25");
    ASSERT_NE(original, replaced);
    ASSERT_EQ(SOAP_OK, setProcessingXml("storing/copy", replaced).code);
    EXPECT_EQ(replaced, storedBytes(copy));
    EXPECT_FALSE(library().isProcessingChanged(copy));

    QuestionLog questions;
    closeWindowEvent();
    EXPECT_TRUE(questions.asked.isEmpty()) << questions.asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(replaced, storedBytes(copy));
    EXPECT_EQ(original, storedBytes(firstStart));
}

// A parameter message that leaves the engine's value as it was stores nothing, though the stored
// text writes the value otherwise than the library would; one that changes it is stored.
TEST(StoredProcessing, OnlyAChangedValueIsStored)
{
    ASSERT_GT(selectFirstJob(), 0);
    const std::string xml =
        "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\">"
        "<param name=\"set00\" value=\"1.25\" type=\"double\"/></node></ipgraph></ip>";
    const int key = storeAndActivate("storing/short value", xml);
    ASSERT_GT(key, 0);
    EXPECT_DOUBLE_EQ(1.25, engineValue("SaturationMatrix", "Saturation", "set00"));

    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    EXPECT_EQ(xml, library().getIpXml(key).toStdString());
    EXPECT_FALSE(library().isProcessingChanged(key));

    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(0.75));
    EXPECT_NE(std::string::npos, library().getIpXml(key).toStdString().find("value=\"0.750000\""));
    EXPECT_TRUE(library().isProcessingChanged(key));
    library().reloadProcessing(key);
    activateFirstStart();
}

// The editor announces its sections when the graph is rebuilt and when someone changes them: the
// row takes a section only when it differs from what the load left.
TEST(StoredProcessing, AnEditorSectionIsStoredOnlyWhenItChanged)
{
    ASSERT_GT(selectFirstJob(), 0);
    const std::string xml =
        "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"/>"
        "</ipgraph><ipgui version=\"1.0\"><Node name=\"Saturation\" type=\"SaturationMatrix\" col=\"0\" "
        "row=\"0\" col_extent=\"1\" row_extent=\"1\"/></ipgui></ip>";
    const int key = storeAndActivate("storing/editor sections", xml);
    ASSERT_GT(key, 0);

    Zr::ZrNodeMatrixEditor* editor = window().nodeMatrixEditor();
    emit editor->updateIpGuiSection();
    emit editor->updateIpMasterControlSection();
    EXPECT_EQ(xml, library().getIpXml(key).toStdString());
    EXPECT_FALSE(library().isProcessingChanged(key));

    window().imagePump()->getGuiXmlHandle()->SetAttribute("edited", "yes");
    emit editor->updateIpGuiSection();
    EXPECT_NE(std::string::npos, library().getIpXml(key).toStdString().find("edited=\"yes\""));
    EXPECT_TRUE(library().isProcessingChanged(key));
    EXPECT_EQ(xml, storedBytes(key));
    library().reloadProcessing(key);
    activateFirstStart();
}

// Another writer changed first-start's row while the colourist edited it: the close asks whether
// to overwrite and whether to reload, each once, and with No to both the row keeps the other
// writer's bytes and the close is refused, the changes kept; the service serves again.
TEST(StoredProcessing, AConflictAsksEachQuestionOnceAtClose)
{
    const int firstStart = activateFirstStart();
    ASSERT_GT(firstStart, 0);
    const std::string original = storedBytes(firstStart);
    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    ASSERT_TRUE(library().isProcessingChanged(firstStart));
    const std::string other = original + " ";
    writeRow(firstStart, other);

    QuestionLog questions;
    QCloseEvent close;
    QApplication::sendEvent(&window(), &close);
    EXPECT_FALSE(close.isAccepted());
    QCoreApplication::sendPostedEvents(&service(), QEvent::MetaCall);
    EXPECT_FALSE(service().shuttingDown());
    EXPECT_TRUE(library().isProcessingChanged(firstStart));
    const QModelIndex item = library().matchingIndexes(QModelIndex(), firstStart, 7).value(0);
    const QString name = item.sibling(item.row(), 0).data().toString();
    const QStringList expected{QString::fromLatin1(overwriteQuestion).arg(name), QString::fromLatin1(reloadQuestion)};
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), questions.asked.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(other, storedBytes(firstStart));

    writeRow(firstStart, original);
    library().reloadProcessing(firstStart);
    EXPECT_FALSE(library().isProcessingChanged(firstStart));
    activateFirstStart();
}

// A client replaces the processing that is current: the engine takes the client's values at once,
// so an edit made at the window afterwards is stored beside them instead of over them; a
// replacement whose graph cannot be built is stored and answered as such.
TEST(StoredProcessing, AReplacedCurrentProcessingReachesTheEngineAtOnce)
{
    const int firstStart = activateFirstStart();
    ASSERT_GT(firstStart, 0);
    const std::string original = storedBytes(firstStart);
    const int key = storeAndActivate("storing/current replaced", original);
    ASSERT_GT(key, 0);
    const std::string replaced = withSet00(original, "1.25");
    ASSERT_NE(original, replaced);

    const Answer stored = setProcessingXml("storing/current replaced", replaced);
    ASSERT_EQ(SOAP_OK, stored.code) << unescaped(stored.detail);
    EXPECT_EQ(key, window().imagePump()->currentProcessingId());
    EXPECT_DOUBLE_EQ(1.25, engineValue("SaturationMatrix", "Saturation", "set00"));

    window().imagePump()->setNodeParameter(QStringLiteral("PrinterLights"), QStringLiteral("PrinterLights"),
                                           QStringLiteral("setPrinterPointsRed"), QVariant(3.0));
    closeAskingNothing();
    std::map<std::string, std::string> values = graphValues(QString::fromStdString(storedBytes(key)));
    EXPECT_EQ("1.250000", values["Saturation/set00"]);
    EXPECT_EQ("3.000000", values["PrinterLights/setPrinterPointsRed"]);

    const Answer broken = setProcessingXml("storing/current replaced", withNodeOfUnknownType(original));
    EXPECT_EQ(SOAP_SVR_FAULT, broken.code);
    const std::string detail = unescaped(broken.detail);
    EXPECT_NE(std::string::npos,
              detail.find("Processing '/storing/current replaced' was stored, but its graph cannot be built."))
        << detail;
    EXPECT_NE(std::string::npos, detail.find("No plugin for node type 'NoSuchType'")) << detail;
    EXPECT_EQ(withNodeOfUnknownType(original), storedBytes(key));
    activateFirstStart();
}

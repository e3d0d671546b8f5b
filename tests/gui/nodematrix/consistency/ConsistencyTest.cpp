// The data consistency check against the real engine facade: the report of agreeing and
// disagreeing parameters in its dialog, and the sequence-browser service of the main window.
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/nodematrix/ZrNodeMatrixConsistencyCheck.h"
#include "gui/nodematrix/ZrNodeMatrixDataCheckDialog.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"
#include "gui/nodematrix/ZrSBDialog.h"
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// Compares values held by the engine with those held by the panels, using an image pump and an
// editor that share one node named g. The tests set the two sides separately, then read the report
// either from the modal dialog opened by the view's signal or directly from
// dataConsistencyReport(). Report texts are compared in full, so spacing and line order are part
// of what is checked. The last test is separate from the report and covers the editor's handling
// of sequence-browser dialogs.
FACADE_WINDOW_ENVIRONMENT();

using Zr::ZrNodeMatrixParameterWidget;

namespace
{
// Holds an engine node and a matching panel with two number parameters. The panel pointer is not
// owned here and is valid only while the harness exists.
class ConsistencyTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the pump used in the next line. The
        // editor then receives the pump before the panel is added.
        facadetest::FacadeTest::SetUp();
        ASSERT_FALSE(pump->createNode("Gain", "g").isError());
        harness.reset(new paneltest::PanelHarness(*facadetest::appHolder(), facadetest::settingsDir()));
        harness->editor->setImagePump(pump.get());
        panel = harness->panel("g", "Gain");
        panel->addDouble("setGain", 3, 0, 4);
        panel->addDouble("setImageDataOffsetValue", 1, -100, 100);
    }
    void TearDown() override
    {
        // The editor holds a plain pointer to the pump, so the harness has to go before the base
        // class tears the engine down.
        harness.reset();
        facadetest::FacadeTest::TearDown();
    }
    // Gives null for a child that is not a line edit. The tests use the result unchecked, so only
    // the two number parameters from SetUp() may be named.
    Zr::ZrNodeMatrixLineEdit* edit(const char* name)
    {
        return dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(panel->childWidget(name));
    }
    // Runs the check from the view's shortcut signal and returns what its dialog showed.
    QString reportFromDialog(bool* shown = nullptr)
    {
        QString text;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout,
                         [&]()
                         {
                             auto* dialog =
                                 qobject_cast<Zr::ZrNodeMatrixDataCheckDialog*>(QApplication::activeModalWidget());
                             // Other ticks may come before the dialog is active or after it has
                             // been handled; both are skipped, so text is read once.
                             if (!dialog || seen)
                                 return;
                             seen = true;
                             EXPECT_EQ("ZrNodeMatrixDataCheckDialog", dialog->objectName());
                             EXPECT_EQ(harness->editor.get(), dialog->parentWidget());
                             EXPECT_GE(dialog->minimumWidth(), 800);
                             EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
                             text = dialog->textEdit()->toPlainText();
                             auto* close = dialog->findChild<QPushButton*>("ZrNodeSelectionDialogAcceptButton");
                             EXPECT_NE(nullptr, close);
                             EXPECT_EQ("Close", close ? close->text() : QString());
                             // The dialog must be closed one way or the other. If the button were
                             // missing and nothing else ended the dialog, the emit would not
                             // return and the test would hang.
                             if (close)
                                 close->click();
                             else
                                 dialog->reject();
                         });
        poll.start(20);
        // Returns only after the dialog is closed, so seen and text are final in the lines that
        // follow.
        emit harness->editor->view()->checkDataConsistency();
        if (shown)
            *shown = seen;
        return text;
    }

    std::unique_ptr<paneltest::PanelHarness> harness;
    ZrNodeMatrixParameterWidget* panel = nullptr;
};
} // namespace

TEST_F(ConsistencyTest, AgreeingAndDisagreeingParameters)
{
    pump->setNodeParameter("Gain", "g", "setGain", QVariant(1.5));
    pump->setNodeParameter("Gain", "g", "setImageDataOffsetValue", QVariant(10.0));
    edit("setGain")->preset(QVariant(1.5));
    // Changes the widget only: the engine keeps the 10 set above, which produces the mismatch of
    // 10 against 20 in the report.
    edit("setImageDataOffsetValue")->preset(QVariant(20.0));
    ASSERT_EQ(QVariant(1.5), pump->getNodeParameter("Gain", "g", "setGain"));

    bool shown = false;
    const QString report = reportFromDialog(&shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::string("NodeType Gain  (name = g)\n"
                          "    Parameter: setGain ...         OK.\n"
                          "    Parameter: setImageDataOffsetValue ...\n"
                          "        ImagePump says value is [10] but node has value [20].\n"
                          "             -- Eventually, widget is still in editing mode / not committed ? \n"
                          "\n"),
              report.toStdString());
}

// Puts three special cases into one report: a parameter the engine doesn't know, a master control
// node, and a node without a panel.
TEST_F(ConsistencyTest, MissingEngineValuesAndTypes)
{
    // The engine node has no such parameter and answers with an invalid variant, hence the empty
    // type and value in the report. Although added last, it is listed first, as the parameters
    // appear in name order.
    panel->addString("comment");
    panel->childWidget("comment")->display(QVariant(QString("abc")));
    edit("setGain")->preset(QVariant(1.0));
    pump->setNodeParameter("Gain", "g", "setGain", QVariant(1.0));
    pump->setNodeParameter("Gain", "g", "setImageDataOffsetValue", QVariant(0.0));
    edit("setImageDataOffsetValue")->preset(QVariant(0.0));
    Zr::ZrNode* master = harness->scene()->addNode("mc", "ColorTemperature", Zr::MasterControlNode);
    // The widget attaches itself to the editor and node it is given, so the pointer is not kept
    // here. The report has only a heading and the master control mark for this node.
    new ZrNodeMatrixParameterWidget(*harness->editor, *master, "mc", "panel_mc");
    // Without a panel there is nothing to compare, so this node must not appear in the expected
    // text at all.
    harness->scene()->addNode("bare", "Gain", Zr::ProcessingNode);

    const QString report = Zr::dataConsistencyReport(*pump, harness->scene()->nodes());
    const QVariant comment = panel->childWidget("comment")->currentSetting();
    // The expected text is built from the widget's own setting, so that setting has to exist for
    // the comparison to mean something.
    ASSERT_FALSE(comment.isNull());
    EXPECT_EQ(QString("NodeType Gain  (name = g)\n"
                      "    Parameter: comment ...\n"
                      "        ImagePump has invalid variant.\n"
                      "        ImagePump has null variant.\n"
                      "        ImagePump says type is [] but node has return type [QString].\n"
                      "        ImagePump says value is [] but node has value [%1].\n"
                      "             -- Eventually, widget is still in editing mode / not committed ? \n"
                      "    Parameter: setGain ...         OK.\n"
                      "    Parameter: setImageDataOffsetValue ...         OK.\n"
                      "\n"
                      "NodeType ColorTemperature  (name = mc)\n"
                      "(MasterControl)\n"
                      "\n")
                  .arg(comment.toString())
                  .toStdString(),
              report.toStdString());
}

TEST_F(ConsistencyTest, NothingWithoutEngineAndEmptyWithoutPanels)
{
    harness->editor->setImagePump(nullptr);
    // Starts as true so that the later false can only have been written by the helper.
    bool shown = true;
    reportFromDialog(&shown);
    EXPECT_FALSE(shown);

    Zr::ZrNode* bare = harness->scene()->addNode("bare", "Gain", Zr::ProcessingNode);
    // The report function gets the pump directly and is unaffected by the editor having none. A
    // null node in the list is skipped like one without a panel.
    EXPECT_EQ(QString(), Zr::dataConsistencyReport(*pump, {bare, nullptr}));
}

TEST_F(ConsistencyTest, SequenceBrowserOfTheFirstFileReader)
{
    // The registration is global to the process and may already have been made, so it is done only
    // when absent.
    if (!KivoDrInterfaceProvider::isRegistered())
        KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
    QList<Zr::ZrNodeMatrixSequenceBrowser*> browsers;
    for (const char* name : {"reader1", "reader2"})
    {
        ZrNodeMatrixParameterWidget* reader = harness->panel(name, "FileReader");
        // The parameter is first given its widget class name and then the widget itself. The check
        // that follows makes sure the panel returns this very object, since the rest of the test
        // looks at its dialog.
        reader->assign("filename", "ZrNodeMatrixSequenceBrowser");
        auto* browser = new Zr::ZrNodeMatrixSequenceBrowser("filename", true);
        reader->assignChild("filename", browser, ZrNodeMatrixParameterWidget::Node);
        ASSERT_EQ(browser, dynamic_cast<Zr::ZrNodeMatrixSequenceBrowser*>(reader->childWidget("filename")));
        browsers << browser;
    }
    // The call acts as a toggle on the first reader only: it opens the dialog of reader1 and
    // leaves reader2 alone, and the second call closes it again.
    harness->editor->slotManageSequenceBrowserDialog();
    EXPECT_TRUE(browsers[0]->dialog()->isVisible());
    EXPECT_FALSE(browsers[1]->dialog()->isVisible());
    harness->editor->slotManageSequenceBrowserDialog();
    EXPECT_FALSE(browsers[0]->dialog()->isVisible());
}

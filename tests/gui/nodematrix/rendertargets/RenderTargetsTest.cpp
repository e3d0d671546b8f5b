// Processing render targets chosen from the editor over the real engine facade: the one-port toggle,
// the port selection dialog answered by the test, and the boxes for the engine's refusals.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrPortSelectionDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "tests/gui/engine/support/FacadeFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// Drives slotManageRenderPorts on nodes with one, two and no outputs, then checks the flags on the
// tiles, the engine's output XML and the boxes that came up. The fixture replaces the usual pump
// with one that can refuse additions, and creates nodes of the same name in the engine and in the
// editor's scene. The dialog and the boxes are modal, so an Answerer has to exist before the slot
// is called: its timer fires while the slot is still waiting. After the slot returns, the test
// reads what the Answerer recorded.
FACADE_WINDOW_ENVIRONMENT();

namespace
{
// The real facade, with a refusal the test can switch on.
class RefusingPump : public Zr::ZrImagePump
{
public:
    using Zr::ZrImagePump::ZrImagePump;
    ErrorValue addProcessingRenderTarget(QString type, QString name, QString port) override
    {
        // Returning before the base call leaves the engine's target list as it was, so the editor
        // sees a plain error value carrying the text "boom".
        if (refuse)
            return ErrorValue("boom");
        return Zr::ZrImagePump::addProcessingRenderTarget(type, name, port);
    }
    bool refuse = false;
};

// Texts copied out of a message box while it is still open, so that a test can compare them after
// it has closed.
struct Box
{
    QString title, text, detail;
};

// Answers the port dialog by checking the named ports and pressing a button, and closes every
// message box, recording it.
class Answerer
{
public:
    // The port names in checked and the caption in button are compared with the visible texts of
    // the dialog, so both must match exactly.
    Answerer(QStringList checked, QString button) : m_checked(checked), m_button(button)
    {
        // Polling is needed because the call under test does not return while a modal window is
        // open; the window can only be answered from the event loop it runs.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(15);
    }
    bool dialogSeen = false;
    QStringList offered;
    QList<Box> boxes;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Zr::ZrPortSelectionDialog*>(modal))
        {
            // Only the first dialog is answered. The timer may fire again while that one is still
            // the active modal widget, and a second pass would record its ports twice.
            if (dialogSeen)
                return;
            dialogSeen = true;
            EXPECT_EQ("ZrPortSelectionDialog", dialog->objectName());
            // 300 wide at the pointer, widened to the dialog's own minimum.
            EXPECT_EQ(std::max(300, dialog->minimumWidth()), dialog->width());
            EXPECT_EQ(200, dialog->height());
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            {
                // The state is recorded before the box is changed, so offered shows what the
                // editor preset, for example "out=on" for a port that is already a target.
                offered << box->text() + (box->isChecked() ? "=on" : "=off");
                box->setChecked(m_checked.contains(box->text()));
            }
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == m_button)
                {
                    // The return skips the failure below, which is reached only when no caption
                    // matched; there the reject lets the waiting slot go on instead of hanging the
                    // test.
                    button->click();
                    return;
                }
            ADD_FAILURE() << "no button " << m_button.toStdString();
            dialog->reject();
        }
        else if (auto* box = qobject_cast<KivoMessageBox*>(modal))
        {
            // A box that is not on screen yet is left for a later tick.
            if (!box->isVisible())
                return;
            boxes.append({box->title(), box->textLabel()->text(), box->detailLabel()->text()});
            box->reject();
        }
    }
    QStringList m_checked;
    QString m_button;
    QTimer m_timer;
};

class RenderTargetsTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        // The fixture's own pump goes first, then the refusing one takes its place both in the
        // fixture and in the window, before the editor is built.
        dropPump();
        refusing = new RefusingPump(facadetest::window());
        // The fixture's pump pointer owns the object; refusing is a second, non-owning pointer
        // kept only to reach the refuse switch.
        pump.reset(refusing);
        facadetest::window().pump = pump.get();
        Zr::ZrCredentials& credentials = *facadetest::window().credentials();
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr,
                                                nullptr, Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        ASSERT_FALSE(pump->createNode("Gain", "n1").isError());
        ASSERT_FALSE(pump->createNode("Gain", "multi").isError());
        single = tile("n1", {"out"}, QPoint(1, 1));
        // The engine's Gain has one output; the tile shows a second one the engine does not know.
        multi = tile("multi", {"out", "extra"}, QPoint(3, 1));
    }
    void TearDown() override
    {
        // The editor was handed a raw pointer to the pump, so it is destroyed before the base
        // fixture tears down.
        editor.reset();
        facadetest::FacadeTest::TearDown();
    }
    // Adds the tile to the scene only. A test that expects the engine to accept a target also
    // needs a node created there under the same name.
    Zr::ZrNode* tile(const QString& name, const QStringList& outputs, const QPoint& index)
    {
        Zr::ZrNode* node = editor->scene()->addNode(name, "Gain", Zr::ProcessingNode);
        node->addInputPort("in", Zr::NormalPort);
        for (const QString& output : outputs)
            node->addOutputPort(output, Zr::NormalPort);
        node->moveToIndex(index);
        return node;
    }
    std::string output() { return text(pump->getOutputXmlHandle()); }
    // Reads the flag of a single port, which is separate from the flag of the node: after the
    // one-port toggle the node is a target while its port is not marked.
    bool port(Zr::ZrNode* node, const char* name)
    {
        return node->outputPort(name, Zr::NormalPort)->isProcessingRenderTarget();
    }

    RefusingPump* refusing = nullptr;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    Zr::ZrNode* single = nullptr;
    Zr::ZrNode* multi = nullptr;
};
} // namespace

TEST_F(RenderTargetsTest, OnePortTogglesWithoutDialog)
{
    Answerer answers({}, "Apply");
    // With a single output there is nothing to choose, so the first call adds the target and the
    // second removes it, both without a dialog.
    editor->slotManageRenderPorts(single);
    EXPECT_TRUE(single->isProcessingRenderTarget());
    EXPECT_NE(std::string::npos, output().find("<target id=\"n1\" type=\"Gain\"><port id=\"out\"")) << output();
    EXPECT_FALSE(port(single, "out"));
    editor->slotManageRenderPorts(single);
    EXPECT_FALSE(single->isProcessingRenderTarget());
    EXPECT_EQ(std::string::npos, output().find("n1")) << output();
    EXPECT_FALSE(answers.dialogSeen);
    EXPECT_TRUE(answers.boxes.isEmpty());

    // No normal output, or no node: nothing.
    Zr::ZrNode* sink = tile("sink", {}, QPoint(5, 1));
    editor->slotManageRenderPorts(sink);
    editor->slotManageRenderPorts(nullptr);
    EXPECT_FALSE(sink->isProcessingRenderTarget());
}

TEST_F(RenderTargetsTest, RefusedAddGivesTheBox)
{
    Answerer answers({}, "Apply");
    // Switched on only now, after SetUp has created the nodes; the add fails, and the node's flag
    // must stay off.
    refusing->refuse = true;
    editor->slotManageRenderPorts(single);
    EXPECT_FALSE(single->isProcessingRenderTarget());
    ASSERT_EQ(1, answers.boxes.size());
    EXPECT_EQ("ZrNodeMatrixEditor", answers.boxes[0].title);
    EXPECT_EQ("Error adding render target", answers.boxes[0].text);
    EXPECT_EQ("Failed to add processing render target: port out in node n1 (Gain):\nboom", answers.boxes[0].detail);
}

TEST_F(RenderTargetsTest, DialogChoiceWithARefusedPort)
{
    Answerer answers({"out", "extra"}, "Apply");
    editor->slotManageRenderPorts(multi);
    ASSERT_TRUE(answers.dialogSeen);
    // The ports come up as extra, then out, although the tile received out first.
    EXPECT_EQ(QStringList({"extra=off", "out=off"}), answers.offered);
    // One refused port does not undo the other: out is accepted and marked, extra is unknown to
    // the engine and stays unmarked, and the node counts as a target because one port succeeded.
    EXPECT_TRUE(port(multi, "out"));
    EXPECT_FALSE(port(multi, "extra"));
    EXPECT_TRUE(multi->isProcessingRenderTarget());
    ASSERT_EQ(1, answers.boxes.size());
    EXPECT_EQ("Failed to manage processing render target: port extra in node multi (Gain)", answers.boxes[0].text);
    EXPECT_EQ("port not found", answers.boxes[0].detail);
    EXPECT_NE(std::string::npos, output().find("<port id=\"out\"")) << output();
}

TEST_F(RenderTargetsTest, CancelChangesNothing)
{
    // The Answerer still checks "out" before pressing Cancel, so this shows that the changed check
    // box is discarded.
    Answerer answers({"out"}, "Cancel");
    editor->slotManageRenderPorts(multi);
    ASSERT_TRUE(answers.dialogSeen);
    EXPECT_FALSE(port(multi, "out"));
    EXPECT_FALSE(multi->isProcessingRenderTarget());
    EXPECT_EQ(std::string::npos, output().find("multi")) << output();
}

TEST_F(RenderTargetsTest, ClearingAllRemovesEveryPortAndNotFoundCountsAsDone)
{
    {
        // The scope ends the first Answerer and its timer; otherwise both would poll, and a box
        // could be recorded in the wrong list.
        Answerer answers({"out"}, "Apply");
        editor->slotManageRenderPorts(multi);
        ASSERT_TRUE(port(multi, "out"));
    }
    // "extra" was never a target: its removal answers "not found", which counts as done.
    multi->outputPort("extra", Zr::NormalPort)->setProcessingRenderTarget(true);
    // An empty list unchecks both preset ports, so Apply asks for two removals: out is really
    // removed, while extra is answered with "not found" and is cleared without a box.
    Answerer answers({}, "Apply");
    editor->slotManageRenderPorts(multi);
    ASSERT_TRUE(answers.dialogSeen);
    EXPECT_EQ(QStringList({"extra=on", "out=on"}), answers.offered);
    EXPECT_FALSE(port(multi, "out"));
    EXPECT_FALSE(port(multi, "extra"));
    EXPECT_FALSE(multi->isProcessingRenderTarget());
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_EQ(std::string::npos, output().find("multi")) << output();
}

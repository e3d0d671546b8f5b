// The <ipgui> section as the editor writes it: compared as text after each operation.
#include "tests/support/TintwerkTestPaths.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"
#include "tests/gui/nodematrix/wiring/EnginePump.h"

#include <QSignalSpy>

#include <tinyxml.h>

using namespace Zr;

// Checks the text that the editor leaves in its XML sections and the update signals that go with
// it. A test moves or resizes a node or calls an editor slot, then reads the section back from the
// EnginePump, while a QSignalSpy counts the signals. Starting states are put in place with
// setGuiText, which raises no editor signal. The nodes exist only on the scene and are not created
// in the engine.
NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
// Prints in the same single-line form as EnginePump::guiText, for sections that have no text
// accessor of their own.
std::string text(TiXmlElement* element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element->Accept(&printer);
    return printer.CStr();
}

class IpGuiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without plug-ins.
        ASSERT_FALSE(pump.error().isError()) << pump.error().getMsg();
        harness.editor->setImagePump(&pump);
    }
    void TearDown() override { harness.editor->setImagePump(nullptr); }

    // The node is not placed on a tile here, so the first position written is the one the test
    // asks for.
    ZrNode* node(const QString& name, NodeMode mode = ProcessingNode)
    {
        ZrNode* n = scene->addNode(name, "Gain", mode);
        n->addInputPort("in", NormalPort);
        n->addOutputPort("out", NormalPort);
        return n;
    }

    // Declared before the harness and therefore destroyed after it, so the engine outlives the
    // editor that points to it.
    EnginePump pump{std::string(TINTWERK_BINARY_DIR).append("/plugins")};
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();
    ZrNodeMatrixEditor* editor = harness.editor.get();
};
} // namespace

TEST_F(IpGuiTest, MovingAndResizingWriteTheNodeElement)
{
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    QSignalSpy master(editor, &ZrNodeMatrixEditor::updateIpMasterControlSection);
    ZrNode* a = node("a");
    // x becomes col and y becomes row. This first move creates the element with an extent of 1 by
    // 1; adding the node and its ports has raised no signal.
    a->moveToIndex(QPoint(3, 2));
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"3\" row=\"2\" col_extent=\"1\" row_extent=\"1\" /></ipgui>");
    EXPECT_EQ(gui.count(), 1);
    a->moveToIndex(QPoint(5, 0));
    // The existing element is updated in place. The second move and the new span add one signal
    // each, 1 + 2 = 3.
    a->setRowSpan(2);
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"5\" row=\"0\" col_extent=\"1\" row_extent=\"2\" /></ipgui>");
    EXPECT_EQ(gui.count(), 3);

    // A size saved for a node without element creates it with the given size.
    ZrNode* b = node("b");
    b->moveToIndex(QPoint(0, 4));
    // Drops the element that b's move has just created, keeping only a's.
    pump.setGuiText("<ipgui><Node name=\"a\" type=\"Gain\" col=\"5\" row=\"0\" col_extent=\"1\" row_extent=\"2\" />"
                    "</ipgui>");
    // The width 2 becomes col_extent and the height 3 row_extent, while col 0 and row 4 come from
    // the node's own position.
    editor->slotNodeRequestingToSaveSize(b, QSize(2, 3));
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"5\" row=\"0\" col_extent=\"1\" row_extent=\"2\" />"
              "<Node name=\"b\" type=\"Gain\" col=\"0\" row=\"4\" col_extent=\"2\" row_extent=\"3\" /></ipgui>");
    // Checked before the master-control node appears, so none of the ordinary nodes has touched
    // the other section.
    EXPECT_EQ(master.count(), 0);

    // A master-control node writes <ipmastercontrol> and leaves <ipgui> alone.
    const std::string before = pump.guiText();
    ZrNode* m = node("m", MasterControlNode);
    m->moveToIndex(QPoint(8, 8));
    EXPECT_EQ(pump.guiText(), before);
    EXPECT_EQ(text(pump.getMasterControlXmlHandle()),
              "<ipmastercontrol><MasterControl name=\"m\" type=\"Gain\" col=\"8\" row=\"8\" col_extent=\"1\" "
              "row_extent=\"1\" /></ipmastercontrol>");
    EXPECT_EQ(master.count(), 1);
}

// Saving port indexes swaps all Port children of the node's element for the given ones. Whether
// the signal follows depends on the section: one with children but no Node ends the call early, an
// empty one does not.
TEST_F(IpGuiTest, PortIndexesReplaceThePortChildren)
{
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    ZrNode* a = node("a");
    ZrNode* b = node("b");
    // A section without any Node element: nothing, no signal.
    pump.setGuiText("<ipgui><SecondaryView /></ipgui>");
    editor->slotNodeRequestingToSavePortIndexes(a, {{"a", 2}, {"b", 0}});
    EXPECT_EQ(pump.guiText(), "<ipgui><SecondaryView /></ipgui>");
    EXPECT_EQ(gui.count(), 0);
    // An empty section: nothing created, but the signal.
    pump.setGuiText("<ipgui />");
    editor->slotNodeRequestingToSavePortIndexes(a, {{"a", 2}, {"b", 0}});
    EXPECT_EQ(pump.guiText(), "<ipgui />");
    EXPECT_EQ(gui.count(), 1);

    pump.setGuiText("<ipgui><Node name=\"b\" type=\"Gain\" col=\"0\" row=\"0\" col_extent=\"1\" row_extent=\"1\" />"
                    "<Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\">"
                    "<Port name=\"in\" index=\"0\" /><Port name=\"out\" index=\"14\" /><Port name=\"x\" index=\"3\" />"
                    "</Node></ipgui>");
    // The ports are passed as b, a and written as a, b, so the order is by name. The old ports in,
    // out and x are gone, and b's element, which stands first, is passed over because its name
    // differs.
    editor->slotNodeRequestingToSavePortIndexes(a, {{"b", 0}, {"a", 2}});
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"b\" type=\"Gain\" col=\"0\" row=\"0\" col_extent=\"1\" row_extent=\"1\" />"
              "<Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\">"
              "<Port name=\"a\" index=\"2\" /><Port name=\"b\" index=\"0\" /></Node></ipgui>");
    EXPECT_EQ(gui.count(), 2);
    // No element of this node: nothing created, but the signal.
    ZrNode* c = node("c");
    editor->slotNodeRequestingToSavePortIndexes(c, {{"in", 0}});
    EXPECT_EQ(gui.count(), 3);
    EXPECT_EQ(pump.guiText().find("\"c\""), std::string::npos);
    (void)b;
}

// A node's element carries at most one Export child in these steps; exporting again replaces the
// view, and removing takes the child out.
TEST_F(IpGuiTest, ExportInstructions)
{
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    ZrNode* a = node("a");
    pump.setGuiText("<ipgui><Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\" />"
                    "</ipgui>");
    // With no earlier Export, row and col are both written as -1.
    editor->addExportInstructionToXml(a, "default");
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\">"
              "<Export view=\"default\" row=\"-1\" col=\"-1\" /></Node></ipgui>");
    // Re-exporting keeps the earlier cell.
    pump.setGuiText("<ipgui><Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\">"
                    "<Export view=\"other\" row=\"4\" col=\"x\" /></Node></ipgui>");
    // The view changes from "other" to "default" and row 4 is kept. The col "x" is not a number
    // and becomes 0.
    editor->addExportInstructionToXml(a, "default");
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\">"
              "<Export view=\"default\" row=\"4\" col=\"0\" /></Node></ipgui>");
    editor->removeExportInstructionFromXml(a);
    EXPECT_EQ(pump.guiText(),
              "<ipgui><Node name=\"a\" type=\"Gain\" col=\"1\" row=\"0\" col_extent=\"1\" row_extent=\"1\" /></ipgui>");
    // Two exports and one removal make three signals.
    EXPECT_EQ(gui.count(), 3);
    // This node has no element, so nothing is removed, yet the signal still comes.
    editor->removeExportInstructionFromXml(node("ghost"));
    EXPECT_EQ(gui.count(), 4);
    pump.setGuiText("<ipgui><SecondaryView /></ipgui>");
    // Without any Node element both calls end silently, so the count stays at 4.
    editor->addExportInstructionToXml(a, "default");
    editor->removeExportInstructionFromXml(a);
    EXPECT_EQ(gui.count(), 4);
    pump.setGuiText("<ipgui />");
    // In an empty section no element is created, but the signal is raised.
    editor->addExportInstructionToXml(a, "default");
    EXPECT_EQ(pump.guiText(), "<ipgui />");
    EXPECT_EQ(gui.count(), 5);
}

// Each save replaces the earlier entries of its own kind and leaves the other kind alone: the
// splitter and columns settings vanish with the second state, and the settings survive both span
// saves.
TEST_F(IpGuiTest, SecondaryViewStateAndSpans)
{
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    editor->slotSecondaryViewSaveState({{"splitter", "AAA"}, {"columns", "3"}});
    // Given as rows, b and written as b, rows, so settings are ordered by name as well.
    editor->slotSecondaryViewSaveState({{"rows", "2"}, {"b", "x"}});
    EXPECT_EQ(pump.guiText(), "<ipgui><SecondaryView><Setting name=\"b\" value=\"x\" />"
                              "<Setting name=\"rows\" value=\"2\" /></SecondaryView></ipgui>");
    editor->slotSecondaryViewSaveSpans({SpansQuadrupel(1, 2, 3, 4), SpansQuadrupel(0, 0, 1, 2)});
    // The four numbers are row, column, row span and column span, in this order.
    editor->slotSecondaryViewSaveSpans({SpansQuadrupel(5, 6, 1, 1)});
    EXPECT_EQ(pump.guiText(), "<ipgui><SecondaryView><Setting name=\"b\" value=\"x\" />"
                              "<Setting name=\"rows\" value=\"2\" />"
                              "<Span row=\"5\" col=\"6\" rowSpan=\"1\" colSpan=\"1\" /></SecondaryView></ipgui>");
    EXPECT_EQ(gui.count(), 4);
}

TEST_F(IpGuiTest, RemovingANodeTakesTheFirstElementOfItsName)
{
    ZrNode* a = node("a");
    pump.setGuiText("<ipgui><Node name=\"b\" /><Node name=\"a\" col=\"1\" /><Node name=\"a\" col=\"2\" /></ipgui>");
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    // The element of b is passed over and the one with col 1 goes, while the second "a" with col 2
    // stays. Unlike the saving calls, this one raises no signal.
    editor->removeNodeFromXml(a);
    EXPECT_EQ(pump.guiText(), "<ipgui><Node name=\"b\" /><Node name=\"a\" col=\"2\" /></ipgui>");
    EXPECT_EQ(gui.count(), 0);
}

TEST_F(IpGuiTest, WithoutAnEngineNothingIsWritten)
{
    // From here on, the move, the saved state and the export have no section to write to. The
    // pump's own element must stay as its constructor made it.
    editor->setImagePump(nullptr);
    QSignalSpy gui(editor, &ZrNodeMatrixEditor::updateIpGuiSection);
    ZrNode* a = node("a");
    a->moveToIndex(QPoint(1, 1));
    editor->slotSecondaryViewSaveState({{"a", "b"}});
    editor->addExportInstructionToXml(a, "default");
    EXPECT_EQ(gui.count(), 0);
    EXPECT_EQ(pump.guiText(), "<ipgui />");
}

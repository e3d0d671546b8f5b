// The renaming dialog over a real editor scene: title, allowed characters, checks when a field is
// left, Generate, Reset, the confirmation and the check again on Apply.
#include "gui/nodematrix/ZrNodeNameRules.h"
#include "gui/nodematrix/ZrNodeRenamingDialog.h"
#include "tests/gui/nodematrix/editordialogs/DialogTestSupport.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QDialogButtonBox>
#include <QRegExpValidator>
#include <QTest>
#include <QUuid>

PANEL_TEST_ENVIRONMENT();

using dialogtest::BoxAnswerer;
using dialogtest::button;

namespace
{
// Stands in for a user who types and then leaves the field. setText alone does not emit
// editingFinished, so the signal is sent by hand to trigger the dialog's check.
void leave(Zr::ZrNodeNameEdit* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

// Shown both when a field is left with a bad name and when Apply finds one, so the tests for both
// compare with this text.
const QString Warning = QStringLiteral("Cannot accept. IDs must be unique and non-empty.");

// Sets up a scene of five nodes, which the tests address by index: 0 is alpha, 1 beta, 2 gamma, 3
// delta and 4 epsilon. A test first calls select() and then open(), since the dialog offers fields
// for the nodes that are selected.
class RenamingDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"alpha", "beta", "gamma", "delta", "epsilon"})
            nodes << harness.scene()->addNode(QString::fromLatin1(name), QStringLiteral("Saturation"),
                                              Zr::ProcessingNode);
    }
    void select(std::initializer_list<int> indexes)
    {
        // Called once per node; the selection has to add up, as tests with several indexes expect
        // one field for each.
        for (int i : indexes)
            harness.scene()->requestSelection(nodes[i], true);
    }
    std::unique_ptr<Zr::ZrNodeRenamingDialog> open()
    {
        // There is no parent widget, so the unique_ptr is the sole owner and the dialog goes away
        // at the end of the test.
        std::unique_ptr<Zr::ZrNodeRenamingDialog> dialog(
            new Zr::ZrNodeRenamingDialog(harness.editor.get(), QStringLiteral("ZrNodeRenamingDialog"), nullptr));
        dialog->show();
        return dialog;
    }

    paneltest::PanelHarness harness;
    QList<Zr::ZrNode*> nodes;
};
} // namespace

TEST(NodeNameRules, SimplifiedNonEmptyAndUnique)
{
    struct Case
    {
        const char* candidate;
        QStringList others;
        QStringList fields;
        bool accepted;
    };
    // Names are compared after trimming and after joining inner runs of blanks. So "  a  " clashes
    // with "a", "x  y" with "x y", and "c" with another field that holds " c ", while three blanks
    // count as empty.
    const Case cases[] = {
        {"new", {"a", "b"}, {"c"}, true}, {"", {}, {}, false},
        {"   ", {}, {}, false},           {"a", {"a", "b"}, {}, false},
        {"  a  ", {"a"}, {}, false},      {"x  y", {"x y"}, {}, false},
        {"c", {"a"}, {" c "}, false},     {"c", {"a"}, {"d", "e"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, Zr::ZrNodeNameRules::acceptable(QString::fromLatin1(c.candidate), c.others, c.fields))
            << c.candidate;
}

TEST(NodeNameRules, PatternRefusesEachForbiddenCharacter)
{
    QRegExpValidator validator(QRegExp(Zr::ZrNodeNameRules::allowedCharactersPattern()));
    const QString forbidden = QString::fromUtf8("\":,.;'~#[]`\xC2\xB0\xC2\xAC$%^&\xC2\xA3*(){}|<>?/");
    // Counts characters, not bytes: three of them take two bytes in UTF-8, so the 31 bytes become
    // 28 characters. A wrong decoding would show here before the loop.
    ASSERT_EQ(28, forbidden.size());
    for (QChar c : forbidden)
    {
        // The text before the character is allowed, so a refusal is down to the last character
        // alone.
        QString text = QStringLiteral("ab") + c;
        int pos = 0;
        // Invalid, and not Intermediate, is what makes a line edit refuse the keystroke.
        EXPECT_EQ(QValidator::Invalid, validator.validate(text, pos)) << QString(c).toStdString();
    }
    // The empty text passes here although it is no valid name. The pattern judges characters, and
    // emptiness is left to acceptable(), so a field can be cleared while typing.
    for (const char* allowed : {"", "a b", "A-z_0+9=@!\\"})
    {
        QString text = QString::fromLatin1(allowed);
        int pos = 0;
        EXPECT_EQ(QValidator::Acceptable, validator.validate(text, pos)) << allowed;
    }
}

TEST_F(RenamingDialog, TitleCountsSelectedAndAllNodes)
{
    select({2});
    auto dialog = open();
    // The first number counts the selected nodes, the second the nodes of the whole scene.
    EXPECT_EQ(QStringLiteral("ZrNodeRenamingDialog: 1 of 5 selected"), dialog->title());
    EXPECT_EQ(QStringLiteral("ZrNodeRenamingDialog"), dialog->objectName());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_EQ(1, dialog->nameEdits().size());
    EXPECT_EQ(nodes[2], dialog->nameEdits()[0]->node());
    EXPECT_EQ(QStringLiteral("gamma"), dialog->nameEdits()[0]->text());
    QStringList texts;
    for (QAbstractButton* each : dialog->buttonBox()->buttons())
        texts << each->text();
    // The order of buttons in a QDialogButtonBox depends on the platform's layout, so the texts
    // are sorted before they are compared.
    texts.sort();
    EXPECT_EQ((QStringList{"Apply", "Cancel", "Generate", "Reset"}), texts);
    EXPECT_EQ(QDialogButtonBox::ApplyRole, dialog->buttonBox()->buttonRole(button(dialog->buttonBox(), "Apply")));
    EXPECT_EQ(QDialogButtonBox::ResetRole, dialog->buttonBox()->buttonRole(button(dialog->buttonBox(), "Reset")));
    EXPECT_EQ(QDialogButtonBox::ActionRole, dialog->buttonBox()->buttonRole(button(dialog->buttonBox(), "Generate")));
    EXPECT_EQ(QDialogButtonBox::RejectRole, dialog->buttonBox()->buttonRole(button(dialog->buttonBox(), "Cancel")));
    EXPECT_EQ(QStringLiteral("ZrNodeSelectionDialogButtonBox"), dialog->buttonBox()->objectName());
}

TEST_F(RenamingDialog, TypedForbiddenCharactersAreRefusedBlankAccepted)
{
    select({0});
    auto dialog = open();
    Zr::ZrNodeNameEdit* field = dialog->nameEdits()[0];
    // Starting from an empty field, a refused key leaves it empty, so each round checks its own
    // character.
    field->clear();
    field->setFocus();
    const QString forbidden = QString::fromUtf8("\":,.;'~#[]`\xC2\xB0\xC2\xAC$%^&\xC2\xA3*(){}|<>?/");
    for (QChar c : forbidden)
    {
        // Real key events pass through the validator, which is the path under test here.
        QTest::keyClicks(field, QString(c));
        EXPECT_EQ(QString(), field->text()) << QString(c).toStdString();
    }
    QTest::keyClicks(field, QStringLiteral("a b-1"));
    EXPECT_EQ(QStringLiteral("a b-1"), field->text());
}

TEST_F(RenamingDialog, SwappedAndEmptyNamesAreWarnedAndKeepTheirText)
{
    select({0, 1});
    auto dialog = open();
    BoxAnswerer answerer;
    // Node 1 is still called beta, so field 0 may not take that name.
    leave(dialog->nameEdits()[0], QStringLiteral("beta"));
    // Field 0 shows "beta" by now, but node 0 is still called alpha in the scene. Names in the
    // scene count as well as the texts of the fields, so two nodes cannot swap names in one go.
    leave(dialog->nameEdits()[1], QStringLiteral("alpha"));
    // Both boxes are already recorded: a modal box runs its own event loop, in which the
    // answerer's timer fires before leave() returns.
    ASSERT_EQ(2, answerer.boxes.size());
    for (const auto& box : answerer.boxes)
    {
        EXPECT_EQ(QStringLiteral("ZrNodeRenamingDialog"), box.title);
        EXPECT_EQ(Warning, box.text);
        EXPECT_EQ(QString(), box.detail);
    }
    // The warning does not put the old name back; the user can go on from the refused text.
    EXPECT_EQ(QStringLiteral("beta"), dialog->nameEdits()[0]->text());

    leave(dialog->nameEdits()[0], QString());
    EXPECT_EQ(3, answerer.boxes.size());
    // Its own name and a fresh one pass.
    leave(dialog->nameEdits()[1], QStringLiteral("fresh name"));
    // The order matters: field 1 held "alpha" until the line above, and going back to that name
    // earlier would have met a duplicate.
    leave(dialog->nameEdits()[0], QStringLiteral("alpha"));
    EXPECT_EQ(3, answerer.boxes.size());
}

TEST_F(RenamingDialog, GenerateThenApplyConfirmedAcceptsEveryField)
{
    select({0, 3});
    auto dialog = open();
    button(dialog->buttonBox(), QStringLiteral("Generate"))->click();
    for (Zr::ZrNodeNameEdit* field : dialog->nameEdits())
    {
        EXPECT_TRUE(field->text().startsWith(QLatin1Char('{'))) << field->text().toStdString();
        // QUuid turns text it cannot parse into a null id, so this shows that the generated name
        // is a well-formed identifier.
        EXPECT_FALSE(QUuid(field->text()).isNull());
    }
    EXPECT_NE(dialog->nameEdits()[0]->text(), dialog->nameEdits()[1]->text());
    // Accepts the confirmation, which is the one box expected when the names are good.
    BoxAnswerer answerer(true);
    button(dialog->buttonBox(), QStringLiteral("Apply"))->click();
    ASSERT_EQ(1, answerer.boxes.size());
    EXPECT_EQ(QStringLiteral("Apply new IDs to 2 node(s)? The processing setting is going to be rewritten and "
                             "reloaded."),
              answerer.boxes[0].text);
    EXPECT_EQ(QStringLiteral("ZrNodeRenamingDialog"), answerer.boxes[0].title);
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    // Both names differ from the old ones, so Apply drops neither field and the caller can read
    // them from the dialog.
    EXPECT_EQ(2, dialog->nameEdits().size());
}

TEST_F(RenamingDialog, DeclinedConfirmationRejects)
{
    select({1});
    auto dialog = open();
    dialog->nameEdits()[0]->setText(QStringLiteral("renamed"));
    // Rejects the confirmation. That ends the whole dialog as rejected instead of leading back to
    // the fields.
    BoxAnswerer answerer(false);
    button(dialog->buttonBox(), QStringLiteral("Apply"))->click();
    EXPECT_EQ(1, answerer.boxes.size());
    EXPECT_EQ(QDialog::Rejected, dialog->result());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(RenamingDialog, ApplyDropsUnchangedFieldsAndReportsWhenNothingChanged)
{
    select({0, 1, 2});
    auto dialog = open();
    // Becomes "alpha" once the blanks are trimmed, so it counts as unchanged. Field 1 is not
    // touched, which leaves field 2 as the one change out of three.
    dialog->nameEdits()[0]->setText(QStringLiteral(" alpha "));
    dialog->nameEdits()[2]->setText(QStringLiteral("other"));
    {
        // The inner block ends this answerer before the next one starts; two timers alive together
        // would compete for the same box.
        BoxAnswerer answerer(true);
        button(dialog->buttonBox(), QStringLiteral("Apply"))->click();
        ASSERT_EQ(1, answerer.boxes.size());
        EXPECT_TRUE(answerer.boxes[0].text.startsWith(QStringLiteral("Apply new IDs to 1 node(s)?")));
    }
    ASSERT_EQ(1, dialog->nameEdits().size());
    // The remaining field still knows its node, so its place in the shortened list does not
    // matter.
    EXPECT_EQ(nodes[2], dialog->nameEdits()[0]->node());

    // A new dialog starts from the current names of the nodes, so Apply finds nothing to do.
    auto unchanged = open();
    BoxAnswerer answerer(true);
    button(unchanged->buttonBox(), QStringLiteral("Apply"))->click();
    ASSERT_EQ(1, answerer.boxes.size());
    EXPECT_EQ(QStringLiteral("No ID changes applied."), answerer.boxes[0].text);
    // The box here just informs. Accepting it does not accept the dialog, so the caller sees that
    // there is nothing to rename.
    EXPECT_EQ(QDialog::Rejected, unchanged->result());
}

TEST_F(RenamingDialog, ResetRestoresNamesWithoutChecks)
{
    select({0, 4});
    auto dialog = open();
    button(dialog->buttonBox(), QStringLiteral("Generate"))->click();
    BoxAnswerer answerer;
    // Reset changes the texts while the check is not connected; otherwise putting the names back
    // could raise a warning halfway.
    button(dialog->buttonBox(), QStringLiteral("Reset"))->click();
    EXPECT_EQ(QStringLiteral("alpha"), dialog->nameEdits()[0]->text());
    EXPECT_EQ(QStringLiteral("epsilon"), dialog->nameEdits()[1]->text());
    EXPECT_TRUE(dialog->isVisible());
    // Lets pending events run, so a box opened with a delay would be seen before the list is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(answerer.boxes.isEmpty());
    // The check is connected again afterwards.
    leave(dialog->nameEdits()[0], QStringLiteral("beta"));
    EXPECT_EQ(1, answerer.boxes.size());
}

TEST_F(RenamingDialog, ApplyWithAFieldThatStillFailsIsRefused)
{
    select({0, 1});
    auto dialog = open();
    BoxAnswerer answerer(true);
    // Duplicates of another node, of each other, and empty: each refused, the dialog stays open.
    const QList<QPair<QString, QString>> cases = {{QStringLiteral("gamma"), QStringLiteral("beta")},
                                                  {QStringLiteral("same"), QStringLiteral("same")},
                                                  {QStringLiteral("   "), QStringLiteral("beta")}};
    for (const auto& texts : cases)
    {
        // setText does not trigger the check made on leaving a field, so these bad names reach
        // Apply unnoticed and its own check has to find them.
        dialog->nameEdits()[0]->setText(texts.first);
        dialog->nameEdits()[1]->setText(texts.second);
        // One answerer serves all rounds, so the boxes of the round before have to go before
        // counting.
        answerer.boxes.clear();
        button(dialog->buttonBox(), QStringLiteral("Apply"))->click();
        ASSERT_EQ(1, answerer.boxes.size()) << texts.first.toStdString();
        EXPECT_EQ(Warning, answerer.boxes[0].text);
        EXPECT_TRUE(dialog->isVisible());
        // A refused Apply must not have dropped fields either, not even the one that holds its
        // node's own name "beta".
        EXPECT_EQ(2, dialog->nameEdits().size());
    }
    // Fixed, it goes through.
    dialog->nameEdits()[0]->setText(QStringLiteral("first"));
    dialog->nameEdits()[1]->setText(QStringLiteral("second"));
    answerer.boxes.clear();
    button(dialog->buttonBox(), QStringLiteral("Apply"))->click();
    // Again a single box, but this time it is the confirmation, and accepting it closes the
    // dialog.
    ASSERT_EQ(1, answerer.boxes.size());
    EXPECT_EQ(QDialog::Accepted, dialog->result());
}

TEST(RenamingDialogAlone, EmptyFieldFailsInAnOtherwiseEmptyScene)
{
    // With a single node there is no other name to clash with, so the warning can come from the
    // empty text alone.
    paneltest::PanelHarness lonely;
    Zr::ZrNode* only = lonely.scene()->addNode(QStringLiteral("only"), QStringLiteral("Gain"), Zr::ProcessingNode);
    lonely.scene()->requestSelection(only, true);
    Zr::ZrNodeRenamingDialog dialog(lonely.editor.get(), QStringLiteral("ZrNodeRenamingDialog"));
    EXPECT_EQ(QStringLiteral("ZrNodeRenamingDialog: 1 of 1 selected"), dialog.title());
    BoxAnswerer answerer;
    leave(dialog.nameEdits()[0], QString());
    EXPECT_EQ(1, answerer.boxes.size());
}

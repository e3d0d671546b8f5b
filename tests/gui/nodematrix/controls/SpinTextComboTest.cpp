// Spin box, text edit and combo box: what each sends, presets and list operations.

#include "gui/nodematrix/ZrNodeMatrixComboBox.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "gui/nodematrix/ZrNodeMatrixTextEdit.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixComboBox;

namespace
{
// The caller owns the returned spy, so each use here wraps it in a unique_ptr. In a recorded
// message, argument 0 is the node name, 1 the value and 2 the flag given to sendMessage. The
// signal is matched by its text, so a changed signature compiles but leaves the spy recording
// nothing.
QSignalSpy* messages(QObject* o)
{
    return new QSignalSpy(o, SIGNAL(nodeMessage(QString, QVariant, bool)));
}

// The spy is declared after the box and so is destroyed before the object it listens to.
struct TextCombo
{
    ZrNodeMatrixComboBox box{QStringLiteral("method")};
    std::unique_ptr<QSignalSpy> spy;
    explicit TextCombo(const QStringList& items, QVariant::Type type = QVariant::String)
    {
        // The box is the parent of the model and deletes it. The list operations need a model of
        // this kind; with another one they do nothing.
        box.setModel(new QStringListModel(items, &box));
        box.setReturnType(type);
        if (type == QVariant::Bool)
            box.sendUserData(true);
        // Attached last, so messages caused by filling and configuring the box are not counted.
        spy.reset(messages(&box));
    }
    // Reads the entries from the model rather than from the box. The cast result is used
    // unchecked, so the box must still hold the string-list model set in the constructor.
    QStringList items() const { return qobject_cast<QStringListModel*>(box.model())->stringList(); }
};
} // namespace

TEST(SpinBox, PresetSendsOnlyWhenTheValueChanges)
{
    Zr::ZrNodeMatrixSpinBox spin(QStringLiteral("count"));
    spin.setRange(0, 50);
    std::unique_ptr<QSignalSpy> spy(messages(&spin));
    // A new spin box stands at 0, so this preset changes nothing and stays silent.
    spin.preset(QVariant(0));
    EXPECT_EQ(spy->count(), 0);
    spin.preset(QVariant(7));
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("count"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(7));
    // The text "7" converts to the number already shown, so no second message follows.
    spin.preset(QVariant(QStringLiteral("7")));
    EXPECT_EQ(spy->count(), 1);
    // Unlike preset, display moves the value from 7 to 9 without sending.
    spin.display(QVariant(9));
    EXPECT_EQ(spin.value(), 9);
    EXPECT_EQ(spy->count(), 1);
    // An explicit send needs no change of value, and its argument arrives as the third signal
    // argument.
    spin.sendMessage(false);
    ASSERT_EQ(spy->count(), 2);
    EXPECT_FALSE(spy->at(1).at(2).toBool());
    EXPECT_EQ(spin.currentSetting(), QVariant(9));
    // The limit follows a one-digit text plus 50 pixels, although the range goes up to the
    // two-digit 50.
    EXPECT_EQ(spin.maximumWidth(), QFontMetrics(spin.font()).horizontalAdvance(QStringLiteral("9")) + 50);
}

TEST(SpinBox, UnusablePresetsAreRejected)
{
    // Must exist before the presets, because it collects the message boxes they raise.
    paneltest::BoxCatcher boxes;
    Zr::ZrNodeMatrixSpinBox spin(QStringLiteral("count"));
    spin.setValue(3);
    std::unique_ptr<QSignalSpy> spy(messages(&spin));
    // Neither a text that is no number nor an invalid variant may touch the value. Each attempt
    // raises one box and sends nothing, hence two boxes and still 3.
    spin.preset(QVariant(QStringLiteral("many")));
    spin.preset(QVariant());
    EXPECT_EQ(spin.value(), 3);
    EXPECT_EQ(spy->count(), 0);
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixSpinBox"));
    EXPECT_EQ(
        boxes.boxes()[0].text,
        QStringLiteral("Scripting 'preset(\"count\",\"many\")' is rejected. Parameter value invalid (not accepted)."));
    spin.setEditable(false);
    EXPECT_TRUE(spin.isReadOnly());
}

TEST(TextEdit, EveryKeystrokeSendsTheWholeText)
{
    QWidget window;
    // The window is the parent and deletes the edit. The spy is declared later than the window, so
    // it goes first.
    auto* edit = new Zr::ZrNodeMatrixTextEdit(QStringLiteral("notes"), &window);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    std::unique_ptr<QSignalSpy> spy(messages(edit));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    ASSERT_EQ(spy->count(), 3);
    EXPECT_EQ(spy->at(0).at(1), QVariant(QStringLiteral("a")));
    EXPECT_EQ(spy->at(1).at(1), QVariant(QStringLiteral("ab")));
    EXPECT_EQ(spy->at(2).at(1), QVariant(QStringLiteral("abc")));
    // An empty preset is ignored: it neither clears the text nor sends a message.
    edit->preset(QVariant(QString()));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(spy->count(), 3);
    edit->display(QVariant(QStringLiteral("shown")));
    EXPECT_EQ(spy->count(), 3);
    EXPECT_EQ(edit->currentSetting(), QVariant(QStringLiteral("shown")));
    // A preset replaces the text in one step, so three characters give one message here, where
    // typing three gave three.
    edit->preset(QVariant(QStringLiteral("set")));
    ASSERT_EQ(spy->count(), 4);
    EXPECT_EQ(spy->at(3).at(1), QVariant(QStringLiteral("set")));
}

// Only the exact texts "true" and "yes" and a real true select "yes". QVariant's own toBool would
// also turn "1", "on" and "YES" into true, so the box cannot rely on it. An unmatched text falls
// to "no" silently, while an invalid variant does so with a warning.
TEST(ComboBox, BooleanPresets)
{
    struct Case
    {
        QVariant value;
        QString selected;
        int warnings;
    };
    const Case cases[] = {
        {QVariant(QStringLiteral("true")), "yes", 0},
        {QVariant(QStringLiteral("yes")), "yes", 0},
        {QVariant(true), "yes", 0},
        {QVariant(QStringLiteral("1")), "no", 0},
        {QVariant(QStringLiteral("on")), "no", 0},
        {QVariant(QStringLiteral("YES")), "no", 0},
        {QVariant(), "no", 1},
    };
    for (const Case& c : cases)
    {
        paneltest::BoxCatcher boxes;
        TextCombo combo({QStringLiteral("yes"), QStringLiteral("no")}, QVariant::Bool);
        // Starting without a selection makes every preset a change, even one to the first item, so
        // exactly one message is due per case. The clear then drops whatever the deselection sent.
        combo.box.setCurrentIndex(-1);
        combo.spy->clear();
        combo.box.preset(c.value);
        EXPECT_EQ(combo.box.currentText(), c.selected) << c.value.toString().toStdString();
        ASSERT_EQ(boxes.boxes().size(), c.warnings);
        if (c.warnings)
        {
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixComboBox::preset"));
            EXPECT_EQ(boxes.boxes()[0].text,
                      QStringLiteral("Unknown boolean setting ('') for node parameter 'method'. Using [false|no] as "
                                     "default."));
        }
        ASSERT_EQ(combo.spy->count(), 1);
        // The message and the current setting carry a bool, not the item text: "yes" becomes true
        // and "no" false.
        EXPECT_EQ(combo.spy->at(0).at(1), QVariant(c.selected == QLatin1String("yes")));
        EXPECT_EQ(combo.box.currentSetting(), QVariant(c.selected == QLatin1String("yes")));
    }
}

TEST(ComboBox, IntegerBoxSendsKeysAndPresetsByKey)
{
    ZrNodeMatrixComboBox box(QStringLiteral("mode"));
    box.sendUserData(true);
    box.setReturnType(QVariant::Int);
    // The first item added to an empty combo box becomes current, so the box stands at index 0
    // when the spy is attached and the later move to index 1 is a real change.
    box.addItem(QStringLiteral("ten"), QVariant(10));
    box.addItem(QStringLiteral("twenty"), QVariant(20));
    std::unique_ptr<QSignalSpy> spy(messages(&box));
    box.setCurrentIndex(1);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(1), QVariant(20));
    box.setCurrentIndex(0);
    EXPECT_EQ(spy->at(1).at(1), QVariant(10));
    // The two outputs differ here: the message carries the key 10, while currentSetting returns
    // the visible text.
    EXPECT_EQ(box.currentSetting(), QVariant(QStringLiteral("ten")));

    // A value without such a key is an index, as before.
    box.preset(QVariant(1));
    // The keys are 10 and 20, so 1 matches neither and is taken as a position, which is "twenty".
    EXPECT_EQ(box.currentIndex(), 1);
    // The engine's value is a key: it selects its own item.
    box.preset(QVariant(10));
    EXPECT_EQ(box.currentIndex(), 0);
    box.preset(QVariant(20));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(spy->last().at(1), QVariant(20));
    EXPECT_FALSE(box.pendingValue().isValid());
    // With two items, 7 is neither a key nor a valid index. The box then shows nothing and keeps
    // the value as pending.
    box.preset(QVariant(7));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.pendingValue(), QVariant(7));
}

TEST(ComboBox, TextPresetKeepsUnknownValuePending)
{
    TextCombo combo({QStringLiteral("fast"), QStringLiteral("good")});
    combo.box.preset(QVariant(QStringLiteral("good")));
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("good"));
    ASSERT_EQ(combo.spy->count(), 1);
    EXPECT_EQ(combo.spy->at(0).at(1), QVariant(QStringLiteral("good")));
    combo.box.preset(QVariant(QStringLiteral("best")));
    EXPECT_EQ(combo.box.currentIndex(), -1);
    EXPECT_EQ(combo.box.pendingValue(), QVariant(QStringLiteral("best")));
    EXPECT_EQ(combo.spy->count(), 1) << "the pending value is not sent by the preset itself";
    // The next time the box shows no item, the pending value goes out first.
    combo.box.setCurrentIndex(0);
    combo.spy->clear();
    // Index 3 is outside the one-entry list. The unknown preset that follows brings the box back
    // to index -1 with a pending value, and the clear removes the traffic up to there.
    combo.box.set({QStringLiteral("x")}, 3);
    combo.box.preset(QVariant(QStringLiteral("missing")));
    combo.spy->clear();
    combo.box.sendMessage(false);
    // Only the first message is fixed; others may follow it.
    ASSERT_GE(combo.spy->count(), 1);
    EXPECT_EQ(combo.spy->at(0).at(1), QVariant(QStringLiteral("missing")));
    EXPECT_FALSE(combo.spy->at(0).at(2).toBool());
}

TEST(ComboBox, ListOperations)
{
    TextCombo combo({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo.box.setCurrentIndex(1);
    combo.spy->clear();

    // Appending leaves the selection alone, whereas prepending below selects the new entry and
    // sends it.
    combo.box.append(QStringLiteral("d"));
    EXPECT_EQ(combo.items(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("b"));
    // Duplicates and empty texts are refused, so the list stays at four entries.
    combo.box.append(QStringLiteral("a"));
    combo.box.append(QString());
    EXPECT_EQ(combo.items().size(), 4);

    combo.box.prepend(QStringLiteral("z"));
    EXPECT_EQ(combo.items().first(), QStringLiteral("z"));
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("z"));
    EXPECT_EQ(combo.spy->last().at(1), QVariant(QStringLiteral("z")));

    combo.box.remove(QStringLiteral("c"));
    EXPECT_EQ(combo.items(), QStringList({"z", "a", "b", "d"}));
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("z"));

    // "z" moves from index 0 to index 1, and the selection follows the text, not the position.
    combo.box.set({QStringLiteral("q"), QStringLiteral("z")});
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("z")) << "set without index keeps the current text";
    // An index beyond the end falls back to the first entry: 5 of three entries gives "k", while 2
    // gives "m".
    combo.box.set({QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("m")}, 5);
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("k"));
    combo.box.set({QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("m")}, 2);
    EXPECT_EQ(combo.box.currentText(), QStringLiteral("m"));
    // An empty list is ignored, even with an index, and the three entries stay. Emptying the box
    // takes clear.
    combo.box.set(QStringList(), 0);
    EXPECT_EQ(combo.items().size(), 3);
    combo.box.clear();
    EXPECT_TRUE(combo.items().isEmpty());

    // Without a string-list model the operations do nothing.
    ZrNodeMatrixComboBox plain(QStringLiteral("p"));
    plain.addItem(QStringLiteral("one"));
    plain.append(QStringLiteral("two"));
    // QComboBox's own clear would leave no items. The count of 1 shows that the class brings its
    // own, which leaves a foreign model untouched.
    plain.clear();
    EXPECT_EQ(plain.count(), 1);
}

TEST(ComboBox, PassiveBoxReportsItemChangesOnly)
{
    TextCombo combo({QStringLiteral("a"), QStringLiteral("b")});
    combo.box.setPassive(true);
    QSignalSpy changed(&combo.box, SIGNAL(itemChanged()));
    combo.box.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(combo.spy->count(), 0);
    // The preset itself sends nothing. The explicit send below delivers the pending value although
    // the box is passive.
    combo.box.preset(QVariant(QStringLiteral("gone")));
    EXPECT_EQ(combo.box.currentIndex(), -1);
    combo.box.sendMessage(true);
    ASSERT_EQ(combo.spy->count(), 1) << "the pending value at index -1 is a node message";
    EXPECT_EQ(combo.spy->at(0).at(1), QVariant(QStringLiteral("gone")));
}

TEST(ComboBox, EditableModeAndPopupWidth)
{
    QWidget window;
    auto* box = new ZrNodeMatrixComboBox(QStringLiteral("m"), &window);
    box->addItems({QStringLiteral("short"), QStringLiteral("a much longer entry"), QStringLiteral("mid")});
    window.show();
    QTest::qWaitForWindowExposed(&window);
    box->setEditable(true);
    EXPECT_TRUE(box->isEditable());
    EXPECT_NE(box->lineEdit(), nullptr);
    box->setEditable(false);
    EXPECT_FALSE(box->isEditable());
    box->showPopup();
    // The popup is sized for the longest entry plus 10 pixels, not for the current item, "short".
    EXPECT_EQ(box->view()->minimumWidth(),
              QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("a much longer entry")) + 10);
    box->hidePopup();
    EXPECT_EQ(box->objectName(), QStringLiteral("ZrNodeMatrixComboBox"));
    EXPECT_EQ(box->toolTip(), box->currentText());
}

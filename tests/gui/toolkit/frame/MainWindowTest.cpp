/*
 * Checks the main window's shortcut registry, the dispatch of key presses to registered actions,
 * and the saving of its geometry. Actions are registered under a category, then real key clicks
 * are sent to focused widgets and the triggers counted on the actions themselves. Refusals and
 * takeovers of a key sequence show up as Qt warnings, which the fixture collects through a message
 * handler. Each test gets a new window registered with the one shared application, so the old
 * window has to be gone before the next test begins.
 */
#include "gui/toolkit/IsolateWidget.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Qt takes a plain function as message handler, which can carry no state of its own, so the
// collected texts and the earlier handler live at namespace scope.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    // Each message is passed on, so warnings that a test expects still appear in its output.
    g_previous(type, context, message);
}

class HelpWindow : public KivoMainWindow
{
public:
    explicit HelpWindow(KivoApplication& app) : KivoMainWindow(app) {}
    int helps = 0;
    int writes = 0;
    // Only counts and does not call the base class, so F1 can be pressed repeatedly without the
    // window's own help action running.
    void showHelp() override { ++helps; }
    void writeSettings() override
    {
        ++writes;
        // The base call must stay: the geometry test reads back what it stores.
        KivoMainWindow::writeSettings();
    }
};

class MainWindowTest : public ::testing::Test
{
protected:
    // The order matters: settings are cleared before the window is built, so it cannot pick up old
    // values, and the warnings are cleared and the handler installed after that, so that only
    // messages from the test body are counted.
    void SetUp() override
    {
        toolkittest::clearSettings();
        window.reset(new HelpWindow(toolkittest::app()));
        g_warnings.clear();
        g_previous = qInstallMessageHandler(captureWarnings);
    }
    // The handler goes back first, so nothing said while the window is destroyed is collected.
    // Emptying the pointer here also matters for the next window: reset(new ...) builds the new
    // object before it deletes the old one, and two windows would exist at once.
    void TearDown() override
    {
        qInstallMessageHandler(g_previous);
        window.reset();
    }

    // The window is the parent and deletes the action, so tests keep plain pointers that are valid
    // only as long as the window. The action is neither registered nor added to the window yet;
    // each test chooses how that happens.
    QAction* action(const QString& text, const QList<QKeySequence>& keys)
    {
        QAction* a = new QAction(text, window.get());
        a->setShortcuts(keys);
        return a;
    }

    // An ASSERT in a helper leaves only the helper, and the calling test carries on after the
    // recorded failure. It also forces the return type to be void.
    void showActive(QWidget* w)
    {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QTest::qWait(20);
        // Sets Qt's own idea of the active window, in case the window system has not granted the
        // activation asked for above.
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::activeWindow(), w);
    }

    std::unique_ptr<HelpWindow> window;
};

// Other test programs share the X display and may take the focus at any time: the window that
// should be active is made active again right before each key.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(target->window());
    QTest::keyClick(target, key, modifiers);
}

int triggers(QAction* action)
{
    // The property does not exist before the first trigger; an invalid QVariant converts to 0, so
    // an action that never fired counts as 0.
    return action->property("count").toInt();
}

void countTriggers(QAction* action)
{
    // The count is kept on the action, so the lambda needs no variable of the test that could go
    // out of scope before the action.
    QObject::connect(action, &QAction::triggered,
                     [action]() { action->setProperty("count", action->property("count").toInt() + 1); });
}
} // namespace

TEST_F(MainWindowTest, RegistersWithTheApplicationAndUnregistersWhenGone)
{
    EXPECT_EQ(toolkittest::app().mainWindow(), window.get());
    EXPECT_EQ(window->getApplication(), &toolkittest::app());
    EXPECT_EQ(window->minimumSize(), QSize(800, 600));
    window.reset();
    EXPECT_EQ(toolkittest::app().mainWindow(), nullptr);
}

TEST_F(MainWindowTest, SecondRegistrationChangesNothing)
{
    QAction* a = action(QStringLiteral("Save"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    window->addShortcut(a, QStringLiteral("File"), false);
    // An action does not conflict with itself: the second call neither moves it to "Other" nor
    // warns, and the category stored in its data stays "File".
    window->addShortcut(a, QStringLiteral("Other"), true);
    const auto list = window->getShortcutList();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.value(QStringLiteral("File")), QList<QAction*>{a});
    EXPECT_EQ(a->data().toString(), QStringLiteral("File"));
    EXPECT_TRUE(g_warnings.isEmpty());
}

TEST_F(MainWindowTest, ConflictWithoutOverwriteIsRefusedWithAWarning)
{
    QAction* first = action(QStringLiteral("First"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    QAction* second = action(QStringLiteral("Second"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    window->addShortcut(first, QStringLiteral("A"), false);
    // Refusal covers the registry only. The category "B" is not even created, and both actions
    // keep their own sequence.
    window->addShortcut(second, QStringLiteral("B"), false);
    const auto list = window->getShortcutList();
    EXPECT_EQ(list.size(), 1);
    EXPECT_FALSE(list.contains(QStringLiteral("B")));
    ASSERT_EQ(g_warnings.size(), 1);
    // Native text differs between platforms, so the expected key name is computed, not written
    // out.
    const QString key = QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText);
    EXPECT_EQ(g_warnings.first(),
              QStringLiteral("Shortcut \"%1\" for action \"Second\" is already used by \"First\"").arg(key));
    EXPECT_EQ(first->shortcuts().size(), 1);
    EXPECT_EQ(second->shortcuts().size(), 1);
}

TEST_F(MainWindowTest, ConflictWithOverwriteTakesTheSequence)
{
    const QKeySequence s(QStringLiteral("Ctrl+S"));
    const QKeySequence t(QStringLiteral("Ctrl+T"));
    QAction* keeps = action(QStringLiteral("Keeps"), {s, t});
    QAction* loses = action(QStringLiteral("Loses"), {QKeySequence(QStringLiteral("Ctrl+U"))});
    window->addShortcut(keeps, QStringLiteral("A"), false);
    window->addShortcut(loses, QStringLiteral("A"), false);
    QAction* taker = action(QStringLiteral("Taker"), {s, QKeySequence(QStringLiteral("Ctrl+U"))});
    // Taker holds S and U. S is taken from Keeps, which still has T and stays registered; U is all
    // that Loses has, so that action is dropped.
    window->addShortcut(taker, QStringLiteral("B"), true);

    EXPECT_EQ(keeps->shortcuts(), QList<QKeySequence>{t});
    // The last registered action lost its only sequence: it left the registry but keeps its own list.
    EXPECT_EQ(loses->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+U"))});
    const auto list = window->getShortcutList();
    EXPECT_EQ(list.value(QStringLiteral("A")), QList<QAction*>{keeps});
    EXPECT_EQ(list.value(QStringLiteral("B")), QList<QAction*>{taker});
    // One warning for each sequence taken, in the order of Taker's list: S from Keeps, then U from
    // Loses.
    ASSERT_EQ(g_warnings.size(), 2);
    EXPECT_EQ(g_warnings.at(0), QStringLiteral("Shortcut \"%1\" for action \"Taker\" was already used by \"Keeps\" . "
                                               "Will overwrite \"Keeps\" with \"Taker\"")
                                    .arg(s.toString(QKeySequence::NativeText)));
    EXPECT_TRUE(g_warnings.at(1).contains(QLatin1String("was already used by \"Loses\"")));
}

TEST_F(MainWindowTest, ShortcutListOrderedByCategoryThenRegistration)
{
    QAction* z1 = action(QStringLiteral("z1"), {QKeySequence(QStringLiteral("Ctrl+1"))});
    QAction* a1 = action(QStringLiteral("a1"), {QKeySequence(QStringLiteral("Ctrl+2"))});
    QAction* z2 = action(QStringLiteral("z2"), {QKeySequence(QStringLiteral("Ctrl+3"))});
    window->addShortcut(z1, QStringLiteral("Zoom"), false);
    // addAction() does two things, registering the action like addShortcut() and adding it to the
    // window's own actions, which is checked below.
    window->addAction(a1, QStringLiteral("Alpha"), false);
    window->addShortcut(z2, QStringLiteral("Zoom"), false);
    // A null action is ignored, in adding as in removing, and leaves no empty entry in the list.
    window->addShortcut(nullptr, QStringLiteral("Zoom"), false);
    const auto list = window->getShortcutList();
    // Registered as z1, a1, z2, the list comes back as Alpha with a1, then Zoom with z1 and z2:
    // categories sort by name, actions within one keep their order.
    EXPECT_EQ(list.keys(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zoom")}));
    EXPECT_EQ(list.value(QStringLiteral("Zoom")), (QList<QAction*>{z1, z2}));
    EXPECT_TRUE(window->actions().contains(a1));

    window->removeShortcut(z1);
    window->removeShortcut(static_cast<QAction*>(nullptr));
    EXPECT_EQ(window->getShortcutList().value(QStringLiteral("Zoom")), QList<QAction*>{z2});
    // Leaving the registry does not strip the action of its sequences.
    EXPECT_EQ(z1->shortcuts().size(), 1);
}

TEST_F(MainWindowTest, RefusedActionIsStillAddedToTheWindow)
{
    QAction* first = action(QStringLiteral("First"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    QAction* second = action(QStringLiteral("Second"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    window->addAction(first, QStringLiteral("A"), false);
    // The conflict stops only the registration; the window still receives the action, so the two
    // lists can differ.
    window->addAction(second, QStringLiteral("A"), false);
    EXPECT_TRUE(window->actions().contains(second));
    EXPECT_EQ(window->getShortcutList().value(QStringLiteral("A")), QList<QAction*>{first});
}

TEST_F(MainWindowTest, DispatchFiresRegisteredActionsInTheMainWindow)
{
    QWidget* central = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(central);
    QPushButton* plain = new QPushButton(QStringLiteral("plain"));
    QLineEdit* edit = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QSpinBox* spin = new QSpinBox;
    layout->addWidget(plain);
    layout->addWidget(edit);
    layout->addWidget(combo);
    layout->addWidget(spin);
    window->setCentralWidget(central);

    const QKeySequence s(QStringLiteral("Ctrl+S"));
    QAction* save = action(QStringLiteral("Save"), {s});
    QAction* other = action(QStringLiteral("Other"), {QKeySequence(QStringLiteral("Ctrl+O")), s});
    QAction* disabled = action(QStringLiteral("Disabled"), {QKeySequence(QStringLiteral("Ctrl+D"))});
    disabled->setEnabled(false);
    for (QAction* a : {save, other, disabled})
        countTriggers(a);
    // Registered but not added to any widget, so Qt's own shortcut handling does not know the
    // action, and a trigger can come only from the window's dispatch.
    window->addShortcut(save, QStringLiteral("File"), false);
    window->addShortcut(disabled, QStringLiteral("File"), false);
    // The same sequence on a second action only gets in with overwrite; register its other key.
    window->addShortcut(other, QStringLiteral("File"), false);
    showActive(window.get());

    plain->setFocus();
    press(plain, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(triggers(save), 1);
    press(plain, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(triggers(disabled), 0);

    // In a text field, combo box or spin box the registered key must not fire, so the count stays
    // at 1 from the plain button. F1 still works there: one press in each of three editors makes
    // helps 3.
    for (QWidget* editor : std::initializer_list<QWidget*>{edit, combo, spin})
    {
        editor->setFocus();
        press(editor, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(triggers(save), 1) << editor->metaObject()->className();
        press(editor, Qt::Key_F1);
    }
    EXPECT_EQ(window->helps, 3);

    // F12 switches full screen even while an editor has the focus.
    edit->setFocus();
    EXPECT_FALSE(window->isFullScreen());
    press(edit, Qt::Key_F12);
    EXPECT_TRUE(window->isFullScreen());
    press(edit, Qt::Key_F12);
    EXPECT_FALSE(window->isFullScreen());
}

TEST_F(MainWindowTest, ActionsAddedToTheWindowFireOnceThroughQtShortcuts)
{
    QPushButton* plain = new QPushButton(QStringLiteral("plain"));
    window->setCentralWidget(plain);
    QAction* save = action(QStringLiteral("Save"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    countTriggers(save);
    // The action is now known both to Qt's shortcut handling and to the registry. A count of 1
    // shows that a single press does not run it through both ways.
    window->addAction(save, QStringLiteral("File"), false);
    showActive(window.get());
    plain->setFocus();
    press(plain, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(triggers(save), 1);
}

TEST_F(MainWindowTest, NoDispatchWhileADialogIsActiveButInADetachedWidget)
{
    QAction* save = action(QStringLiteral("Save"), {QKeySequence(QStringLiteral("Ctrl+S"))});
    countTriggers(save);
    window->addShortcut(save, QStringLiteral("File"), false);
    window->setCentralWidget(new QPushButton(QStringLiteral("plain")));
    showActive(window.get());

    QDialog dialog;
    QPushButton* inDialog = new QPushButton(QStringLiteral("in dialog"), &dialog);
    showActive(&dialog);
    inDialog->setFocus();
    // With a dialog active, the main window's registered keys are off, even though the focus is on
    // a plain button as in the other tests.
    press(inDialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(triggers(save), 0);
    dialog.hide();

    // A detached widget is a top-level window too, but counts as part of the main window for
    // shortcuts, so the same press now fires.
    Kivo::Application::IsolateWidget detached;
    QPushButton* inDetached = new QPushButton(QStringLiteral("in detached"), &detached);
    showActive(&detached);
    inDetached->setFocus();
    press(inDetached, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(triggers(save), 1);
    detached.hide();
}

TEST_F(MainWindowTest, RegistrationFromInsideADispatchedActionTakesEffect)
{
    QPushButton* plain = new QPushButton(QStringLiteral("plain"));
    window->setCentralWidget(plain);
    QAction* opener = action(QStringLiteral("Opener"), {QKeySequence(QStringLiteral("Ctrl+N"))});
    QAction* late = action(QStringLiteral("Late"), {QKeySequence(QStringLiteral("Ctrl+L"))});
    countTriggers(late);
    HelpWindow* w = window.get();
    // This runs while the window is still handling Ctrl+N, so the registry changes in the middle
    // of a dispatch. The dispatch must survive that, and the new entry must work from the next key
    // press.
    QObject::connect(opener, &QAction::triggered, [w, late]() { w->addShortcut(late, QStringLiteral("Late"), false); });
    window->addShortcut(opener, QStringLiteral("File"), false);
    showActive(window.get());
    plain->setFocus();
    press(plain, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->getShortcutList().value(QStringLiteral("Late")), QList<QAction*>{late});
    press(plain, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(triggers(late), 1);
}

TEST_F(MainWindowTest, ButtonShortcutMakesTheButtonClick)
{
    QWidget* central = new QWidget;
    KivoPushButton* button = new KivoPushButton(central);
    ASSERT_FALSE(button->create(KivoPushButton::Bt30x30, QString(), 0, 0).isError());
    button->setText(QStringLiteral("Zoom"));
    // The button is not inside the main window yet, as its parent becomes the central widget only
    // below. Its action must still turn up in the window's list.
    button->setShortcut(QKeySequence(Qt::Key_Z), QStringLiteral("Viewer"), false);
    int clicks = 0;
    QObject::connect(button, &KivoPushButton::clicked, [&clicks]() { ++clicks; });
    window->setCentralWidget(central);
    EXPECT_EQ(window->getShortcutList().value(QStringLiteral("Viewer")), QList<QAction*>{button->getAction()});
    showActive(window.get());
    central->setFocus();
    // The key goes to the parent widget and not to the button, so the click can come only through
    // the registered action.
    press(central, Qt::Key_Z);
    EXPECT_EQ(clicks, 1);

    // Deleting the button must take its action out of the registry, or the window would keep a
    // dangling pointer.
    delete button;
    EXPECT_TRUE(window->getShortcutList().isEmpty());
}

TEST_F(MainWindowTest, GeometryWrittenOnCloseAndRestoredOnNextStart)
{
    // Larger than the 800 by 600 minimum in both directions, so the size is not raised and can be
    // compared exactly.
    window->setGeometry(120, 90, 900, 650);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Taken while the window is still visible, as the state that close() has to store.
    const QByteArray expected = window->saveGeometry();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->writes, 1);
    EXPECT_FALSE(window->isVisible());
    {
        QSettings settings;
        settings.sync();
        EXPECT_EQ(settings.value(QStringLiteral("window geometry")).toByteArray(), expected);
    }
    // The stored value was checked above while the first window still existed, so it came from
    // close() and not from the destructor.
    window.reset(new HelpWindow(toolkittest::app()));
    window->readSettings();
    EXPECT_EQ(window->geometry().size(), QSize(900, 650));
    EXPECT_EQ(window->saveGeometry(), expected);
}

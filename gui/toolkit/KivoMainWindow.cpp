/*
 * Runs the main window and dispatches keyboard shortcuts for it. Actions are entered in
 * m_registry, where addShortcut checks for keys already taken; an event filter on the whole
 * application then compares key presses and shortcut events with the registered actions and
 * triggers those that match. m_registryLock covers registration and dispatch, and m_dispatching
 * tells addShortcut that the lock is already held. The window's geometry is saved on close and
 * read back by readSettings.
 */
#include "gui/toolkit/KivoMainWindow.h"

#include "gui/toolkit/IsolateWidget.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QShortcutEvent>
#include <QTextEdit>

// A widget on which this dynamic property is true counts as an editor in focusBelongsToEditor, so
// registered shortcuts are not dispatched while it has the focus.
const char* const KivoMainWindow::keepsTypedKeysProperty = "kivoKeepsTypedKeys";

KivoMainWindow::KivoMainWindow(KivoApplication& application)
    : QMainWindow(nullptr), m_application(application), m_dispatching(false)
{
    setMinimumSize(800, 600);
    m_application.setMainWindow(this);
    m_application.installEventFilter(this);
}

KivoMainWindow::~KivoMainWindow()
{
    // No open-file request may be posted to a window that is gone.
    if (m_application.mainWindow() == this)
        m_application.setMainWindow(nullptr);
    m_application.removeEventFilter(this);
}

QFont KivoMainWindow::getTitleFontCopy() const
{
    return m_application.getTitleFontCopy();
}

QFont KivoMainWindow::getPixelFontCopy() const
{
    return m_application.getPixelFontCopy();
}

void KivoMainWindow::reApplyStyle()
{
    m_application.applyStyle();
}

void KivoMainWindow::showHelp() {}

void KivoMainWindow::readSettings()
{
    QSettings settings;
    // With nothing stored yet the byte array is empty and restoreGeometry leaves the window as it
    // is.
    restoreGeometry(settings.value(QStringLiteral("window geometry")).toByteArray());
}

void KivoMainWindow::writeSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("window geometry"), saveGeometry());
}

void KivoMainWindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    QWidget::closeEvent(event);
}

void KivoMainWindow::addShortcut(QAction* action, const QString& category, bool overwrite)
{
    // An action triggered from eventFilter may register another one. The filter still holds the
    // lock then, so taking it here would block for ever.
    if (m_dispatching)
    {
        registerAction(action, category, overwrite);
        return;
    }
    QMutexLocker lock(&m_registryLock);
    registerAction(action, category, overwrite);
}

void KivoMainWindow::registerAction(QAction* action, const QString& category, bool overwrite)
{
    if (!action)
        return;
    // Iterates over a copy, because an action that loses its last key is removed from m_registry
    // in the loop.
    const QList<QAction*> registered = m_registry;
    for (QAction* old : registered)
    {
        if (old == action)
            return;
        const QList<QKeySequence> newList = action->shortcuts();
        QList<QKeySequence> oldList = old->shortcuts();
        bool changed = false;
        for (const QKeySequence& n : newList)
        {
            for (int i = 0; i < oldList.size();)
            {
                if (oldList.at(i) != n)
                {
                    ++i;
                    continue;
                }
                const QString key = n.toString(QKeySequence::NativeText);
                // Without overwrite the first shared key ends the call and the new action is not
                // registered at all.
                if (!overwrite)
                {
                    qWarning() << "Shortcut" << key << "for action" << action->text() << "is already used by"
                               << old->text();
                    return;
                }
                qWarning() << "Shortcut" << key << "for action" << action->text() << "was already used by"
                           << old->text() << ". Will overwrite" << old->text() << "with" << action->text();
                // The index stays, as the next key moves into this place. An old action with
                // Ctrl+S and F5 that meets a new Ctrl+S keeps F5 and its entry; with Ctrl+S alone
                // it leaves the registry.
                oldList.removeAt(i);
                changed = true;
            }
        }
        if (changed)
        {
            if (oldList.isEmpty())
                m_registry.removeOne(old);
            else
                old->setShortcuts(oldList);
        }
    }
    // Replaces the action's own data; getShortcutList reads the category back from here.
    action->setData(QVariant(category));
    m_registry.append(action);
}

void KivoMainWindow::addShortcut(KivoPushButton* button)
{
    if (button)
        addShortcut(button->getAction(), QString(), false);
}

void KivoMainWindow::addAction(QAction* action, const QString& category, bool overwrite)
{
    addShortcut(action, category, overwrite);
    QWidget::addAction(action);
}

void KivoMainWindow::removeShortcut(QAction* action)
{
    // Takes no lock, so a triggered action may call it; the dispatch loop notices the removal with
    // contains.
    if (action)
        m_registry.removeOne(action);
}

void KivoMainWindow::removeShortcut(KivoPushButton* button)
{
    if (button)
        removeShortcut(button->getAction());
}

QMap<QString, QList<QAction*>> KivoMainWindow::getShortcutList() const
{
    QMap<QString, QList<QAction*>> map;
    for (QAction* action : m_registry)
        map[action->data().toString()].append(action);
    return map;
}

bool KivoMainWindow::focusBelongsToEditor() const
{
    QWidget* focus = focusWidget();
    if (!focus)
        return false;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QComboBox*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
        focus->property(keepsTypedKeysProperty).toBool())
        return true;
    if (QGraphicsView* view = qobject_cast<QGraphicsView*>(focus))
    {
        QGraphicsScene* scene = view->scene();
        if (scene && scene->focusItem() && scene->focusItem()->isWidget())
            return true;
    }
    return false;
}

bool KivoMainWindow::eventFilter(QObject* obj, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Shortcut)
        return QMainWindow::eventFilter(obj, event);

    QKeySequence sequence;
    if (type == QEvent::Shortcut)
    {
        sequence = static_cast<QShortcutEvent*>(event)->key();
    }
    else
    {
        const QKeyEvent* key = static_cast<QKeyEvent*>(event);
        // Drops the keypad flag so that a digit from the keypad matches the same digit in a
        // shortcut.
        sequence = QKeySequence(key->key() | int(key->modifiers() & ~Qt::KeypadModifier));
    }
    if (sequence.isEmpty())
        return QMainWindow::eventFilter(obj, event);

    // F1 and F12 are tested before the focus, so they work in a text field too.
    if (sequence == QKeySequence(Qt::Key_F1))
    {
        showHelp();
        return true;
    }
    if (sequence == QKeySequence(Qt::Key_F12))
    {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
        return true;
    }

    // A triggered action may run a dialog whose key presses come back here while the lock is held.
    // Waiting would hang the thread, so such a key goes its normal way.
    if (!m_registryLock.tryLock())
        return QMainWindow::eventFilter(obj, event);

    bool handled = false;
    QWidget* active = QApplication::activeWindow();
    // Keys in other active windows, such as dialogs, are left to them.
    const bool dispatch = !focusBelongsToEditor() && active &&
                          (active == this || qobject_cast<Kivo::Application::IsolateWidget*>(active));
    if (dispatch)
    {
        // Triggered actions may delete buttons (and so actions) of the registry.
        QList<QPointer<QAction>> snapshot;
        for (QAction* action : m_registry)
            snapshot.append(action);
        m_dispatching = true;
        for (const QPointer<QAction>& action : snapshot)
        {
            // The pointer is null if an earlier action deleted this one; contains leaves out one
            // that was only unregistered.
            if (!action || !m_registry.contains(action))
                continue;
            const QList<QKeySequence> keys = action->shortcuts();
            for (const QKeySequence& key : keys)
            {
                if (!action || !action->isEnabled())
                    break;
                if (key == sequence)
                {
                    action->activate(QAction::Trigger);
                    handled = true;
                    // Leaves only the key loop; a later action with the same key is triggered as
                    // well.
                    break;
                }
            }
        }
        m_dispatching = false;
    }
    m_registryLock.unlock();
    if (handled)
    {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(obj, event);
}

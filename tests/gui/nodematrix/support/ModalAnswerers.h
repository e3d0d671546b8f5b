#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_MODALANSWERERS_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_MODALANSWERERS_H

// Answers to the modal dialogs and popup menus of the node-matrix editor, given from a timer while
// the dialog's or menu's own event loop runs.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace nmanswer
{
// Answers modal dialogs: the handler gets the first chance, everything else is accepted; records
// the object names and the texts of the labels of every dialog it answered.
class Answerer
{
public:
    explicit Answerer(std::function<bool(QDialog*)> handler = {}) : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    QStringList objectNames;
    QStringList texts;

private:
    void poll()
    {
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
        {
            // A dialog shown before its exec() runs its loop without becoming modal.
            dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                QDialog* candidate = qobject_cast<QDialog*>(widget);
                if (candidate && candidate->isVisible())
                    dialog = candidate;
            }
        }
        if (!dialog)
            return;
        objectNames << dialog->objectName();
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        texts << labels.join("\n");
        if (m_handler && m_handler(dialog))
            return;
        dialog->accept();
    }
    std::function<bool(QDialog*)> m_handler;
    QTimer m_timer;
};

// Reads the entries of the next popup menus and chooses in each the entry of the given text as a
// user does (none: closes the menu). The editor's titled menus show the title as a first, disabled
// entry. Title, entries and check states are those of the first menu.
class MenuAnswerer
{
public:
    explicit MenuAnswerer(const QString& choice) : MenuAnswerer(QStringList{choice}) {}
    explicit MenuAnswerer(const QStringList& choices) : m_choices(choices)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    QString title;
    QStringList entries;
    QList<bool> checked;
    // The entries of every menu answered.
    QList<QStringList> menuEntries;
    int menus = 0;

private:
    void poll()
    {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == m_last || menus >= m_choices.size())
            return;
        m_last = menu;
        const QString choice = m_choices.value(menus);
        QAction* chosen = nullptr;
        QStringList texts;
        for (QAction* action : menu->actions())
        {
            if (action->isSeparator())
                continue;
            if (!action->isEnabled())
            {
                if (menus == 0)
                    title = action->text();
                continue;
            }
            texts << action->text();
            if (menus == 0)
                checked << action->isChecked();
            if (action->text() == choice)
                chosen = action;
        }
        if (menus == 0)
            entries = texts;
        menuEntries << texts;
        ++menus;
        if (!chosen)
        {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QStringList m_choices;
    QPointer<QMenu> m_last;
    QTimer m_timer;
};
} // namespace nmanswer

#endif

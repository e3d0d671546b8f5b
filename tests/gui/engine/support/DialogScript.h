#ifndef TESTS_GUI_ENGINE_SUPPORT_DIALOGSCRIPT_H
#define TESTS_GUI_ENGINE_SUPPORT_DIALOGSCRIPT_H

// Answers the modal dialogs that open while it lives, one step per dialog in the order they
// appear; each step gets the dialog and answers it. Records what every dialog showed.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace paneltest
{
class DialogScript
{
public:
    using Step = std::function<void(QDialog&)>;

    explicit DialogScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

    static Step accept()
    {
        return [](QDialog& dialog) { dialog.accept(); };
    }
    static Step reject()
    {
        return [](QDialog& dialog) { dialog.reject(); };
    }

    bool done() const { return m_steps.empty(); }
    // Class name and object name of each dialog answered.
    std::vector<QString> classes;
    // The texts of each dialog's labels, joined with line breaks.
    std::vector<QString> texts;

private:
    void poll()
    {
        if (m_steps.empty())
            return;
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
        {
            // A dialog shown before its exec() runs its loop without becoming modal.
            dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                QDialog* candidate = qobject_cast<QDialog*>(widget);
                if (candidate && candidate->isVisible() && candidate != m_last)
                    dialog = candidate;
            }
        }
        if (!dialog || dialog == m_last)
            return;
        m_last = dialog;
        classes.push_back(QString::fromLatin1(dialog->metaObject()->className()) + "|" + dialog->objectName());
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        texts.push_back(labels.join("\n"));
        Step step = m_steps.front();
        m_steps.pop_front();
        step(*dialog);
    }

    std::deque<Step> m_steps;
    QPointer<QDialog> m_last;
    QTimer m_timer;
};
} // namespace paneltest

#endif

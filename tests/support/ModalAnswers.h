#ifndef TESTS_SUPPORT_MODALANSWERS_H
#define TESTS_SUPPORT_MODALANSWERS_H

// Answers to the modal dialogs, boxes and popup menus a test opens, given from a timer while their
// own event loop runs. An answerer belongs to the scope that made it: once destroyed it never
// answers (or reaches into) a later test, so its action may use the test's locals declared before
// it, even when the exec() it waits for returns early or an ASSERT leaves the test first.

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace testsupport
{
class ModalAnswers : public QObject
{
public:
    // What is answered: the active modal widget (dialogs, boxes), or the active popup (a menu's
    // exec()).
    enum Watch
    {
        Modals,
        Popups
    };

    // Runs `action` on each widget that shows up, one after the other, until it returns false
    // (polled every 20 ms). A widget is answered once while it stays shown.
    explicit ModalAnswers(std::function<bool(QWidget*)> action, Watch watch = Modals)
        : m_action(std::move(action)), m_watch(watch)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // How many widgets the action has been run on.
    int answered() const { return m_answered; }

private:
    static constexpr const char* AnsweredMark = "testsupportAnswered";

    void poll()
    {
        if (m_done)
        {
            m_timer.stop();
            return;
        }
        QWidget* widget = m_watch == Popups ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!widget || !widget->isVisible() || widget->property(AnsweredMark).toBool())
            return;
        widget->setProperty(AnsweredMark, true);
        QPointer<QWidget> guard(widget);
        // Outside the timer's slot, so that the action may open a nested event loop (whose boxes
        // are answered too); dropped with the timer when the answerer goes first.
        QTimer::singleShot(0, &m_timer,
                           [this, guard]()
                           {
                               if (!guard || m_done)
                                   return;
                               ++m_answered;
                               const bool more = m_action(guard);
                               // Closed by the answer: shown again (a dialog run twice), it asks anew.
                               if (guard && !guard->isVisible())
                                   guard->setProperty(AnsweredMark, QVariant());
                               if (!more)
                                   m_done = true;
                           });
    }

    std::function<bool(QWidget*)> m_action;
    Watch m_watch;
    int m_answered = 0;
    bool m_done = false;
    QTimer m_timer;
};

// Keep the result for as long as the dialogs or boxes may show up.
[[nodiscard]] inline std::unique_ptr<ModalAnswers> answerModals(std::function<bool(QWidget*)> action)
{
    return std::make_unique<ModalAnswers>(std::move(action));
}

// The same for popup menus run with exec().
[[nodiscard]] inline std::unique_ptr<ModalAnswers> answerPopups(std::function<bool(QWidget*)> action)
{
    return std::make_unique<ModalAnswers>(std::move(action), ModalAnswers::Popups);
}

// Runs `action` on the first modal widget that shows up while the result lives.
[[nodiscard]] inline std::unique_ptr<ModalAnswers> whenModalShows(std::function<void(QWidget*)> action)
{
    return answerModals(
        [action](QWidget* modal)
        {
            action(modal);
            return false;
        });
}

// Runs `action` on the first popup menu that shows up while the result lives.
[[nodiscard]] inline std::unique_ptr<ModalAnswers> whenPopupShows(std::function<void(QWidget*)> action)
{
    return answerPopups(
        [action](QWidget* popup)
        {
            action(popup);
            return false;
        });
}
} // namespace testsupport

#endif

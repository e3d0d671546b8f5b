#ifndef TESTS_GUI_APP_SUPPORT_WINDOWATWORK_H
#define TESTS_GUI_APP_SUPPORT_WINDOWATWORK_H

// The real main window on a first-start database in a scratch home, created and shown for each
// test; modal dialogs and boxes answered from a timer; KIVORAW sequences written to disk.

#include "gui/app/ZrApplicationWindow.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/gui/app/support/AppTestApp.h"
#include "tests/gui/app/support/KivoSequence.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSplashScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace windowtest
{
inline std::unique_ptr<Zr::ZrApplicationWindow>& windowHolder()
{
    static std::unique_ptr<Zr::ZrApplicationWindow> window;
    return window;
}

// The window of the running test.
inline Zr::ZrApplicationWindow& window()
{
    return *windowHolder();
}

// Each test gets a freshly created and shown main window on the program's database.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        QSplashScreen splash;
        windowHolder().reset(new Zr::ZrApplicationWindow(*apptest::appHolder()));
        const ErrorValue created = windowHolder()->create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        windowHolder()->show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windowHolder().get()));
        QApplication::processEvents();
    }
    void TearDown() override { windowHolder().reset(); }
};

// What a KivoMessageBox showed.
struct Box
{
    QString title;
    QString text;
    QString detail;
};

inline Box describe(KivoMessageBox* box)
{
    return Box{box->title(), box->textLabel() ? box->textLabel()->text() : QString(),
               box->detailLabel() ? box->detailLabel()->text() : QString()};
}

// A modal widget as a failure message names it: its class, its title and what a box says.
inline std::string describeModal(QWidget* modal)
{
    if (!modal)
        return "no modal widget";
    // The toolkit's dialogs show their title in a frame of their own.
    auto* framed = qobject_cast<KivoGroupDialog*>(modal);
    QString text = QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" '") +
                   (framed ? framed->title() : modal->windowTitle()) + QLatin1Char('\'');
    if (auto* box = qobject_cast<KivoMessageBox*>(modal))
    {
        const Box seen = describe(box);
        text += QStringLiteral(" saying '%1' / '%2'").arg(seen.text, seen.detail);
    }
    else if (auto* question = qobject_cast<QMessageBox*>(modal))
        text += QStringLiteral(" saying '%1'").arg(question->text());
    return text.toStdString();
}

// Ends the modal's own event loop: a dialog is rejected, any other widget closed.
inline void closeModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else if (modal)
        modal->close();
}

// The modal as the kind of dialog a handler answers. Any other modal is closed, so that the exec()
// waiting for it returns, and the test fails naming what came instead; the result is then null.
template <class Dialog>
Dialog* expectModal(QWidget* modal, const char* expected)
{
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (!dialog)
    {
        ADD_FAILURE() << "expected " << expected << ", got " << describeModal(modal) << " (closed)";
        closeModal(modal);
    }
    return dialog;
}

// Answers modal dialogs from a timer, in the order they come: each new modal widget is handed to
// the next handler of the queue. A handler that leaves its modal open (a failed ASSERT, a kind of
// dialog it did not expect) fails the test and the modal is closed, so the test goes on to its
// end instead of waiting for it. Modal widgets beyond the queue are KivoMessageBoxes recorded in
// boxes and closed, or other widgets that are closed, counted as unexpected and fail the test.
class ModalScript
{
public:
    using Handler = std::function<void(QWidget*)>;

    ModalScript() : m_timer(new QTimer), m_nestedTimer(new QTimer)
    {
        QObject::connect(m_timer.get(), &QTimer::timeout, [this]() { poll(); });
        // A timer does not fire again while its own slot runs: a modal that an answer opens in
        // turn is taken by a second one.
        QObject::connect(m_nestedTimer.get(), &QTimer::timeout, [this]() { poll(); });
        m_timer->start(10);
    }
    ~ModalScript()
    {
        m_timer->stop();
        m_nestedTimer->stop();
    }

    ModalScript& then(Handler handler)
    {
        m_handlers.push_back(std::move(handler));
        return *this;
    }

    // Handlers not used yet.
    size_t pending() const { return m_handlers.size(); }

    QList<Box> boxes;
    QStringList unexpected;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last)
            return;
        m_last = modal;
        answer(modal);
    }

    void answer(QPointer<QWidget> modal)
    {
        if (!modal || !modal->isVisible())
            return;
        if (!m_handlers.empty())
        {
            Handler handler = std::move(m_handlers.front());
            m_handlers.pop_front();
            const std::string was = describeModal(modal);
            const bool nested = m_nestedTimer->isActive();
            m_nestedTimer->start(10);
            handler(modal);
            if (!nested)
                m_nestedTimer->stop();
            if (modal && modal->isVisible())
            {
                ADD_FAILURE() << "the answer to " << was << " left it open (closed now)";
                closeModal(modal);
            }
            // A dialog that is run again is a new modal for the next handler.
            if (!modal || !modal->isVisible())
                m_last = nullptr;
            return;
        }
        if (auto* box = qobject_cast<KivoMessageBox*>(modal.data()))
        {
            boxes << describe(box);
            box->reject();
            return;
        }
        unexpected << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(':') + modal->windowTitle();
        ADD_FAILURE() << "no answer was planned for " << describeModal(modal) << " (closed)";
        closeModal(modal);
    }

    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QTimer> m_nestedTimer;
    QPointer<QWidget> m_last;
    std::deque<Handler> m_handlers;
};

// Makes the window (a dialog too) the active one, as it is for a person typing into it: keys typed
// while another window is active go to that one's shortcuts. Without a window manager a window
// just shown may not get the input focus, and other programs on the display may take it
// meanwhile: it is asked for again.
inline bool activateForTyping(QWidget& window)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 2000))
            return true;
    }
    return false;
}

// Types the text over the field's text as a colourist does, the window active, and leaves the edit
// open; an empty text deletes the field's text.
inline void typeOverField(QWidget& window, QLineEdit* field, const QString& text)
{
    EXPECT_TRUE(activateForTyping(window));
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 10000));
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Types the text into the field and finishes it with Return: the value is sent and the field keeps
// the keyboard focus.
inline void typeIntoField(QWidget& window, QLineEdit* field, const QString& text)
{
    typeOverField(window, field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace windowtest

#endif

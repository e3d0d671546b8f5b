/*
 * Lets the user pick a screen for a widget by holding a key. An event filter on the application
 * sees the shortcut's press and starts a 500 ms timer, whose timeout opens one chooser window per
 * screen. The release asks each chooser whether the mouse is on it, deletes them all and stores
 * the index in QSettings under the widget's class name. While the widget is full screen, moveEvent
 * uses that index to hold it on the chosen screen.
 */
#include "gui/toolkit/IsolateWidget.h"

#include "gui/toolkit/KivoApplication.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

namespace Kivo
{
namespace Application
{
namespace
{
const char* const SettingsGroup = "Screen Configurations";
}

IsolateWidget::IsolateWidget(QWidget* parent)
    : QWidget(parent), m_fullscreenAction(this), m_windowAction(this), m_screen(0), m_chooserTimer(this),
      m_screenLoaded(false)
{
    // Sitting on the application object, the filter sees keys whichever widget has the focus.
    // Without a KivoApplication none is installed.
    if (KivoApplication* app = KivoApplication::get())
        app->installEventFilter(this);
    m_chooserTimer.setSingleShot(true);
    m_chooserTimer.setInterval(500);
    connect(&m_chooserTimer, &QTimer::timeout, this, &IsolateWidget::chooseScreen);
    // The class name of the most-derived class is known only once construction is over.
    QMetaObject::invokeMethod(
        this, [this]() { loadScreen(); }, Qt::QueuedConnection);
}

IsolateWidget::~IsolateWidget()
{
    // The choosers are windows without a parent, so those still open have to be deleted here.
    qDeleteAll(m_choosers);
    m_choosers.clear();
}

// Reads the stored index once per object: the queued call from the constructor and the first
// method that needs the index both come here, and the later one returns at once. A missing or
// non-numeric entry gives 0.
void IsolateWidget::loadScreen()
{
    if (m_screenLoaded)
        return;
    m_screenLoaded = true;
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(SettingsGroup));
    m_screen = settings.value(QString::fromLatin1(metaObject()->className()), QStringLiteral("0")).toInt();
}

void IsolateWidget::storeScreen()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(SettingsGroup));
    // metaObject() is virtual, so each subclass with Q_OBJECT has its own key, shared by its
    // objects.
    settings.setValue(QString::fromLatin1(metaObject()->className()), m_screen);
}

int IsolateWidget::screenNumber()
{
    // The queued load may not have run yet when a caller asks.
    loadScreen();
    return m_screen;
}

void IsolateWidget::setToggleFullscreenShortcut(const QKeySequence& sequence, const QString&, const QString& text)
{
    m_fullscreenAction.setShortcut(sequence);
    m_fullscreenAction.setText(text);
    // Connects once; later calls change just the key and the text, so one trigger never runs the
    // slot twice.
    if (!m_fullscreenConnection)
        m_fullscreenConnection =
            connect(&m_fullscreenAction, &QAction::triggered, this, &IsolateWidget::toggleFullscreen);
}

void IsolateWidget::setToggleWindowShortcut(const QKeySequence&, const QString&, const QString&) {}

void IsolateWidget::enableFullscreen(bool) {}

void IsolateWidget::toggleFullscreen()
{
    (void)isFullScreen();
}

void IsolateWidget::enableWindow(bool) {}

void IsolateWidget::toggleWindow() {}

void IsolateWidget::chooseScreen()
{
    m_chooserTimer.stop();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With a single screen there is nothing to choose, and the release then finds an empty list.
    if (screens.size() < 2)
        return;
    for (int i = 0; i < screens.size(); ++i)
        m_choosers.append(new ScreenChooseWidget(i, screens.at(i)->geometry()));
}

bool IsolateWidget::eventFilter(QObject* obj, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(obj, event);

    QKeyEvent* key = static_cast<QKeyEvent*>(event);
    // Dropping the keypad flag lets a numeric pad key match the same key elsewhere; the other
    // modifiers must match exactly.
    const QKeySequence sequence(key->key() | int(key->modifiers() & ~Qt::KeypadModifier));
    const QKeySequence shortcut = m_fullscreenAction.shortcut();

    if (isFullScreen())
    {
        // In full screen the release of the shortcut or of Escape is swallowed, while the press
        // still goes on to its receiver.
        if ((sequence == shortcut || sequence == QKeySequence(Qt::Key_Escape)) && type == QEvent::KeyRelease)
        {
            event->accept();
            return true;
        }
        return QObject::eventFilter(obj, event);
    }

    // Auto-repeat events must not get in: each repeated press would restart the timer, and the
    // choosers would not open while the key is held.
    if (!shortcut.isEmpty() && sequence == shortcut && !key->isAutoRepeat())
    {
        loadScreen();
        if (type == QEvent::KeyPress)
        {
            m_chooserTimer.start();
        }
        else
        {
            // A release within the 500 ms cancels the choosers; the list is empty and the
            // unchanged index is stored again.
            m_chooserTimer.stop();
            while (!m_choosers.isEmpty())
            {
                ScreenChooseWidget* chooser = m_choosers.takeFirst();
                // If no chooser has the mouse, m_screen keeps its former value.
                if (chooser->highlighted())
                    m_screen = chooser->screen();
                delete chooser;
            }
            storeScreen();
        }
        event->accept();
        return true;
    }
    return QObject::eventFilter(obj, event);
}

void IsolateWidget::moveEvent(QMoveEvent* event)
{
    if (isFullScreen())
    {
        loadScreen();
        // The stored index may exceed the screens now connected, such as 1 with a single screen;
        // the widget then stays where it was moved.
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (m_screen >= 0 && m_screen < screens.size())
            setGeometry(screens.at(m_screen)->geometry());
        return;
    }
    QWidget::moveEvent(event);
}

void IsolateWidget::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps the widget open, and close() returns false.
    event->ignore();
}

ScreenChooseWidget::ScreenChooseWidget(int screen, const QRect& geometry)
    : QWidget(nullptr), m_screen(screen), m_geometry(geometry), m_highlighted(false), m_frame(new QFrame(this))
{
    setStyleSheet(QStringLiteral("background-color: rgb(40, 40, 42);"));
    setGeometry(geometry);
    showFullScreen();

    QVBoxLayout* vertical = new QVBoxLayout(this);
    QHBoxLayout* horizontal = new QHBoxLayout;
    vertical->addStretch(0);
    vertical->addLayout(horizontal);
    vertical->addStretch(0);
    QLabel* label = new QLabel(labelText(), this);
    label->setObjectName(QStringLiteral("ScreenChooseLabel"));
    label->setStyleSheet(QStringLiteral("font-size: 16px; font-style: bold; color: rgb(220, 220, 250);"));
    horizontal->addStretch(0);
    horizontal->addWidget(label);
    horizontal->addStretch(0);

    m_frame->setStyleSheet(QStringLiteral("border: 1px solid rgb(187, 193, 255);"));
    const int line = m_frame->lineWidth();
    m_frame->setGeometry(frameGeometry().adjusted(line, line, -line, -line));
}

QString ScreenChooseWidget::labelText() const
{
    // Screen 0 at 1920 by 1080 reads "Screen 0 (1920 x 1080)".
    return QStringLiteral("Screen %1 (%2 x %3)").arg(m_screen).arg(m_geometry.width()).arg(m_geometry.height());
}

void ScreenChooseWidget::enterEvent(QEvent* event)
{
    // IsolateWidget::eventFilter reads this flag at the key release to find the chosen screen.
    m_highlighted = true;
    setStyleSheet(QStringLiteral("background-color: rgb(80, 80, 82);"));
    m_frame->setStyleSheet(QStringLiteral("border: 1px solid rgb(187, 193, 255);"));
    QWidget::enterEvent(event);
}

void ScreenChooseWidget::leaveEvent(QEvent* event)
{
    m_highlighted = false;
    setStyleSheet(QStringLiteral("background-color: rgb(40, 40, 42);"));
    m_frame->setStyleSheet(QStringLiteral("border: 1px solid rgb(127, 133, 195);"));
    QWidget::leaveEvent(event);
}
} // namespace Application
} // namespace Kivo

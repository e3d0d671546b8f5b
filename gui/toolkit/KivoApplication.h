#ifndef GUI_TOOLKIT_KIVOAPPLICATION_H
#define GUI_TOOLKIT_KIVOAPPLICATION_H

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QString>

#include <memory>

class KivoMainWindow;
class QLocalServer;
class QLockFile;
class QWidget;

// Posted to the main window for each file the system asks the program to open.
class StartupEvent : public QEvent
{
public:
    static const QEvent::Type StartupEventType = static_cast<QEvent::Type>(7777);

    explicit StartupEvent(const QString& path) : QEvent(StartupEventType), m_path(path) {}
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The process's one application object: look (style, fonts, sheet), debug flag, main window and
// the single-instance test.
class KivoApplication : public QApplication
{
    Q_OBJECT

public:
    KivoApplication(const QString& name, int& argc, char** argv);
    ~KivoApplication() override;

    static KivoApplication* get();
    // Set once a termination signal ends the program: nobody is there to answer any more, so
    // every question takes its default answer without being shown.
    static bool unattended();
    static void setUnattended(bool unattended);

    bool debugMode() const { return m_debugMode; }
    KivoMainWindow* mainWindow() { return m_mainWindow; }
    void setMainWindow(KivoMainWindow* window);

    QFont getTitleFontCopy() const { return m_titleFont; }
    QFont getPixelFontCopy() const { return m_pixelFont; }

    QFont installResourceFont(const QString& path, int size, QFont::StyleStrategy strategy);
    void applyStyle();
    void readCommandLineParameter(int argc, char** argv);

    // Another instance of the program (same application name, same user) was running when this
    // one started. Secondary instances are allowed; the program entry asks the user.
    bool isPrimary() const;
    bool isSecondary() const { return !isPrimary(); }
    bool isRunning() const { return isSecondary(); }

    // The window that comes to the front when another instance sends a message (activateOnMessage),
    // or when activateWindow() is called. Not owned; forgotten when it is destroyed.
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const;
    // Sends a text to the first instance; false from the first instance itself or when it cannot be
    // reached.
    bool sendMessage(const QString& message, int timeoutMs = 5000);

    bool event(QEvent* e) override;

public slots:
    // Un-minimises, raises and activates the activation window.
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void listenForInstances(const QString& name);
    void readInstanceMessage();

    QFont m_pixelFont;
    QFont m_titleFont;
    bool m_debugMode;
    KivoMainWindow* m_mainWindow;
    std::unique_ptr<QLockFile> m_instanceLock;
    QString m_instanceServerName;
    QLocalServer* m_instanceServer = nullptr;
    QPointer<QWidget> m_activationWindow;
    QMetaObject::Connection m_activateOnMessage;
};

#endif

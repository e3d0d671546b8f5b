#ifndef GUI_TOOLKIT_KIVOMAINWINDOW_H
#define GUI_TOOLKIT_KIVOMAINWINDOW_H

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMutex>
#include <QString>

class KivoApplication;
class KivoPushButton;
class QAction;

// Base of the program's main window: registers with the application, keeps its geometry and owns
// the application-wide shortcut registry.
class KivoMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit KivoMainWindow(KivoApplication& application);
    ~KivoMainWindow() override;

    KivoApplication* getApplication() { return &m_application; }
    QFont getTitleFontCopy() const;
    QFont getPixelFontCopy() const;
    void reApplyStyle();

    virtual void showHelp();
    virtual void readSettings();
    virtual void writeSettings();

    void addShortcut(QAction* action, const QString& category, bool overwrite = false);
    void addShortcut(KivoPushButton* button);
    void addAction(QAction* action, const QString& category, bool overwrite = false);
    using QMainWindow::addAction;
    void removeShortcut(QAction* action);
    void removeShortcut(KivoPushButton* button);
    QMap<QString, QList<QAction*>> getShortcutList() const;

    bool eventFilter(QObject* obj, QEvent* event) override;

    // A widget with this property set true keeps the keys typed while it has the focus, as a text
    // field does: the registered shortcuts are not dispatched.
    static const char* const keepsTypedKeysProperty;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void registerAction(QAction* action, const QString& category, bool overwrite);
    bool focusBelongsToEditor() const;

    KivoApplication& m_application;
    QMutex m_registryLock;
    QList<QAction*> m_registry;
    // Set while this window's dispatcher runs a triggered action: registrations made from inside
    // that action take effect at once instead of waiting for the lock the dispatcher holds.
    bool m_dispatching;
};

#endif

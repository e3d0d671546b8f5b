#ifndef GUI_TOOLKIT_ISOLATEWIDGET_H
#define GUI_TOOLKIT_ISOLATEWIDGET_H

#include <QAction>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QFrame;

namespace Kivo
{
namespace Application
{
class ScreenChooseWidget;

// A widget that can leave the main window for a screen of its own. Holding its full-screen key for
// half a second shows a chooser on every screen; the screen under the mouse at the release is
// remembered per widget class.
class IsolateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IsolateWidget(QWidget* parent = nullptr);
    ~IsolateWidget() override;

    void setToggleFullscreenShortcut(const QKeySequence& sequence, const QString& group, const QString& text);
    void setToggleWindowShortcut(const QKeySequence& sequence, const QString& group, const QString& text);

    // The chosen screen (an index into QGuiApplication::screens()).
    int screenNumber();
    QAction* fullscreenAction() { return &m_fullscreenAction; }
    const QList<ScreenChooseWidget*>& choosers() const { return m_choosers; }

    bool eventFilter(QObject* obj, QEvent* event) override;

public slots:
    void enableFullscreen(bool enable);
    void toggleFullscreen();
    void enableWindow(bool enable);
    void toggleWindow();
    void chooseScreen();

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadScreen();
    void storeScreen();

    QAction m_fullscreenAction;
    QAction m_windowAction;
    int m_screen;
    QTimer m_chooserTimer;
    QList<ScreenChooseWidget*> m_choosers;
    bool m_screenLoaded;
    QMetaObject::Connection m_fullscreenConnection;
};

// Full-screen label "Screen n (w x h)" on one screen while the user chooses.
class ScreenChooseWidget : public QWidget
{
    Q_OBJECT

public:
    ScreenChooseWidget(int screen, const QRect& geometry);

    int screen() const { return m_screen; }
    bool highlighted() const { return m_highlighted; }
    QString labelText() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_screen;
    QRect m_geometry;
    bool m_highlighted;
    QFrame* m_frame;
};
} // namespace Application
} // namespace Kivo

#endif

#ifndef GUI_TOOLKIT_KIVOGROUPDIALOG_H
#define GUI_TOOLKIT_KIVOGROUPDIALOG_H

#include "gui/toolkit/KivoDialog.h"

class KivoDialogGroupBox;
class KivoPushButton;
class QLayout;
class QVBoxLayout;

// The standard dialog: the whole content in a titled box with Minimize, Normal Size, Maximize and
// Close buttons in its title bar. Content goes in through setLayout.
class KivoGroupDialog : public KivoDialog
{
    Q_OBJECT

public:
    explicit KivoGroupDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setTitle(const QString& title);
    QString title() const;
    void setLayout(QLayout* layout);
    QLayout* layout() const;
    void setMinimizeEnable(bool enable);
    void setMaximizeEnable(bool enable);
    void setNormalSizeEnable(bool enable);
    void setCloseEnable(bool enable);

    KivoDialogGroupBox* frameBox() const { return m_frameBox; }
    KivoPushButton* closeButton() const { return m_closeButton; }
    KivoPushButton* minimizeButton() const { return m_minimizeButton; }
    KivoPushButton* maximizeButton() const { return m_maximizeButton; }
    KivoPushButton* normalSizeButton() const { return m_normalSizeButton; }
    QWidget* content() const { return m_content; }

public slots:
    int exec() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The dialog's own layout, holding the frame box (callers' content goes into the box).
    QVBoxLayout* dialogLayout() const { return m_dialogLayout; }

private:
    KivoPushButton* titleButton(const QString& picture, const QString& text);

    KivoDialogGroupBox* m_frameBox;
    KivoPushButton* m_closeButton;
    KivoPushButton* m_minimizeButton;
    KivoPushButton* m_maximizeButton;
    KivoPushButton* m_normalSizeButton;
    QWidget* m_content;
    QVBoxLayout* m_dialogLayout;
};

#endif

#ifndef GUI_TOOLKIT_KIVOMESSAGEBOX_H
#define GUI_TOOLKIT_KIVOMESSAGEBOX_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QStyle>

class QDialogButtonBox;
class QIcon;
class QLabel;
class QPushButton;
class QScrollArea;

// The program's message box: icon, text, scrollable details, answer buttons and a copy button.
class KivoMessageBox : public KivoGroupDialog
{
    Q_OBJECT

public:
    enum Icon
    {
        NoIcon = 0,
        Information = 1,
        Warning = 2,
        Critical = 3,
        Question = 4
    };

    KivoMessageBox(const QString& title, const QString& text, const QString& detail, QWidget* parent = nullptr);

    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    void setText(const QString& text);
    void setDetailText(const QString& detail);
    void appendDetailText(const QString& detail);
    void setIcon(KivoMessageBox::Icon icon);

    QLabel* textLabel() const { return m_textLabel; }
    QLabel* detailLabel() const { return m_detailLabel; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QPushButton* copyButton() const { return m_copyButton; }

    static int critical(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString());
    static int warning(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString());
    static int information(QWidget* parent, const QString& title, const QString& text,
                           const QString& detail = QString());
    static int question(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString(),
                        bool yesIsDefault = true, const QIcon* icon = nullptr);
    static int question(QWidget* parent, QStyle::StandardPixmap picture, const QString& title, const QString& text,
                        const QString& detail = QString(), bool yesIsDefault = true);

protected slots:
    void copyContentToClipboard();

private:
    void setStandardIcon(QStyle::StandardPixmap picture);
    static int runOkBox(QWidget* parent, const QString& title, const QString& text, const QString& detail,
                        int iconKind);

    QDialogButtonBox* m_buttonBox;
    QLabel* m_textLabel;
    QLabel* m_detailLabel;
    QLabel* m_iconLabel;
    QScrollArea* m_scrollArea;
    QPushButton* m_copyButton;
};

#endif

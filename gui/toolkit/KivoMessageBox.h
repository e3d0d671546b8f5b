#ifndef GUI_TOOLKIT_KIVOMESSAGEBOX_H
#define GUI_TOOLKIT_KIVOMESSAGEBOX_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QStyle>

#include <memory>

class KivoQtBoxCatcher;
class QDialogButtonBox;
class QIcon;
class QLabel;
class QPushButton;
class QScrollArea;

// While one lives, critical, warning and information show no box: they keep title, text and
// detail here and return at once, as if Ok was pressed; a question takes its default answer. A
// QMessageBox shown meanwhile (Qt's own static boxes too) is kept here as well and answered at
// once, with its default button, else as Escape, else as Enter would. For callers that hand the
// messages on themselves, such as a remote request that nobody at the screen may answer. The
// texts are kept as a reader sees them, without markup, and a message that comes again is kept
// once. Interface thread only; the innermost sink takes the messages.
class KivoMessageBoxSink
{
public:
    struct Message
    {
        QString title;
        QString text;
        QString detail;
    };

    KivoMessageBoxSink();
    ~KivoMessageBoxSink();
    KivoMessageBoxSink(const KivoMessageBoxSink&) = delete;
    KivoMessageBoxSink& operator=(const KivoMessageBoxSink&) = delete;

    const QList<Message>& messages() const { return m_messages; }
    bool isEmpty() const { return m_messages.isEmpty(); }
    // Each message as "title: text", its detail on the lines after it.
    QString text() const;

    // A box that its own caller answers, whoever else waits (a box a remote client asked for):
    // no sink takes it.
    static void leaveToCaller(QWidget& box);
    // Whether a sink takes the boxes now: nobody at the screen answers a question.
    static bool keeping() { return current() != nullptr; }

private:
    friend class KivoMessageBox;
    friend class KivoMessageBoxOnce;
    static KivoMessageBoxSink*& current();
    // Keeps the message unless the same one is kept already; text and detail in the format given.
    void keep(const QString& title, const QString& text, const QString& detail, Qt::TextFormat format = Qt::AutoText);

    KivoMessageBoxSink* m_previous;
    QList<Message> m_messages;
    std::unique_ptr<KivoQtBoxCatcher> m_catcher;
};

// While one lives, a box that only tells (critical, warning, information, or a QMessageBox with
// one button) and says what a box shown meanwhile said is not shown again: it is answered as Ok
// at once. A pass that meets one fault many times, such as a rebuild that runs one node script
// for each node of its type, tells it once. Boxes that ask are always shown. The outermost one
// counts; a sink, while one lives, takes the boxes first. Interface thread only.
class KivoMessageBoxOnce
{
public:
    KivoMessageBoxOnce();
    ~KivoMessageBoxOnce();
    KivoMessageBoxOnce(const KivoMessageBoxOnce&) = delete;
    KivoMessageBoxOnce& operator=(const KivoMessageBoxOnce&) = delete;

private:
    friend class KivoMessageBox;
    static KivoMessageBoxOnce*& current();
    // True when the message was shown already; otherwise it counts as shown from now on.
    bool shownBefore(const KivoMessageBoxSink::Message& message);

    bool m_outermost;
    QList<KivoMessageBoxSink::Message> m_shown;
    std::unique_ptr<KivoQtBoxCatcher> m_catcher;
};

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

    // After a termination signal (KivoApplication::unattended) these show nothing: an Ok box's text
    // goes to the log as a warning, and a question takes its default answer.
    static int critical(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString());
    static int warning(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString());
    static int information(QWidget* parent, const QString& title, const QString& text,
                           const QString& detail = QString());
    static int question(QWidget* parent, const QString& title, const QString& text, const QString& detail = QString(),
                        bool yesIsDefault = true, const QIcon* icon = nullptr);
    static int question(QWidget* parent, QStyle::StandardPixmap picture, const QString& title, const QString& text,
                        const QString& detail = QString(), bool yesIsDefault = true);
    // The log line of a question that nobody was there to see, and the answer it took.
    static QString unattendedAnswer(const QString& question, const QString& answer);
    // A text as a box shows it to a reader, without markup: rich text (also text that Qt takes
    // for rich text, as labels and boxes do by default) becomes its lines of plain text.
    static QString plainText(const QString& text, Qt::TextFormat format = Qt::AutoText);

    // Fits the detail area to its text as the box comes up, before it takes its size.
    void setVisible(bool visible) override;

protected slots:
    void copyContentToClipboard();

private:
    void setStandardIcon(QStyle::StandardPixmap picture);
    // The detail area as large as its text, up to most of the screen: a reason written in one
    // long line is read whole, without scrolling for its end. Only a box on the screen is fitted:
    // the statistics box takes new details with every frame, mostly unseen.
    void fitDetail();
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

/*
 * Shows the program's message boxes and first decides whether a box should reach the screen at
 * all. The static calls ask the innermost sink, then (for boxes that only tell) the filter for
 * repeated messages, then whether the program runs unattended, and only after that build a dialog
 * and run it. A QMessageBox does not pass through those calls, so an event filter on the
 * application picks it up as it shows and offers it to the same sink or filter. Both are found
 * through static pointers without a lock, and sinks must end in the reverse order of their
 * creation.
 */
#include "gui/toolkit/KivoMessageBox.h"

#include "gui/toolkit/KivoApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace
{
// A dynamic property lets any widget carry the mark without a class of its own. On a box where it
// was never set it reads as false.
const char* const leftToCallerProperty = "kivoBoxLeftToCaller";

// The box's texts in one line, for the log.
QString logLine(const QString& title, const QString& text, const QString& detail)
{
    // Trimming removes the blanks that empty parts leave at the ends: a title alone gives just the
    // title.
    return QStringList({title, text, detail}).join(QLatin1Char(' ')).trimmed();
}

// Answers a box nobody reads as a user most likely would: its default button, else Escape, else
// Enter; one that takes none of them is rejected.
void answerUnread(QMessageBox& box)
{
    // Clicking the button, rather than closing the box, makes the box report that button as its
    // result.
    if (QAbstractButton* button = box.defaultButton())
    {
        button->click();
        return;
    }
    // Answering can close the box, and a box may be deleted when it closes, so it is looked at
    // through a guarded pointer after each key.
    const QPointer<QMessageBox> open(&box);
    for (const int key : {Qt::Key_Escape, Qt::Key_Return})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the next line already sees whether the
        // key closed the box. A box without an escape button stays open on the first key and gets
        // Enter next.
        QCoreApplication::sendEvent(open.data(), &press);
        if (!open || !open->isVisible())
            return;
    }
    open->reject();
}
} // namespace

// Qt's boxes are not ours to keep from showing: a box taken when it shows never reaches the screen
// and is answered from inside its own loop.
class KivoQtBoxCatcher : public QObject
{
public:
    using Take = std::function<bool(QMessageBox&)>;

    explicit KivoQtBoxCatcher(Take take) : m_take(std::move(take))
    {
        // A filter on the application sees the events of other objects before they do. Destroying
        // the catcher removes it, so it works exactly as long as its owner keeps it.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous show events come from the window system, for example when a minimized window
        // is restored. Such a box is already up and was judged when it first showed.
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        QMessageBox* box = qobject_cast<QMessageBox*>(watched);
        // m_take has to stay last: it records the message as a side effect, and a box left to its
        // caller must not be recorded.
        if (!box || !box->isWindow() || box->property(leftToCallerProperty).toBool() || !m_take(*box))
            return false;
        // Shown again later, it shows as before.
        const bool offScreen = box->testAttribute(Qt::WA_DontShowOnScreen);
        // The show event arrives before the native window is made visible, so the attribute still
        // has its effect here.
        box->setAttribute(Qt::WA_DontShowOnScreen);
        const QPointer<QMessageBox> shown(box);
        // The answer waits for the event loop. Given right here, it would close the box before
        // exec() has started the loop that the answer is meant to end. With the box as context,
        // the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box,
                           [shown, offScreen]
                           {
                               // The caller may have closed the box itself before the timer fires;
                               // then there is nothing left to answer.
                               if (shown && shown->isVisible())
                                   answerUnread(*shown);
                               // Tested again because answering may have deleted the box.
                               if (shown)
                                   shown->setAttribute(Qt::WA_DontShowOnScreen, offScreen);
                           });
        // The event goes on to the box, which then runs through its normal show and close and
        // returns a normal result to its caller.
        return false;
    }

private:
    // Returns true to claim the box, which is then hidden and answered; false lets it show.
    Take m_take;
};

namespace
{
// What a QMessageBox says, as a reader sees it: the informative text shows as a label does by
// default, the detailed text as it is.
KivoMessageBoxSink::Message messageOf(const QMessageBox& box)
{
    QStringList detail;
    if (!box.informativeText().isEmpty())
        detail << KivoMessageBox::plainText(box.informativeText());
    if (!box.detailedText().isEmpty())
        detail << box.detailedText();
    // The main text is converted by the box's own format, so a box set to plain text keeps its
    // angle brackets.
    return {box.windowTitle(), KivoMessageBox::plainText(box.text(), box.textFormat()), detail.join(QLatin1Char('\n'))};
}

// The title counts too: the same text under another title is another message.
bool sameMessage(const KivoMessageBoxSink::Message& a, const KivoMessageBoxSink::Message& b)
{
    return a.title == b.title && a.text == b.text && a.detail == b.detail;
}
} // namespace

// The sink found here is remembered before the body replaces it, so nested sinks form a chain.
KivoMessageBoxSink::KivoMessageBoxSink() : m_previous(current())
{
    current() = this;
    m_catcher.reset(new KivoQtBoxCatcher(
        [this](QMessageBox& box)
        {
            // With nested sinks each one has its own catcher and each sees the event. Only the
            // innermost may claim the box, or one message would be kept by several sinks.
            if (current() != this)
                return false;
            const Message message = messageOf(box);
            // messageOf has removed the markup already. Another pass with automatic detection
            // could take a literal "<b>" in the text for a tag and drop it.
            keep(message.title, message.text, message.detail, Qt::PlainText);
            return true;
        }));
}

KivoMessageBoxSink::~KivoMessageBoxSink()
{
    current() = m_previous;
}

KivoMessageBoxSink*& KivoMessageBoxSink::current()
{
    // Returned by reference, so that constructor and destructor can assign to it as well as read
    // it.
    static KivoMessageBoxSink* sink = nullptr;
    return sink;
}

void KivoMessageBoxSink::keep(const QString& title, const QString& text, const QString& detail, Qt::TextFormat format)
{
    // Converting before comparing makes "<b>Failed</b>" and "Failed" one message if title and
    // detail agree.
    const Message message{title, KivoMessageBox::plainText(text, format), KivoMessageBox::plainText(detail, format)};
    // A rebuild may raise the same box for each node or step: once says it.
    for (const Message& kept : m_messages)
    {
        if (sameMessage(kept, message))
            return;
    }
    m_messages.append(message);
}

void KivoMessageBoxSink::leaveToCaller(QWidget& box)
{
    // The catcher reads the mark during the show event, so it must be set before the box is shown.
    box.setProperty(leftToCallerProperty, true);
}

QString KivoMessageBoxSink::text() const
{
    QStringList lines;
    for (const Message& message : m_messages)
    {
        // Title "Load", text "No file" and detail "a.txt" give "Load: No file" and "a.txt" on two
        // lines; without a title the first line is just the text.
        lines << (message.title.isEmpty() ? message.text : message.title + QStringLiteral(": ") + message.text);
        if (!message.detail.isEmpty())
            lines << message.detail;
    }
    return lines.join(QLatin1Char('\n'));
}

// A nested instance installs no catcher and leaves the pointer alone, so the outermost one's list
// serves the whole nest and outlives the inner passes.
KivoMessageBoxOnce::KivoMessageBoxOnce() : m_outermost(!current())
{
    if (!m_outermost)
        return;
    current() = this;
    // A Qt box with more than one button asks something.
    m_catcher.reset(new KivoQtBoxCatcher(
        [this](QMessageBox& box)
        {
            // shownBefore comes last because it records what it is asked about. A box that a sink
            // takes, or one that asks something, must not count as shown.
            return !KivoMessageBoxSink::current() && current() == this && box.buttons().size() <= 1 &&
                   shownBefore(messageOf(box));
        }));
}

KivoMessageBoxOnce::~KivoMessageBoxOnce()
{
    if (m_outermost)
        current() = nullptr;
}

KivoMessageBoxOnce*& KivoMessageBoxOnce::current()
{
    static KivoMessageBoxOnce* once = nullptr;
    return once;
}

bool KivoMessageBoxOnce::shownBefore(const KivoMessageBoxSink::Message& message)
{
    for (const KivoMessageBoxSink::Message& shown : m_shown)
    {
        if (sameMessage(shown, message))
            return true;
    }
    // The question itself changes the list: the same message asked about twice gives false, then
    // true.
    m_shown.append(message);
    return false;
}

KivoMessageBox::KivoMessageBox(const QString& title, const QString& text, const QString& detail, QWidget* parent)
    : KivoGroupDialog(parent)
{
    setTitle(title);
    setWindowTitle(title);
    setMinimizeEnable(false);
    setNormalSizeEnable(false);
    setMaximizeEnable(false);
    setCloseEnable(false);

    QVBoxLayout* contentLayout = new QVBoxLayout;
    contentLayout->setContentsMargins(0, 0, 0, 0);
    setLayout(contentLayout);

    QGridLayout* grid = new QGridLayout;
    contentLayout->addLayout(grid);

    m_iconLabel = new QLabel;
    m_iconLabel->setPixmap(QIcon(QStringLiteral(":/dialog_ico_default")).pixmap(32, 32, QIcon::Normal, QIcon::Off));
    m_iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_iconLabel->setMargin(16);
    grid->addWidget(m_iconLabel, 0, 0, 3, 1);
    // The empty row 0 and column 2 are only margins. The icon spans all three rows beside the text
    // in row 1 and the details in row 2.
    grid->setRowMinimumHeight(0, 16);
    grid->setColumnMinimumWidth(2, 16);

    m_textLabel = new QLabel(text);
    m_textLabel->setObjectName(QStringLiteral("mTextLabel"));
    m_textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_textLabel, 1, 1);

    m_scrollArea = new QScrollArea;
    m_scrollArea->setObjectName(QStringLiteral("mScrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_detailLabel = new QLabel(detail);
    m_detailLabel->setObjectName(QStringLiteral("KivoMessageBoxScrollAreaWidgetContents"));
    m_detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_scrollArea->setWidget(m_detailLabel);
    grid->addWidget(m_scrollArea, 2, 1);
    m_scrollArea->setVisible(!detail.isEmpty());

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    m_buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    m_copyButton = new QPushButton(tr("Copy to Clipboard"));
    m_copyButton->setDefault(false);
    // Push buttons in a dialog are auto-default, so with the focus on this one Enter would copy
    // instead of answering.
    m_copyButton->setAutoDefault(false);

    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_buttonBox);
    dialogLayout()->addSpacerItem(new QSpacerItem(0, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));
    dialogLayout()->addLayout(buttons);

    contentLayout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(m_copyButton, &QPushButton::clicked, this, &KivoMessageBox::copyContentToClipboard);
    // Ok and Yes both arrive as accepted, Cancel and No as rejected, so these two connections
    // serve every set of buttons used here.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KivoMessageBox::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void KivoMessageBox::setDetailText(const QString& detail)
{
    m_detailLabel->setText(detail);
    m_scrollArea->setVisible(!detail.isEmpty());
    if (isVisible())
        fitDetail();
}

void KivoMessageBox::appendDetailText(const QString& detail)
{
    // Nothing is put between the old text and the new; a caller that wants a new line brings the
    // line break along.
    m_detailLabel->setText(m_detailLabel->text() + detail);
    m_scrollArea->setVisible(true);
    if (isVisible())
        fitDetail();
}

void KivoMessageBox::setVisible(bool visible)
{
    // Fitted only on the change from hidden to visible, and before the base class shows the box,
    // so the new minimum size already counts.
    if (visible && !isVisible())
        fitDetail();
    KivoGroupDialog::setVisible(visible);
}

void KivoMessageBox::fitDetail()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 3 / 4 : QSize(1024, 768);
    const int frame = 2 * m_scrollArea->frameWidth();
    const int bar = m_scrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollArea);
    const QSize text = m_detailLabel->sizeHint();
    // A bar is room taken from the other direction.
    const bool wide = text.width() + frame > room.width();
    const bool tall = text.height() + frame > room.height() / 2;
    // With 1920x1080 available, room is 1440x810. A detail of 2000x100 with frame 2 and bar 16 is
    // wide but not tall: the width is capped at 1440, and the height becomes 118, so the
    // horizontal bar does not cover the last line. The height never passes half the room, 405
    // here.
    m_scrollArea->setMinimumSize(std::min(text.width() + frame + (tall ? bar : 0), room.width()),
                                 std::min(text.height() + frame + (wide ? bar : 0), room.height() / 2));
}

void KivoMessageBox::setStandardIcon(QStyle::StandardPixmap picture)
{
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_iconLabel->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(size, size));
}

void KivoMessageBox::setIcon(KivoMessageBox::Icon icon)
{
    // Other values leave the present icon as it is.
    if (icon == Warning)
        setStandardIcon(QStyle::SP_MessageBoxWarning);
    else if (icon == Critical)
        setStandardIcon(QStyle::SP_MessageBoxCritical);
}

void KivoMessageBox::copyContentToClipboard()
{
    // The arg() call with several strings fills all places in one pass, so a "%2" inside the title
    // or text is not replaced. The labels' texts are copied as set, with their markup.
    QApplication::clipboard()->setText(
        QStringLiteral("%1:\nSummary: %2\nDetails: %3").arg(windowTitle(), m_textLabel->text(), m_detailLabel->text()));
}

int KivoMessageBox::runOkBox(QWidget* parent, const QString& title, const QString& text, const QString& detail,
                             int iconKind)
{
    // The sink is asked before the filter for repeats: a message it takes was never on the screen
    // and must not suppress a later box.
    if (KivoMessageBoxSink* sink = KivoMessageBoxSink::current())
    {
        sink->keep(title, text, detail);
        return QDialog::Accepted;
    }
    if (KivoMessageBoxOnce* once = KivoMessageBoxOnce::current())
    {
        if (once->shownBefore({title, text, detail}))
            return QDialog::Accepted;
    }
    // Ending on a signal, nobody is there to read it: the log keeps it.
    if (KivoApplication::unattended())
    {
        // The text goes in as an argument, not as the format, so percent signs in it are harmless.
        qWarning("%s", qPrintable(logLine(title, text, detail)));
        return QDialog::Accepted;
    }
    // The box is used once; it goes when the call returns.
    std::unique_ptr<KivoMessageBox> box(new KivoMessageBox(title, text, detail, parent));
    // This replaces the constructor's buttons with new ones, so the default has to be set again on
    // the new Ok button.
    box->buttonBox()->setStandardButtons(QDialogButtonBox::Ok);
    box->buttonBox()->button(QDialogButtonBox::Ok)->setDefault(true);
    if (iconKind == Critical)
        box->setStandardIcon(QStyle::SP_MessageBoxCritical);
    else if (iconKind == Warning)
        box->setStandardIcon(QStyle::SP_MessageBoxWarning);
    return box->exec();
}

int KivoMessageBox::critical(QWidget* parent, const QString& title, const QString& text, const QString& detail)
{
    return runOkBox(parent, title, text, detail, Critical);
}

int KivoMessageBox::warning(QWidget* parent, const QString& title, const QString& text, const QString& detail)
{
    return runOkBox(parent, title, text, detail, Warning);
}

int KivoMessageBox::information(QWidget* parent, const QString& title, const QString& text, const QString& detail)
{
    // NoIcon matches neither case in runOkBox, so the constructor's default picture stays.
    return runOkBox(parent, title, text, detail, NoIcon);
}

int KivoMessageBox::question(QWidget* parent, const QString& title, const QString& text, const QString& detail,
                             bool yesIsDefault, const QIcon* icon)
{
    // The same choice picks the default button further down, so an unshown question gives the
    // answer Enter would give.
    const int defaultAnswer = yesIsDefault ? QDialog::Accepted : QDialog::Rejected;
    if (KivoMessageBoxSink* sink = KivoMessageBoxSink::current())
    {
        sink->keep(title, text, detail);
        return defaultAnswer;
    }
    // Ending on a signal, nobody is there to answer: the default is the answer, and the log says so.
    if (KivoApplication::unattended())
    {
        qWarning("%s", qPrintable(unattendedAnswer(logLine(title, text, detail),
                                                   yesIsDefault ? QStringLiteral("Yes") : QStringLiteral("No"))));
        return defaultAnswer;
    }
    std::unique_ptr<KivoMessageBox> box(new KivoMessageBox(title, text, detail, parent));
    box->buttonBox()->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    box->buttonBox()->button(yesIsDefault ? QDialogButtonBox::Yes : QDialogButtonBox::No)->setDefault(true);
    if (icon)
        box->m_iconLabel->setPixmap(icon->pixmap(32, 32, QIcon::Normal, QIcon::Off));
    else
        box->setStandardIcon(QStyle::SP_MessageBoxQuestion);
    return box->exec();
}

int KivoMessageBox::question(QWidget* parent, QStyle::StandardPixmap picture, const QString& title, const QString& text,
                             const QString& detail, bool yesIsDefault)
{
    const QIcon icon = QApplication::style()->standardIcon(picture);
    // The pointer to the local icon stays valid, since the call returns only after the box has
    // closed.
    return question(parent, title, text, detail, yesIsDefault, &icon);
}

QString KivoMessageBox::unattendedAnswer(const QString& question, const QString& answer)
{
    return QStringLiteral("%1 [not asked, answered %2]").arg(question, answer);
}

QString KivoMessageBox::plainText(const QString& text, Qt::TextFormat format)
{
    // Plain text comes back untouched, with its blank lines and indents; only converted text has
    // its lines trimmed below.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    if (format == Qt::MarkdownText)
        document.setMarkdown(text);
    else
        document.setHtml(text);
    // Headings, paragraphs and list items each become a line; the blank lines between them and the
    // spaces at the ends of lines are layout, not text.
    QStringList lines;
    // "<h3>Error</h3><p>Line one</p>" becomes "Error" and "Line one", joined by a single line
    // break.
    for (const QString& line : document.toPlainText().split(QLatin1Char('\n')))
    {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
struct Seen
{
    QList<QDialogButtonBox::StandardButton> buttons;
    QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton;
    bool scrollVisible = false;
    bool hasIcon = false;
    QString title;
    // Last, so that it goes first: it may write to the fields above until then.
    std::unique_ptr<testsupport::ModalAnswers> answerer;
};

// Records what the next box shows, then answers it with `answer` (a standard button to click, or
// NoButton for Escape), while `seen` lives.
void answer(Seen& seen, QDialogButtonBox::StandardButton answer)
{
    seen.answerer = toolkittest::whenModalShows(
        [&seen, answer](QWidget* modal)
        {
            KivoMessageBox* box = qobject_cast<KivoMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttonBox()->buttons())
            {
                const auto which = box->buttonBox()->standardButton(b);
                seen.buttons << which;
                if (static_cast<QPushButton*>(b)->isDefault())
                    seen.defaultButton = which;
            }
            seen.scrollVisible = box->scrollArea()->isVisible();
            seen.hasIcon = !box->iconLabel()->pixmap(Qt::ReturnByValue).isNull();
            seen.title = box->title();
            if (answer == QDialogButtonBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->buttonBox()->button(answer), Qt::LeftButton);
        });
}

// An answer for ModalAnswers that closes a box the sink left open, and counts it.
std::function<bool(QWidget*)> closingLeftOpen(int& leftOpen)
{
    return [&leftOpen](QWidget* modal)
    {
        if (modal->isVisible())
        {
            ++leftOpen;
            static_cast<QDialog*>(modal)->done(-2);
        }
        return true;
    };
}
} // namespace

TEST(KivoMessageBoxTest, CriticalShowsOkOnlyAndReturnsItsCode)
{
    Seen seen;
    answer(seen, QDialogButtonBox::NoButton);
    EXPECT_EQ(KivoMessageBox::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Broken"), QString()), 0);
    EXPECT_EQ(seen.buttons, QList<QDialogButtonBox::StandardButton>{QDialogButtonBox::Ok});
    EXPECT_EQ(seen.defaultButton, QDialogButtonBox::Ok);
    EXPECT_FALSE(seen.scrollVisible);
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.title, QStringLiteral("Error"));

    Seen second;
    answer(second, QDialogButtonBox::Ok);
    EXPECT_EQ(KivoMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("text"), QStringLiteral("detail")),
              1);
    EXPECT_TRUE(second.scrollVisible);
    EXPECT_TRUE(second.hasIcon);

    Seen info;
    answer(info, QDialogButtonBox::Ok);
    EXPECT_EQ(KivoMessageBox::information(nullptr, QStringLiteral("I"), QStringLiteral("text")), 1);
    EXPECT_FALSE(info.hasIcon);
}

TEST(KivoMessageBoxTest, QuestionDefaultsAndAnswers)
{
    Seen noDefault;
    answer(noDefault, QDialogButtonBox::Yes);
    EXPECT_EQ(KivoMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("Sure?"), QString(), false), 1);
    EXPECT_EQ(noDefault.defaultButton, QDialogButtonBox::No);
    EXPECT_TRUE(noDefault.buttons.contains(QDialogButtonBox::Yes));
    EXPECT_TRUE(noDefault.hasIcon);

    Seen yesDefault;
    answer(yesDefault, QDialogButtonBox::No);
    EXPECT_EQ(KivoMessageBox::question(nullptr, QStyle::SP_DialogSaveButton, QStringLiteral("Q"),
                                       QStringLiteral("Save?"), QString(), true),
              0);
    EXPECT_EQ(yesDefault.defaultButton, QDialogButtonBox::Yes);
    EXPECT_TRUE(yesDefault.hasIcon);
}

TEST(KivoMessageBoxTest, StaticBoxesAreFreedAfterTheyRan)
{
    QWidget parent;
    Seen seen;
    answer(seen, QDialogButtonBox::Ok);
    KivoMessageBox::information(&parent, QStringLiteral("I"), QStringLiteral("text"));
    EXPECT_TRUE(parent.findChildren<KivoMessageBox*>().isEmpty());
}

TEST(KivoMessageBoxTest, DirectBoxDetailsAndCopyText)
{
    KivoMessageBox box(QStringLiteral("Error"), QStringLiteral("A"), QString());
    EXPECT_EQ(box.textLabel()->objectName(), QStringLiteral("mTextLabel"));
    EXPECT_EQ(box.detailLabel()->objectName(), QStringLiteral("KivoMessageBoxScrollAreaWidgetContents"));
    EXPECT_EQ(box.scrollArea()->objectName(), QStringLiteral("mScrollArea"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Error"));
    const auto buttons = box.buttonBox()->standardButtons();
    EXPECT_EQ(buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_FALSE(box.copyButton()->isDefault());
    EXPECT_FALSE(box.copyButton()->autoDefault());
    EXPECT_FALSE(box.minimizeButton()->isVisibleTo(&box));
    EXPECT_FALSE(box.closeButton()->isVisibleTo(&box));

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_FALSE(box.scrollArea()->isVisible());
    box.appendDetailText(QStringLiteral("B"));
    EXPECT_TRUE(box.scrollArea()->isVisible());
    EXPECT_EQ(box.detailLabel()->text(), QStringLiteral("B"));

    QTest::mouseClick(box.copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Error:\nSummary: A\nDetails: B"));

    box.setDetailText(QString());
    EXPECT_FALSE(box.scrollArea()->isVisible());
    box.setIcon(KivoMessageBox::Critical);
    EXPECT_FALSE(box.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    box.hide();
}

// While a sink lives, the three Ok boxes keep their texts there and return at once as if Ok was
// pressed; the innermost sink takes them, and once the sinks are gone the boxes show again.
TEST(KivoMessageBoxTest, ASinkKeepsTheOkBoxesMessagesAndShowsNone)
{
    // Any box shown while a sink lives is closed here and counted.
    int shown = 0;
    testsupport::ModalAnswers closer(
        [&shown](QWidget* modal)
        {
            ++shown;
            static_cast<QDialog*>(modal)->reject();
            return true;
        });
    {
        KivoMessageBoxSink outer;
        EXPECT_EQ(
            1, KivoMessageBox::critical(nullptr, QStringLiteral("C"), QStringLiteral("broken"), QStringLiteral("why")));
        {
            KivoMessageBoxSink inner;
            EXPECT_EQ(1, KivoMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("careful")));
            EXPECT_EQ(1, KivoMessageBox::information(nullptr, QString(), QStringLiteral("done")));
            ASSERT_EQ(2, inner.messages().size());
            EXPECT_EQ(QStringLiteral("W"), inner.messages()[0].title);
            EXPECT_EQ(QStringLiteral("careful"), inner.messages()[0].text);
            EXPECT_TRUE(inner.messages()[0].detail.isEmpty());
            EXPECT_EQ(QStringLiteral("W: careful\ndone"), inner.text());
        }
        EXPECT_EQ(1, KivoMessageBox::information(nullptr, QStringLiteral("I"), QStringLiteral("after")));
        ASSERT_EQ(2, outer.messages().size());
        EXPECT_EQ(QStringLiteral("C: broken\nwhy\nI: after"), outer.text());
    }
    QApplication::processEvents();
    EXPECT_EQ(0, shown);

    // Without a sink the box shows.
    EXPECT_EQ(0, KivoMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("shown")));
    EXPECT_EQ(1, shown);
}

// Qt's own boxes shown while a sink lives are kept there too and answered at once from inside
// their loop, as Enter or Escape would answer them: the default button, else the escape button.
// A question of the program's box takes its default. A box left to its caller is not taken.
TEST(KivoMessageBoxTest, ASinkKeepsQtsBoxesAndAnswersThemWithTheirDefault)
{
    struct Case
    {
        const char* what;
        std::function<int()> show;
        int answer;
        KivoMessageBoxSink::Message kept;
    };
    const Case cases[] = {
        {"an Ok box",
         []
         {
             return QMessageBox::critical(nullptr, QStringLiteral("Error in node script"),
                                          QStringLiteral("XmlQuery is invalid"), QMessageBox::Ok);
         },
         QMessageBox::Ok,
         {QStringLiteral("Error in node script"), QStringLiteral("XmlQuery is invalid"), QString()}},
        {"a Yes/No question without default: its escape button",
         []
         {
             return QMessageBox::question(nullptr, QStringLiteral("Jobs"), QStringLiteral("Save it?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
         },
         QMessageBox::No,
         {QStringLiteral("Jobs"), QStringLiteral("Save it?"), QString()}},
        {"a question whose default is Yes",
         []
         {
             return QMessageBox::question(nullptr, QStringLiteral("Jobs"), QStringLiteral("Replace it?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
         },
         QMessageBox::Yes,
         {QStringLiteral("Jobs"), QStringLiteral("Replace it?"), QString()}},
        {"Ok and Cancel",
         []
         {
             return QMessageBox::question(nullptr, QStringLiteral("ZRC"), QStringLiteral("Overwrite?"),
                                          QMessageBox::Ok | QMessageBox::Cancel);
         },
         QMessageBox::Ok,
         {QStringLiteral("ZRC"), QStringLiteral("Overwrite?"), QString()}},
        {"a box with informative and detailed text",
         []
         {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("W"), QStringLiteral("main"),
                             QMessageBox::Retry | QMessageBox::Cancel);
             box.setInformativeText(QStringLiteral("more"));
             box.setDetailedText(QStringLiteral("all of it"));
             return box.exec();
         },
         QMessageBox::Cancel,
         {QStringLiteral("W"), QStringLiteral("main"), QStringLiteral("more\nall of it")}},
        {"the program's question",
         []
         { return KivoMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("Clear?"), QString(), false); },
         QDialog::Rejected,
         {QStringLiteral("Q"), QStringLiteral("Clear?"), QString()}},
    };
    // A box still open when this answerer comes to it was not answered by the sink.
    int leftOpen = 0;
    testsupport::ModalAnswers closer(closingLeftOpen(leftOpen));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        leftOpen = 0;
        KivoMessageBoxSink sink;
        EXPECT_EQ(c.answer, c.show());
        EXPECT_EQ(0, leftOpen);
        ASSERT_EQ(1, sink.messages().size());
        EXPECT_EQ(c.kept.title, sink.messages()[0].title);
        EXPECT_EQ(c.kept.text, sink.messages()[0].text);
        EXPECT_EQ(c.kept.detail, sink.messages()[0].detail);
    }

    // The box someone else answers stays until they do, and is not the sink's message.
    leftOpen = 0;
    KivoMessageBoxSink sink;
    QMessageBox asked(QMessageBox::NoIcon, QStringLiteral("Operator"), QStringLiteral("Ready?"), QMessageBox::Ok);
    KivoMessageBoxSink::leaveToCaller(asked);
    EXPECT_EQ(-2, asked.exec());
    EXPECT_EQ(1, leftOpen);
    EXPECT_TRUE(sink.isEmpty());
}

// A box answered under a sink shows as before when it is shown again without one.
TEST(KivoMessageBoxTest, ABoxTheSinkAnsweredShowsAgainLater)
{
    QMessageBox again(QMessageBox::NoIcon, QStringLiteral("Again"), QStringLiteral("Shown?"), QMessageBox::Ok);
    {
        // Closes the box if the sink left it open.
        int leftOpen = 0;
        testsupport::ModalAnswers closer(closingLeftOpen(leftOpen));
        KivoMessageBoxSink sink;
        EXPECT_EQ(QMessageBox::Ok, again.exec());
        EXPECT_EQ(0, leftOpen);
        EXPECT_EQ(1, sink.messages().size());
    }
    bool onScreen = false;
    testsupport::ModalAnswers closer(
        [&onScreen](QWidget* modal)
        {
            onScreen = !modal->testAttribute(Qt::WA_DontShowOnScreen) && modal->windowHandle() &&
                       modal->windowHandle()->isVisible();
            static_cast<QDialog*>(modal)->done(-2);
            return false;
        });
    EXPECT_EQ(-2, again.exec());
    EXPECT_TRUE(onScreen);
}

namespace
{
QStringList& loggedWarnings()
{
    static QStringList lines;
    return lines;
}

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        loggedWarnings() << message;
}
} // namespace

// After a termination signal nobody answers: an Ok box is a line in the log, a question takes its
// default answer and the log says which, and nothing is shown.
TEST(KivoMessageBoxTest, EndingOnASignalShowsNoBoxAndTakesTheDefaults)
{
    int shown = 0;
    testsupport::ModalAnswers closer(
        [&shown](QWidget* modal)
        {
            ++shown;
            static_cast<QDialog*>(modal)->reject();
            return true;
        });
    loggedWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    KivoApplication::setUnattended(true);
    const int ok =
        KivoMessageBox::critical(nullptr, QStringLiteral("C"), QStringLiteral("broken"), QStringLiteral("why"));
    const int yes = KivoMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("go on?"), QString(), true);
    const int no = KivoMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("go on?"), QString(), false);
    KivoApplication::setUnattended(false);
    qInstallMessageHandler(previous);
    QApplication::processEvents();
    EXPECT_EQ(QDialog::Accepted, ok);
    EXPECT_EQ(QDialog::Accepted, yes);
    EXPECT_EQ(QDialog::Rejected, no);
    EXPECT_EQ(QStringList({QStringLiteral("C broken why"), QStringLiteral("Q go on? [not asked, answered Yes]"),
                           QStringLiteral("Q go on? [not asked, answered No]")}),
              loggedWarnings());
    EXPECT_EQ(0, shown);
}

// A sink keeps what a reader of the box sees: rich text, Qt's boxes' and the program's, without its
// markup, a text shown as plain text as it is, and each message once however often it came.
TEST(KivoMessageBoxTest, ASinkKeepsEachMessageOnceAsPlainText)
{
    int leftOpen = 0;
    testsupport::ModalAnswers closer(closingLeftOpen(leftOpen));
    const QString rich = QStringLiteral("<html><h3>Error in XQuery : </h3><p>for $x in<p>unexpected end</html>");
    KivoMessageBoxSink sink;
    for (int i = 0; i < 2; ++i)
    {
        QMessageBox::critical(nullptr, QStringLiteral("Script"), rich, QMessageBox::Ok);
        KivoMessageBox::critical(nullptr, QStringLiteral("Script"), rich, QStringLiteral("<b>why</b>"));
        QMessageBox::critical(nullptr, QStringLiteral("Script"), QStringLiteral("invalid"), QMessageBox::Ok);
        QMessageBox asPlain(QMessageBox::Warning, QStringLiteral("Plain"), QStringLiteral("<b>kept</b>"),
                            QMessageBox::Ok);
        asPlain.setTextFormat(Qt::PlainText);
        asPlain.setInformativeText(QStringLiteral("<i>more</i>"));
        asPlain.exec();
    }
    EXPECT_EQ(0, leftOpen);
    ASSERT_EQ(4, sink.messages().size()) << sink.text().toStdString();
    EXPECT_EQ(QStringLiteral("Script: Error in XQuery :\nfor $x in\nunexpected end\n"
                             "Script: Error in XQuery :\nfor $x in\nunexpected end\nwhy\n"
                             "Script: invalid\n"
                             "Plain: <b>kept</b>\nmore"),
              sink.text());
}

// While a KivoMessageBoxOnce lives, a box that only tells and says what one shown meanwhile said
// shows no more and counts as answered Ok, the program's boxes and Qt's alike; what asks shows each
// time, an inner one changes nothing, and once it has ended a box shows again.
TEST(KivoMessageBoxTest, WhileOnceLivesABoxThatSaysItAgainShowsNoMore)
{
    QStringList shown;
    testsupport::ModalAnswers closer(
        [&shown](QWidget* modal)
        {
            if (!modal->isVisible() || modal->testAttribute(Qt::WA_DontShowOnScreen))
                return true;
            if (auto* box = qobject_cast<KivoMessageBox*>(modal))
                shown << box->textLabel()->text() + QLatin1Char('/') + box->detailLabel()->text();
            else if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown << box->text();
            static_cast<QDialog*>(modal)->done(-2);
            return true;
        });
    auto critical = [](const char* text, const char* detail)
    { return KivoMessageBox::critical(nullptr, QStringLiteral("C"), QLatin1String(text), QLatin1String(detail)); };
    auto qtCritical = []
    { return QMessageBox::critical(nullptr, QStringLiteral("Q"), QStringLiteral("invalid"), QMessageBox::Ok); };
    auto qtQuestion = []
    {
        return QMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("save?"),
                                     QMessageBox::Yes | QMessageBox::No);
    };
    {
        const KivoMessageBoxOnce once;
        EXPECT_EQ(-2, critical("broken", "why"));
        EXPECT_EQ(QDialog::Accepted, critical("broken", "why"));
        EXPECT_EQ(QDialog::Accepted, KivoMessageBox::information(nullptr, QStringLiteral("C"), QStringLiteral("broken"),
                                                                 QStringLiteral("why")));
        EXPECT_EQ(-2, critical("broken", "elsewhere"));
        EXPECT_EQ(-2, KivoMessageBox::question(nullptr, QStringLiteral("C"), QStringLiteral("broken")));
        EXPECT_EQ(-2, KivoMessageBox::question(nullptr, QStringLiteral("C"), QStringLiteral("broken")));
        // Qt's box closed unanswered says no button was pressed.
        EXPECT_EQ(QMessageBox::NoButton, qtCritical());
        EXPECT_EQ(QMessageBox::Ok, qtCritical());
        EXPECT_EQ(QMessageBox::NoButton, qtQuestion());
        EXPECT_EQ(QMessageBox::NoButton, qtQuestion());
        {
            const KivoMessageBoxOnce inner;
            EXPECT_EQ(QDialog::Accepted, critical("broken", "elsewhere"));
        }
        EXPECT_EQ(QDialog::Accepted, critical("broken", "elsewhere"));
    }
    EXPECT_EQ(-2, critical("broken", "why"));
    EXPECT_EQ(QMessageBox::NoButton, qtCritical());
    EXPECT_EQ(QStringList({"broken/why", "broken/elsewhere", "broken/", "broken/", "invalid", "save?", "save?",
                           "broken/why", "invalid"}),
              shown);
}

// Under a sink the sink takes every box: a KivoMessageBoxOnce around it keeps nothing from it.
TEST(KivoMessageBoxTest, ASinkInsideOnceKeepsWhatItIsGiven)
{
    int leftOpen = 0;
    testsupport::ModalAnswers closer(closingLeftOpen(leftOpen));
    const KivoMessageBoxOnce once;
    {
        KivoMessageBoxSink sink;
        KivoMessageBox::critical(nullptr, QStringLiteral("C"), QStringLiteral("broken"));
        QMessageBox::critical(nullptr, QStringLiteral("Q"), QStringLiteral("invalid"), QMessageBox::Ok);
        EXPECT_EQ(QStringLiteral("C: broken\nQ: invalid"), sink.text());
    }
    KivoMessageBoxSink sink;
    KivoMessageBox::critical(nullptr, QStringLiteral("C"), QStringLiteral("broken"));
    QMessageBox::critical(nullptr, QStringLiteral("Q"), QStringLiteral("invalid"), QMessageBox::Ok);
    EXPECT_EQ(QStringLiteral("C: broken\nQ: invalid"), sink.text());
    EXPECT_EQ(0, leftOpen);
}

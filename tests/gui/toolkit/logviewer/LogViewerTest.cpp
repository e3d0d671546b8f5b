/*
 * Tests a view that follows a growing log file, its colour rules, search, stored settings and
 * settings dialog. Most tests append to a real file in a temporary directory and let the event
 * loop run until the change notification has brought the text into the view. The first
 * notification only opens the file, and what was written up to then is not shown, so tests call
 * follow() before writing the lines they look for. The view's own "Watching" line comes first, so
 * expected line counts are one higher than the number of lines appended.
 */
#include "gui/toolkit/LogViewer.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QButtonGroup>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Opens and closes the file on each call, so the bytes have left QFile's buffer when it returns
// and the viewer can be notified of them.
void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
    file.close();
}

// Never returns an empty list: splitting an empty text gives one empty string, so last() can be
// called without a check.
QStringList lines(LogViewer& viewer)
{
    return viewer.textView()->toPlainText().split(QLatin1Char('\n'));
}

// Colour of the first character of the view's last block.
QColor lastColour(LogViewer& viewer)
{
    const QTextBlock block = viewer.textView()->document()->lastBlock();
    return block.begin().fragment().charFormat().foreground().color();
}

// Runs the event loop while waiting, which the viewer needs to receive file notifications. It
// returns as soon as the predicate holds, or false after 5 seconds.
bool waitFor(const std::function<bool()>& predicate)
{
    return QTest::qWaitFor(predicate, 5000);
}

class LogViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkittest::clearSettings();
        path = dir.filePath(QStringLiteral("interface.log"));
        // Text that exists before watching starts; it must never show up in the view.
        append(path, "written before watching\n");
    }

    // Starts following and lets the first notification open the file.
    void follow(LogViewer& viewer)
    {
        viewer.setLogFile(path);
        append(path, "opens the file\n");
        ASSERT_TRUE(waitFor([&]() { return viewer.logFile()->isOpen(); }));
    }

    // Removed with its content when the fixture object goes, and each test has its own, so no log
    // text is carried over.
    QTemporaryDir dir;
    QString path;
};
} // namespace

TEST_F(LogViewerTest, ShowsOnlyLinesAppendedAfterTheFirstNotification)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    EXPECT_EQ(viewer.objectName(), QStringLiteral("TestLog"));
    EXPECT_TRUE(viewer.textView()->isReadOnly());
    EXPECT_EQ(viewer.textView()->maximumBlockCount(), 1000);
    viewer.setLogFile(path);
    EXPECT_EQ(lines(viewer), QStringList{QStringLiteral("Watching ") + path});
    append(path, "opens the file\n");
    ASSERT_TRUE(waitFor([&]() { return viewer.logFile()->isOpen(); }));
    append(path, "first shown\n");
    // The two lines are "Watching" and "first shown". The line that caused the file to be opened
    // is missing, since reading starts behind it.
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 2; }));
    EXPECT_EQ(lines(viewer).last(), QStringLiteral("first shown"));

    // A line written in two parts is shown once, when its line feed arrives.
    append(path, "half ");
    // Gives the notification time to arrive. Without the wait the count would be 2 simply because
    // nothing had been read yet.
    QTest::qWait(200);
    EXPECT_EQ(lines(viewer).size(), 2);
    append(path, "and the rest\n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 3; }));
    EXPECT_EQ(lines(viewer).last(), QStringLiteral("half and the rest"));
}

TEST_F(LogViewerTest, ColouringByFirstMatchingRuleAndTheLastMatch)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    viewer.setFormat(QRegExp(QStringLiteral(".*DEBUG.*")), QColor(Qt::gray));
    viewer.setFormat(QRegExp(QStringLiteral(".*WARNING.*")), QColor(255, 128, 0));
    follow(viewer);

    append(path, "plain before any match\n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 2; }));
    // No rule has matched so far, so there is no colour to carry on and the palette's text colour
    // is used.
    EXPECT_EQ(lastColour(viewer), viewer.textView()->palette().color(QPalette::Text));

    append(path, "WARNING: disk <80%> & \"hot\"\n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 3; }));
    // Characters that mean something in HTML must come out unchanged, so the line is shown as text
    // and not read as markup.
    EXPECT_EQ(lines(viewer).last(), QStringLiteral("WARNING: disk <80%> & \"hot\""));
    EXPECT_EQ(lastColour(viewer), QColor(255, 128, 0));

    // Matches no rule and so keeps the colour of the last match, the warning above. Spaces at both
    // ends are cut off.
    append(path, "  continuation line  \n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 4; }));
    EXPECT_EQ(lines(viewer).last(), QStringLiteral("continuation line"));
    EXPECT_EQ(lastColour(viewer), QColor(255, 128, 0));

    append(path, "DEBUG x\n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 5; }));
    // A new match replaces the carried colour, even though its rule stands before the one that
    // matched last.
    EXPECT_EQ(lastColour(viewer), QColor(Qt::gray));
}

TEST_F(LogViewerTest, EmptyPatternMatchesEveryLineAndLineLimitZeroRemovesTheLimit)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    // An empty expression matches at the start of any string, so every line turns red.
    viewer.setFormat(QRegExp(QString()), QColor(Qt::red));
    follow(viewer);
    // In QPlainTextEdit 0 means no limit. 1500 lines plus "Watching" make 1501, well past the
    // default of 1000.
    viewer.textView()->setMaximumBlockCount(0);
    QByteArray many;
    for (int i = 0; i < 1500; ++i)
        many += "line " + QByteArray::number(i) + "\n";
    append(path, many);
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 1501; }));
    EXPECT_EQ(lastColour(viewer), QColor(Qt::red));
}

TEST_F(LogViewerTest, OldestLinesDropOutAtTheLimit)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    follow(viewer);
    QByteArray many;
    for (int i = 0; i < 1200; ++i)
        many += "line " + QByteArray::number(i) + "\n";
    append(path, many);
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).last() == QStringLiteral("line 1199"); }));
    // "Watching" and 1200 lines make 1201, so the oldest 201 drop out. The wait looks for the last
    // line, as the line count stops growing at the limit.
    EXPECT_EQ(lines(viewer).size(), 1000);
}

// A burst many times as long as the view keeps, such as a flood of like lines: only the lines
// kept are laid out, so the window's work does not grow with the burst; a rule matched by a line
// that dropped out still colours the lines after it.
TEST_F(LogViewerTest, ABurstBeyondTheLimitIsLaidOutOnlyAsFarAsItIsKept)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    viewer.setFormat(QRegExp(QStringLiteral("WARNING")), QColor(255, 128, 0));
    follow(viewer);
    const int limit = 50;
    viewer.textView()->setMaximumBlockCount(limit);
    int changes = 0;
    // Connected only after follow(), so the changes made while the file was being opened are not
    // counted.
    QObject::connect(viewer.textView()->document(), &QTextDocument::contentsChange,
                     [&changes](int, int, int) { ++changes; });
    QByteArray burst = "WARNING: the burst begins\n";
    for (int i = 0; i < 40 * limit; ++i)
        burst += "line " + QByteArray::number(i) + "\n";
    append(path, burst);
    const QString last = QStringLiteral("line %1").arg(40 * limit - 1);
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).last() == last; }));
    const QStringList shown = lines(viewer);
    ASSERT_EQ(limit, shown.size());
    EXPECT_EQ(QStringLiteral("line %1").arg(40 * limit - limit), shown.first());
    EXPECT_EQ(QColor(255, 128, 0), lastColour(viewer));
    // A line laid out changes the document about twice: its text comes, the oldest goes.
    EXPECT_LE(changes, 4 * limit);
}

TEST_F(LogViewerTest, UnreadableFileIsReportedAtEachNotification)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    const QString missing = dir.filePath(QStringLiteral("missing.log"));
    // Called directly in place of a notification. Before a log file is set, the view may stay
    // empty or report the failed opening; both are accepted.
    viewer.updateView(missing);
    EXPECT_TRUE(viewer.textView()->toPlainText().isEmpty() ||
                viewer.textView()->toPlainText().startsWith(QStringLiteral("Opening ")));
    viewer.setLogFile(missing);
    viewer.updateView(missing);
    // The path and a colon are followed by the reason, which depends on the system, so only the
    // beginning is compared.
    EXPECT_TRUE(lines(viewer).last().startsWith(QStringLiteral("Opening ") + missing + QStringLiteral(": ")));
    EXPECT_FALSE(viewer.logFile()->isOpen());
}

TEST_F(LogViewerTest, SetFormatKeepsRulesUnique)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    viewer.setFormat(QRegExp(QStringLiteral("A")), QColor(Qt::red));
    viewer.setFormat(QRegExp(QStringLiteral("A")), QColor(Qt::red));
    EXPECT_EQ(viewer.formats().size(), 1);
    // A rule counts as the same only if pattern and colour both agree: red "A" twice gives one
    // rule, blue "A" is a second.
    viewer.setFormat(QRegExp(QStringLiteral("A")), QColor(Qt::blue));
    EXPECT_EQ(viewer.formats().size(), 2);
}

TEST_F(LogViewerTest, RulesGeometryAndMinimisedStatePersistUnderTheName)
{
    {
        LogViewer viewer(QStringLiteral("Persisted"));
        viewer.setFormat(QRegExp(QStringLiteral("ERR")), QColor(Qt::red));
        viewer.setFormat(QRegExp(QStringLiteral("WARN"), Qt::CaseInsensitive), QColor(Qt::yellow));
        // The viewer ends with this block, so whatever it stores on the way out is there before
        // the settings are read below.
        viewer.resize(420, 310);
    }
    {
        QSettings settings;
        settings.sync();
        // "formats/size" is the entry that QSettings keeps for the length of an array, here the
        // two rules.
        EXPECT_EQ(settings.value(QStringLiteral("Persisted/formats/size")).toInt(), 2);
        EXPECT_TRUE(settings.contains(QStringLiteral("Persisted/geometry")));
        EXPECT_FALSE(settings.value(QStringLiteral("Persisted/minimized")).toBool());
    }
    LogViewer again(QStringLiteral("Persisted"));
    ASSERT_EQ(again.formats().size(), 2);
    EXPECT_EQ(again.formats().at(0).pattern.pattern(), QStringLiteral("ERR"));
    EXPECT_EQ(again.formats().at(1).pattern.caseSensitivity(), Qt::CaseInsensitive);
    EXPECT_EQ(again.formats().at(1).color, QColor(Qt::yellow));
    EXPECT_EQ(again.size(), QSize(420, 310));
    // A rule read back from the settings must equal the same rule set again, or the list would
    // grow by one at every start.
    again.setFormat(QRegExp(QStringLiteral("ERR")), QColor(Qt::red));
    EXPECT_EQ(again.formats().size(), 2);
}

TEST_F(LogViewerTest, SearchForwardAndBackward)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    follow(viewer);
    append(path, "alpha\nBeta one\nbeta two\n");
    ASSERT_TRUE(waitFor([&]() { return lines(viewer).size() == 4; }));
    // Searching starts at the cursor, so it goes to the top first to have both matches ahead of
    // it.
    viewer.textView()->moveCursor(QTextCursor::Start);
    viewer.findTextNext(); // nothing searched yet: no effect
    EXPECT_FALSE(viewer.textView()->textCursor().hasSelection());

    // Must be set up before findText(), which does not return until the modal dialog is closed.
    const auto answer = toolkittest::whenModalShows(
        [](QWidget* modal)
        {
            QInputDialog* input = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), QStringLiteral("Find"));
            EXPECT_EQ(input->labelText(), QStringLiteral("Text:"));
            input->setTextValue(QStringLiteral("beta"));
            input->accept();
        });
    viewer.findText();
    // findText() keeps the text and already jumps to the first match. "beta" finds "Beta one", so
    // case is ignored.
    EXPECT_EQ(viewer.searchText(), QStringLiteral("beta"));
    EXPECT_EQ(viewer.textView()->textCursor().block().text(), QStringLiteral("Beta one"));
    viewer.findTextNext();
    EXPECT_EQ(viewer.textView()->textCursor().block().text(), QStringLiteral("beta two"));
    viewer.findTextNext(); // no wrap-around
    EXPECT_EQ(viewer.textView()->textCursor().block().text(), QStringLiteral("beta two"));
    viewer.findTextPrev();
    EXPECT_EQ(viewer.textView()->textCursor().block().text(), QStringLiteral("Beta one"));
}

TEST_F(LogViewerTest, SettingsDialogEditsRulesAndLineCount)
{
    QVector<Format> rules;
    for (const char* p : {"A", "B", "C"})
    {
        Format f;
        f.pattern = QRegExp(QString::fromLatin1(p));
        f.color = QColor(Qt::green);
        rules << f;
    }
    SettingsDlg dialog(rules, 1000);
    EXPECT_EQ(dialog.lineCountBox()->maximum(), 999999);
    EXPECT_EQ(dialog.lineCount(), 1000);
    // Removing A shifts the rest: B becomes 0 and C becomes 1. Button ids and labels must be
    // renumbered with them, because an id is the index of its rule, and id 2 no longer exists.
    dialog.delFormat(0);
    ASSERT_EQ(dialog.formats().size(), 2);
    EXPECT_EQ(dialog.formats().at(0).pattern.pattern(), QStringLiteral("B"));
    EXPECT_EQ(dialog.colorButtons()->button(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.colorButtons()->button(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.colorButtons()->button(2), nullptr);
    EXPECT_EQ(dialog.deleteButtons()->buttons().size(), 2);

    dialog.addFormat();
    ASSERT_EQ(dialog.formats().size(), 3);
    EXPECT_EQ(dialog.formats().at(2).color, QColor(Qt::black));
    EXPECT_EQ(dialog.colorButtons()->button(2)->text(), QStringLiteral("2"));
    // Typing changes only the edit field. The rule keeps its empty pattern until accept() copies
    // the text over, so a dialog that is not accepted leaves the patterns alone.
    dialog.patternEdits().at(2)->setText(QStringLiteral("NEW"));
    EXPECT_TRUE(dialog.formats().at(2).pattern.isEmpty());
    dialog.lineCountBox()->setValue(0);
    dialog.accept();
    EXPECT_EQ(dialog.formats().at(2).pattern.pattern(), QStringLiteral("NEW"));
    EXPECT_EQ(dialog.lineCount(), 0);
}

TEST_F(LogViewerTest, ChangeSettingsAppliesAnAcceptedDialog)
{
    LogViewer viewer(QStringLiteral("TestLog"));
    viewer.setFormat(QRegExp(QStringLiteral("A")), QColor(Qt::red));
    const auto answer = toolkittest::whenModalShows(
        [](QWidget* modal)
        {
            SettingsDlg* dialog = qobject_cast<SettingsDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->patternEdits().at(0)->setText(QStringLiteral("Z"));
            dialog->lineCountBox()->setValue(0);
            dialog->accept();
        });
    // Blocks until the callback has accepted the dialog, so the new rules and the limit are in
    // force when it returns.
    viewer.changeSettings();
    EXPECT_EQ(viewer.formats().at(0).pattern.pattern(), QStringLiteral("Z"));
    EXPECT_EQ(viewer.textView()->maximumBlockCount(), 0);
}

TEST(LogViewerSearchFormTest, FindsAMatchExactlyWhenTheRulesPatternDoes)
{
    // Cases where cutting ".*" from the ends could change the meaning: an escaped dot before the
    // star, an escaped backslash before ".*", an alternative, a doubled star, an end anchor, a
    // back reference, and ".*" inside a character class.
    const QStringList patterns = {QStringLiteral(".*DEBUG.*"),   QStringLiteral(".*"),    QStringLiteral(""),
                                  QStringLiteral("^.*WARN"),     QStringLiteral("x\\.*"), QStringLiteral("x\\\\.*"),
                                  QStringLiteral(".*|z"),        QStringLiteral(".**a"),  QStringLiteral(".*$"),
                                  QStringLiteral("(a)(b).*\\2"), QStringLiteral("a.*.*"), QStringLiteral(".*[.*]")};
    const QStringList lines = {QStringLiteral(""),     QStringLiteral("DEBUG x"), QStringLiteral("a WARN"),
                               QStringLiteral("WARN"), QStringLiteral("x."),      QStringLiteral("x\\y"),
                               QStringLiteral("x"),    QStringLiteral("abb"),     QStringLiteral("ab b"),
                               QStringLiteral("*"),    QStringLiteral("z\n"),     QStringLiteral("aaa")};
    for (const QString& p : patterns)
    {
        for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        {
            const QRegExp rule(p, cs);
            const QRegExp search = LogViewer::searchFormOf(rule);
            EXPECT_EQ(search.caseSensitivity(), cs);
            // Only found or not found is compared, since the position may differ: in "a DEBUG" the
            // pattern ".*DEBUG.*" matches at 0 and "DEBUG" at 2. Twelve patterns, two case
            // settings and twelve lines give 288 comparisons.
            for (const QString& line : lines)
                EXPECT_EQ(line.indexOf(rule) != -1, line.indexOf(search) != -1)
                    << p.toStdString() << " on '" << line.toStdString() << "'";
        }
    }
    // The loop above would also pass if the rule came back unchanged; this line requires that the
    // pattern really is shortened.
    EXPECT_EQ(LogViewer::searchFormOf(QRegExp(QStringLiteral(".*DEBUG.*"))).pattern(), QStringLiteral("DEBUG"));
    // In wildcard syntax the star and dot have another meaning, so such a rule must be left as it
    // is.
    EXPECT_EQ(LogViewer::searchFormOf(QRegExp(QStringLiteral("*.log"), Qt::CaseSensitive, QRegExp::Wildcard)).pattern(),
              QStringLiteral("*.log"));
}

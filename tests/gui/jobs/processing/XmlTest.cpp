// The processing XML held by the library: sections, comment, changed flag, history, saving.

#include "../support/LibraryFixture.h"
#include "../support/MessageCapture.h"

#include <QSignalSpy>

using namespace jobstest;

namespace
{
// The text the model prints for an empty processing, with four blanks per level. Tests compare it
// whole, since the changed flag depends on the text including its layout.
const QString emptyPrinted = "<ip>\n    <ipgraph />\n    <ipgui />\n    <ipmastercontrol />\n</ip>\n";

// The columns of each dataChanged range, "first-last".
QStringList ranges(const QSignalSpy& spy)
{
    // The first two signal arguments are the top left and bottom right index. "4-4" is the changed
    // flag alone, "0-4" the name up to the flag.
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << QString("%1-%2")
                   .arg(args.at(0).value<QModelIndex>().column())
                   .arg(args.at(1).value<QModelIndex>().column());
    return out;
}

void setAutoCommit(Zr::ZrCredentials& credentials, bool on)
{
    // Constructing a Model sets this entry from the environment, so a test has to store its own
    // value afterwards. The tests do so after load().
    credentials.storeEntry(Zr::ZrCredentials::AutoCommitGuiXml, on);
}
} // namespace

TEST_P(Library, GraphChangesAreMarkedAndAnnounceOnlyTheFlag)
{
    load();
    const int p = model->addProcessing(QModelIndex(), "p");
    ASSERT_GT(p, 0);
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    // An unknown ID gives a null string, which callers can tell from an empty text.
    EXPECT_TRUE(model->getIpXml(p + 100).isNull());

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    // Unchanged after a save: nothing happens.
    model->replaceGraphXml(QStringLiteral("<ipgraph></ipgraph>"), p);
    // <ipgraph></ipgraph> prints as <ipgraph />, the text already held. With no difference there
    // is no undo step, no flag and no signal.
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_FALSE(model->isProcessingChanged(p));
    int undo = -1, redo = -1;
    model->undoDataAvailable(p, undo, redo);
    EXPECT_EQ(0, undo);
    EXPECT_TRUE(changed.isEmpty());

    // A parameter edit: the flag cell alone is announced, never the XML column.
    model->replaceGraphXml(QStringLiteral("<ipgraph><node name=\"a\"/></ipgraph>"), p);
    EXPECT_TRUE(model->isProcessingChanged(p));
    EXPECT_TRUE(model->getIpXml(p).contains("<node name=\"a\" />"));
    model->undoDataAvailable(p, undo, redo);
    EXPECT_EQ(1, undo);
    EXPECT_EQ(0, redo);
    EXPECT_EQ(QStringList({"4-4"}), ranges(changed));
    EXPECT_EQ(0, reset.count());

    // The graph as it was saved clears the flag again.
    model->replaceGraphXml(QStringLiteral("<ip><ipgraph/></ip>"), p);
    // The section is also found inside an <ip>. The printed text equals the saved one again, so
    // the flag is dropped and announced a second time.
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_FALSE(model->isProcessingChanged(p));
    EXPECT_EQ(QStringList({"4-4", "4-4"}), ranges(changed));

    // Neither the section nor holding it: nothing.
    model->replaceGraphXml(QStringLiteral("<other><x/></other>"), p);
    model->replaceGraphXml(QStringLiteral("not xml"), p);
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_EQ(2, changed.count());
}

TEST_P(Library, OtherLayoutIsPrintedAnewAndOutputGoesLast)
{
    // The row is stored on one line. Replacing a section prints the whole document with line
    // breaks, so even an identical <ipgraph/> gives a text that differs from the saved one and
    // marks the processing as changed.
    const int p = database->insertProcessing("p", "<ip><ipgraph/><ipgui/><ipmastercontrol/></ip>");
    const int bad = database->insertProcessing("bad", "<ip>");
    load();
    model->replaceGraphXml(QStringLiteral("<ipgraph/>"), p);
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_TRUE(model->isProcessingChanged(p));

    // There is no <output> yet, so it is appended behind <ipmastercontrol>. The second call
    // replaces it there instead of adding another.
    model->replaceOutputXml(QStringLiteral("<output><target kind=\"dpx\"/></output>"), p);
    const QString xml = model->getIpXml(p);
    EXPECT_EQ("<ip>\n    <ipgraph />\n    <ipgui />\n    <ipmastercontrol />\n    <output>\n        <target "
              "kind=\"dpx\" />\n    </output>\n</ip>\n",
              xml);
    model->replaceOutputXml(QStringLiteral("<output/>"), p);
    EXPECT_TRUE(model->getIpXml(p).contains("    <output />\n</ip>"));

    // Column 1 that does not parse stays as it is.
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), bad);
    EXPECT_EQ("<ip>", model->getIpXml(bad));
    EXPECT_FALSE(model->isProcessingChanged(bad));
}

TEST_P(Library, UndoAfterGraphAndGuiGivesTheTextBeforeTheGraphChange)
{
    load();
    // Auto commit is off so that the editor section stays in the model as an unsaved change and is
    // not written to the row.
    setAutoCommit(*database->credentials, false);
    const int p = model->addProcessing(QModelIndex(), "p");
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), p);
    // An editor section makes no undo step of its own. The only step is the one from the graph
    // change, so a single undo goes back past both edits to the empty processing.
    model->replaceGuiXml(QStringLiteral("<ipgui><layout x=\"1\"/></ipgui>"), p);
    EXPECT_TRUE(model->getIpXml(p).contains("<layout x=\"1\" />"));

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reloaded(model.get(), &Model::processingReloaded);
    model->undo(p);
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_FALSE(model->isProcessingChanged(p));
    // Undo swaps the whole text, so it announces the XML column after the flag. Plain section
    // edits announce the flag only.
    EXPECT_EQ(QStringList({"4-4", "1-1"}), ranges(changed));
    EXPECT_EQ(1, reloaded.count());
    model->undo(p);
    // With no step left, a second undo does nothing and sends no signal.
    EXPECT_EQ(1, reloaded.count());

    model->redo(p);
    EXPECT_TRUE(model->getIpXml(p).contains("<n />"));
    // Redo brings back the text as it stood right after the graph change; the layout added later
    // is not part of that step.
    EXPECT_FALSE(model->getIpXml(p).contains("layout"));
    EXPECT_TRUE(model->isProcessingChanged(p));
    EXPECT_EQ(2, reloaded.count());

    // 7 is a marker: for an unknown ID both output values must be left untouched, so callers need
    // to initialise them.
    int undo = 7, redo = 7;
    model->undoDataAvailable(p + 50, undo, redo);
    EXPECT_EQ(7, undo);
    EXPECT_EQ(7, redo);
}

TEST_P(Library, AutoCommitWritesEditorSectionsOfUnchangedProcessingsOnly)
{
    load();
    setAutoCommit(*database->credentials, true);
    const int p = model->addProcessing(QModelIndex(), "p");
    // The processing has no unsaved changes, so the new section goes straight into the row. Model
    // and database then agree, and neither a flag nor an undo step results.
    model->replaceGuiXml(QStringLiteral("<ipgui><layout/></ipgui>"), p);
    EXPECT_FALSE(model->isProcessingChanged(p));
    EXPECT_EQ(model->getIpXml(p).toStdString(), database->row(p).data);
    // The version attribute is added by the model; the section passed in has none.
    EXPECT_TRUE(model->getIpXml(p).contains("<ipgui version=\"1.0\">"));
    int undo = -1, redo = -1;
    model->undoDataAvailable(p, undo, redo);
    EXPECT_EQ(0, undo);

    // A changed processing: the section goes into column 1 only.
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), p);
    // The row holds the whole document. Writing it now for the sake of one editor section would
    // also store the unsaved graph, so the row must stay as it is until a real save.
    const std::string before = database->row(p).data;
    model->replaceMasterControlXml(QStringLiteral("<ip><ipmastercontrol><mc/></ipmastercontrol></ip>"), p);
    EXPECT_EQ(before, database->row(p).data);
    EXPECT_TRUE(model->isProcessingChanged(p));
    EXPECT_TRUE(model->getIpXml(p).contains("<ipmastercontrol version=\"1.0\">"));

    // A missing entry counts as on.
    Zr::ZrCredentials copy(*database->credentials);
    EXPECT_TRUE(copy.hasEntry(Zr::ZrCredentials::AutoCommitGuiXml));
}

TEST_P(Library, AutoCommitOffMarksEditorSectionChanges)
{
    load();
    setAutoCommit(*database->credentials, false);
    const int p = model->addProcessing(QModelIndex(), "p");
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->replaceGuiXml(QStringLiteral("<ipgui><layout/></ipgui>"), p);
    EXPECT_TRUE(model->isProcessingChanged(p));
    // The row still has the text from adding the processing; only the copy in the model has moved
    // on.
    EXPECT_EQ(emptyPrinted.toStdString(), database->row(p).data);
    EXPECT_EQ(QStringList({"4-4"}), ranges(changed));
}

TEST_P(Library, CommentLivesInTheEditorSections)
{
    load();
    setAutoCommit(*database->credentials, false);
    const int p = model->addProcessing(QModelIndex(), "p");
    const QModelIndex comment = at("/p").sibling(at("/p").row(), Model::CommentColumn);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Setting an empty comment on a processing without one is no change: it returns false and must
    // not set the flag.
    EXPECT_FALSE(model->setData(comment, QString("")));
    EXPECT_TRUE(model->setData(comment, QString(" my note ")));
    EXPECT_TRUE(model->isProcessingChanged(p));
    // The flag is announced before the comment cell. The XML column is not announced, although its
    // text has changed too.
    EXPECT_EQ(QStringList({"4-4", "5-5"}), ranges(changed));
    EXPECT_TRUE(model->getIpXml(p).contains(
        "<ipgui version=\"1.0\">\n        <Comment>\n            <![CDATA[my note]]>\n        </Comment>"))
        << model->getIpXml(p).toStdString();

    // The same text plus a blank is another text.
    EXPECT_FALSE(model->setData(comment, QString(" my note ")));
    // Saving clears the flag, so the next edit can show by itself whether it marks the processing.
    model->saveProcessing(p);
    EXPECT_FALSE(model->isProcessingChanged(p));
    // The comparison uses the text as entered, with its blanks. One more blank is therefore a
    // change, although the XML holds the trimmed "my note" both times.
    EXPECT_TRUE(model->setData(comment, QString(" my note  ")));
    EXPECT_TRUE(model->isProcessingChanged(p));

    // An <ipgui> without a comment keeps the comment; the master controls get a copy.
    model->replaceGuiXml(QStringLiteral("<ipgui><layout/></ipgui>"), p);
    // The section passed in has no comment. The library appends its own behind <mc />, as it does
    // behind <layout /> in <ipgui>.
    model->replaceMasterControlXml(QStringLiteral("<ipmastercontrol><mc/></ipmastercontrol>"), p);
    const QString xml = model->getIpXml(p);
    EXPECT_TRUE(xml.contains("<ipgui version=\"1.0\">\n        <layout />\n        <Comment>\n            <![CDATA[my "
                             "note]]>\n        </Comment>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ipmastercontrol version=\"1.0\">\n        <mc />\n        <Comment>\n            "
                             "<![CDATA[my note]]>\n        </Comment>"))
        << xml.toStdString();

    // An existing comment text is replaced in place.
    model->replaceGuiXml(QStringLiteral("<ipgui><Comment>theirs</Comment><other/></ipgui>"), p);
    // The library's comment wins over "theirs". As the text already exists, it stays plain and
    // keeps its place before <other />; only a newly made comment is written as CDATA.
    EXPECT_TRUE(model->getIpXml(p).contains("<Comment>my note</Comment>\n        <other />"))
        << model->getIpXml(p).toStdString();
}

TEST_P(Library, ReadOnlyProcessingsStayAsTheyAre)
{
    const int p = database->insertProcessing("locked", emptyPrinted.toStdString(), 1);
    load();
    // Edits to a read-only processing are dropped without a message, and even an explicit mark has
    // no effect. Only saving tells the user why.
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), p);
    model->replaceGuiXml(QStringLiteral("<ipgui><n/></ipgui>"), p);
    model->markProcessingChanged(p, true);
    EXPECT_EQ(emptyPrinted, model->getIpXml(p));
    EXPECT_FALSE(model->isProcessingChanged(p));
    BoxAnswers boxes({QMessageBox::Ok});
    model->saveProcessing(p);
    EXPECT_EQ(QStringList({"Save Processing|Processing 'locked' is read only."}), boxes.texts());
}

TEST_P(Library, SavingWritesTheRowAndClearsTheMark)
{
    load();
    const int p = model->addProcessing(QModelIndex(), "p");
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), p);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // The spy was created after the edit, so the one "4-4" comes from the save clearing the flag.
    model->saveProcessing(at("/p"));
    EXPECT_FALSE(model->isProcessingChanged(p));
    EXPECT_EQ(model->getIpXml(p).toStdString(), database->row(p).data);
    EXPECT_EQ(QStringList({"4-4"}), ranges(changed));
    // An invalid index is accepted and leaves nothing to save; views may pass one when nothing is
    // selected.
    model->saveProcessing(QModelIndex());
}

TEST_P(Library, RowChangedByOthersAsksBeforeOverwriting)
{
    load();
    const int p = model->addProcessing(QModelIndex(), "p");
    model->replaceGraphXml(QStringLiteral("<ipgraph><mine/></ipgraph>"), p);
    // The row is changed behind the model's back. A save compares the row with the record last
    // read or written, and this difference is what brings up the question.
    database->setData(p, "<ip><ipgraph><theirs/></ipgraph></ip>");

    // No, then no reload: nothing changes.
    {
        // The answers are used in order: the first No refuses to overwrite, the second refuses to
        // reload. Both the user's edit and the other's row must survive that.
        BoxAnswers boxes({QMessageBox::No, QMessageBox::No});
        EXPECT_EQ(Model::SaveResult::KeptByUser, model->saveProcessing(p));
        EXPECT_EQ(QStringList({"Save Processing|Processing 'p' has been changed in the job database. Do you want to "
                               "overwrite it?",
                               "Save Processing|Do you want to reload the processing from the job database? Your "
                               "changes will be lost."}),
                  boxes.texts());
        EXPECT_TRUE(model->isProcessingChanged(p));
        EXPECT_EQ("<ip><ipgraph><theirs/></ipgraph></ip>", database->row(p).data);
    }
    // Yes: overwritten.
    {
        // The refused save left the conflict open, so the same question comes again. Yes settles
        // it, and the reload question is not asked.
        BoxAnswers boxes({QMessageBox::Yes});
        EXPECT_EQ(Model::SaveResult::Done, model->saveProcessing(p));
        EXPECT_EQ(1, boxes.texts().size());
        EXPECT_FALSE(model->isProcessingChanged(p));
        EXPECT_EQ(model->getIpXml(p).toStdString(), database->row(p).data);
    }
}

TEST_P(Library, RowChangedByOthersCanBeReloaded)
{
    load();
    const int p = model->addProcessing(QModelIndex(), "p");
    model->replaceGraphXml(QStringLiteral("<ipgraph><mine/></ipgraph>"), p);
    database->setData(p, "<ip><ipgraph><theirs/></ipgraph></ip>");
    QSignalSpy reloaded(model.get(), &Model::processingReloaded);
    BoxAnswers boxes({QMessageBox::No, QMessageBox::Yes});
    // Reloading also counts as Done, although the user's own edit is given up: model and row agree
    // again.
    EXPECT_EQ(Model::SaveResult::Done, model->saveProcessing(p));
    EXPECT_EQ(2, boxes.texts().size());
    // The text is taken exactly as stored and not printed anew; a new layout would make it differ
    // from the row.
    EXPECT_EQ("<ip><ipgraph><theirs/></ipgraph></ip>", model->getIpXml(p));
    EXPECT_FALSE(model->isProcessingChanged(p));
    EXPECT_EQ(1, reloaded.count());
    // Saving now finds no change by others.
    model->replaceGraphXml(QStringLiteral("<ipgraph><again/></ipgraph>"), p);
    // The reload has renewed the saved record. If it were still the old one, this save would ask
    // again.
    model->saveProcessing(p);
    EXPECT_FALSE(model->isProcessingChanged(p));
}

TEST_P(Library, RowDeletedByOthersIsNeverShownAsSaved)
{
    load();
    const int p = model->addProcessing(QModelIndex(), "gone");
    model->replaceGraphXml(QStringLiteral("<ipgraph><mine/></ipgraph>"), p);
    database->remove(p);
    MessageCapture messages;
    // A missing row is treated as changed by others, so the overwrite question comes first. Yes
    // then updates no row, and the save must report that instead of clearing the flag.
    BoxAnswers boxes({QMessageBox::Yes});
    model->saveProcessing(p);
    EXPECT_EQ(1, boxes.texts().size());
    EXPECT_TRUE(model->isProcessingChanged(p));
    EXPECT_TRUE(model->getIpXml(p).contains("<mine />"));
    EXPECT_TRUE(messages.critical().contains("Processing 'gone' no longer exists in the job database."))
        << messages.critical().join("\n").toStdString();
    // The processing stays in the list of unsaved ones, so the user's work is not lost unnoticed.
    EXPECT_EQ("- /gone\n", model->listChangedProcessings());
    // Overwriting does not insert the row again.
    EXPECT_TRUE(database->rows().empty());
}

TEST_P(Library, SaveAllAndListWalkEachSubtreeLastChildFirst)
{
    const int a = database->insertProcessing("d/a", emptyPrinted.toStdString());
    const int b = database->insertProcessing("d/b", emptyPrinted.toStdString());
    const int c = database->insertProcessing("c", emptyPrinted.toStdString());
    const int u = database->insertProcessing("d/u", emptyPrinted.toStdString());
    load();
    for (int key : {a, b, c})
        model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), key);
    // The top level is walked in order, d before c, but the children of d from last to first: u is
    // unchanged and skipped, then come b and a.
    EXPECT_EQ("- /d/b\n- /d/a\n- /c\n", model->listChangedProcessings());
    model->saveChangedProcessings();
    EXPECT_EQ(QString(""), model->listChangedProcessings());
    for (int key : {a, b, c})
        EXPECT_EQ(model->getIpXml(key).toStdString(), database->row(key).data);
    EXPECT_EQ(emptyPrinted.toStdString(), database->row(u).data);
}

TEST_P(Library, ReloadTakesTheRowAsStoredAndKeepsTheItemInPlace)
{
    const int p = database->insertProcessing("/dir/name", emptyPrinted.toStdString());
    load();
    model->replaceGraphXml(QStringLiteral("<ipgraph><n/></ipgraph>"), p);
    {
        auto other = database->other();
        // Name, XML and the read-only flag change together, so one reload has to take over all
        // three.
        db::ColumnList columns(other->processing.name, "elsewhere/renamed", 0);
        columns.add(other->processing.data, "<ip><x/></ip>", 0);
        columns.add(other->processing.persistent, 1);
        db::Condition where(other->processing.pkey);
        where.equals(p);
        db::Update update(columns);
        update.where(where);
        other->execute(update);
    }
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reloaded(model.get(), &Model::processingReloaded);
    model->reloadProcessing(p);
    // The whole reload is announced as one range, from the name to the flag.
    EXPECT_EQ(QStringList({"0-4"}), ranges(changed));
    EXPECT_EQ(1, reloaded.count());
    EXPECT_EQ("renamed", cell(p, Model::NameColumn).toString());
    // The path cell takes the stored name as it is, without a leading "/", and the name cell its
    // last part. The tree position does not follow the new path.
    EXPECT_EQ("elsewhere/renamed", cell(p, Model::PathColumn).toString());
    EXPECT_EQ("<ip><x/></ip>", model->getIpXml(p));
    EXPECT_EQ(1, cell(p, Model::ReadOnlyColumn).toInt());
    // The flag is cleared because the unsaved graph edit has been replaced by the row's text.
    EXPECT_FALSE(model->isProcessingChanged(p));
    // Still below the directory it was loaded into.
    EXPECT_EQ(1, model->rowCount(at("/dir/")));
    int undo = 0, redo = 0;
    model->undoDataAvailable(p, undo, redo);
    // One step comes from the graph edit and one from the reload, so the user can still go back to
    // the text the reload replaced.
    EXPECT_EQ(2, undo);

    // A row gone: nothing changes, the signal still comes.
    database->remove(p);
    model->reloadProcessing(p);
    EXPECT_EQ(2, reloaded.count());
    EXPECT_EQ("<ip><x/></ip>", model->getIpXml(p));
    // For an ID the tree does not know, not even the signal is sent, so the count stays at 2.
    model->reloadProcessing(p + 77);
    EXPECT_EQ(2, reloaded.count());
}

// The processing library's tree: loading, adding, renaming and the cells shown to views.

#include "../support/LibraryFixture.h"
#include "../support/ModelCheck.h"

#include <QSignalSpy>

using namespace jobstest;

namespace
{
// The comment is kept inside <ipgui>, so the comment cell can only show "warm look" if the stored
// XML has been parsed.
const std::string xmlWithComment =
    "<ip><ipgraph/><ipgui version=\"1.0\"><Comment>warm look</Comment></ipgui><ipmastercontrol/></ip>";
}

TEST_P(Library, RowsBecomeDirectoriesAndProcessings)
{
    const int c = database->insertProcessing("a/b/c", xmlWithComment);
    // The third argument sets the read-only flag and the fourth the template flag. Here d gets
    // both, c neither.
    const int d = database->insertProcessing("a/b/d", "<ip/>", 1, 1);
    const int x = database->insertProcessing("x", "not xml");
    load();
    ModelCheck check(model.get());

    // Each child is listed as name=path. A directory's path ends in "/" and a processing's does
    // not, which lets at() tell the two apart when their names are equal. Rows stored without a
    // leading "/" still get one in the tree.
    EXPECT_EQ(QStringList({"a=/a/", "x=/x"}), children(QModelIndex()));
    const QModelIndex a = at("/a/");
    EXPECT_EQ(QStringList({"b=/a/b/"}), children(a));
    EXPECT_EQ(QStringList({"c=/a/b/c", "d=/a/b/d"}), children(at("/a/b/")));
    EXPECT_TRUE(model->isDirectory(a));
    EXPECT_FALSE(model->isDirectory(at("/x")));
    EXPECT_FALSE(model->isDirectory(QModelIndex()));

    EXPECT_EQ(c, cell(at("/a/b/c"), Model::IdColumn).toInt());
    EXPECT_EQ("warm look", cell(c, Model::CommentColumn).toString());
    // XML that does not parse gives an empty comment, while the XML cell keeps the text as stored.
    EXPECT_EQ(QString(""), cell(x, Model::CommentColumn).toString());
    EXPECT_EQ("not xml", cell(x, Model::XmlColumn).toString());
    EXPECT_EQ(1, cell(d, Model::ReadOnlyColumn).toInt());
    EXPECT_EQ(1, cell(d, Model::TemplateColumn).toInt());
    EXPECT_FALSE(cell(d, Model::ChangedColumn).toBool());
    // A directory has no row of its own, so its ID is -1 and its XML is a null string rather than
    // an empty one.
    EXPECT_EQ("-1", cell(a, Model::IdColumn).toString());
    EXPECT_TRUE(cell(a, Model::XmlColumn).toString().isNull());

    EXPECT_EQ(-1, model->data(a, Qt::UserRole).toInt());
    EXPECT_EQ(x, model->data(at("/x"), Qt::UserRole).toInt());
    EXPECT_EQ("/a/b/d", model->data(at("/a/b/d"), Qt::ToolTipRole).toString());
    EXPECT_FALSE(model->data(at("/a/b/c"), Qt::DecorationRole).isValid());
    // Row 1 below /a/b/ is d, the second child. With both flags set it has a pixmap in column 3,
    // while the name cell of c has no decoration.
    EXPECT_FALSE(model->data(at("/a/b/d").sibling(1, 3), Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_FALSE(model->data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model->data(at("/x"), Qt::WhatsThisRole).isValid());
    EXPECT_EQ("name", model->headerData(0, Qt::Horizontal).toString());
    EXPECT_EQ("ID", model->headerData(7, Qt::Horizontal).toString());

    EXPECT_TRUE(model->isReadOnly(d));
    EXPECT_FALSE(model->isReadOnly(c));
    // An ID that is not in the tree counts as writable; callers get no separate sign that it is
    // unknown.
    EXPECT_FALSE(model->isReadOnly(999));
    const QList<QModelIndex> templates = model->getProcessingTemplates();
    ASSERT_EQ(1, templates.size());
    EXPECT_EQ(Model::TemplateColumn, templates.first().column());
    // The returned index points at the template column, so the ID has to be fetched from column 7
    // of the same row.
    EXPECT_EQ(d, model->data(templates.first().sibling(templates.first().row(), 7), Qt::DisplayRole).toInt());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join("\n").toStdString();
}

// The outcome depends on the order of the rows. "/s/b" and "s/b" share one directory but remain
// two processings. "p" followed by "p/q" gives a processing and a directory side by side. With
// "r/q" first, the directory r already exists when "r" arrives, and that row gets no entry of its
// own. Names without any part, "" and "///", are left out.
TEST_P(Library, SlashesAndOrderDecideWhatIsReused)
{
    database->insertProcessing("/s/b", "<ip/>");
    database->insertProcessing("s/b", "<ip/>");
    database->insertProcessing("p", "<ip/>");
    database->insertProcessing("p/q", "<ip/>");
    database->insertProcessing("r/q", "<ip/>");
    database->insertProcessing("r", "<ip/>");
    database->insertProcessing("", "<ip/>");
    database->insertProcessing("///", "<ip/>");
    load();
    EXPECT_EQ(QStringList({"s=/s/", "p=/p", "p=/p/", "r=/r/"}), children(QModelIndex()));
    EXPECT_EQ(QStringList({"b=/s/b", "b=/s/b"}), children(at("/s/")));
    EXPECT_EQ(QStringList({"q=/r/q"}), children(at("/r/")));
}

TEST_P(Library, FlagsFollowTheKindOfEntry)
{
    const int plain = database->insertProcessing("d/plain", "<ip/>");
    const int locked = database->insertProcessing("d/locked", "<ip/>", 1);
    load();
    const Qt::ItemFlags common = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    const QModelIndex dir = at("/d/");
    // The invalid index stands for the root: it accepts drops, so entries can be moved to the top
    // level, but it can be neither selected nor dragged.
    EXPECT_EQ(Qt::ItemIsDropEnabled, model->flags(QModelIndex()));
    EXPECT_EQ(common | Qt::ItemIsEditable | Qt::ItemIsDropEnabled, model->flags(dir));
    // Only the name cell of a directory can be edited or dropped on; its comment cell cannot.
    EXPECT_EQ(common, model->flags(dir.sibling(dir.row(), 5)));
    const QModelIndex p = at("/d/plain");
    EXPECT_EQ(common | Qt::ItemIsEditable, model->flags(p));
    // A processing can be edited in its name and in its comment (column 5), but not in its XML
    // (column 1).
    EXPECT_EQ(common | Qt::ItemIsEditable, model->flags(p.sibling(p.row(), 5)));
    EXPECT_EQ(common, model->flags(p.sibling(p.row(), 1)));
    const QModelIndex l = at("/d/locked");
    // The read-only flag takes editing away from both cells, yet the entry can still be selected
    // and dragged.
    EXPECT_EQ(common, model->flags(l));
    EXPECT_EQ(common, model->flags(l.sibling(l.row(), 5)));
    EXPECT_EQ(Qt::MoveAction, model->supportedDragActions());
    EXPECT_EQ(Qt::MoveAction, model->supportedDropActions());
    EXPECT_EQ(QStringList({"application/vnd.text.list"}), model->mimeTypes());
    // A Qt view may remove the source rows after a move. Refusing here keeps such a view from
    // taking entries out of the tree.
    EXPECT_FALSE(model->removeRows(0, 1));
    EXPECT_TRUE(model->getHiddenItems().isEmpty());
    EXPECT_TRUE(model->updateOrderOfChildren(dir));
    EXPECT_FALSE(model->getVirtualIconContent(p).isValid());
    (void)plain;
    (void)locked;
}

TEST_P(Library, AddingProcessingsAndDirectories)
{
    const int base = database->insertProcessing("looks/day", "<ip/>");
    load();
    const QModelIndex looks = at("/looks/");

    // A processing's index as parent adds to that processing's directory.
    TiXmlDocument doc;
    doc.Parse("<ip><ipgraph/><ipgui><Comment>old</Comment></ipgui></ip>");
    // Blanks around the name are cut off before the path is built, so "  night " becomes
    // /looks/night.
    const int night = model->addProcessing(at("/looks/day"), "  night ", doc.RootElement(), true);
    ASSERT_GT(night, 0);
    EXPECT_EQ("/looks/night", cell(night, Model::PathColumn).toString());
    EXPECT_EQ("night", cell(night, Model::NameColumn).toString());
    EXPECT_EQ(1, cell(night, Model::TemplateColumn).toInt());
    EXPECT_EQ(QString(""), cell(night, Model::CommentColumn).toString());
    const tbl_processing::Record stored = database->row(night);
    EXPECT_EQ("/looks/night", stored.name);
    EXPECT_EQ(1, stored.istemplate);
    // The comment is emptied in the caller's element too.
    EXPECT_STREQ("", doc.RootElement()->FirstChildElement("ipgui")->FirstChildElement("Comment")->GetText()
                         ? doc.RootElement()->FirstChildElement("ipgui")->FirstChildElement("Comment")->GetText()
                         : "");
    // The cell and the row must hold the same text, because a later save compares the database
    // with what the model last knew.
    EXPECT_EQ(stored.data, cell(night, Model::XmlColumn).toString().toStdString());
    EXPECT_EQ(std::string::npos, stored.data.find("old"));

    // At the root, with the empty processing.
    const int top = model->addProcessing(QModelIndex(), "top");
    // Zero is the failure value of addProcessing, so a successful add is recognised by a positive
    // ID.
    ASSERT_GT(top, 0);
    EXPECT_EQ("/top", database->row(top).name);
    EXPECT_EQ("<ip>\n    <ipgraph />\n    <ipgui />\n    <ipmastercontrol />\n</ip>\n", database->row(top).data);

    // Names with "/" and text that does not parse give 0 without a message.
    EXPECT_EQ(0, model->addProcessing(looks, "a/b"));
    // An unclosed <ip> is refused before anything reaches the database.
    EXPECT_EQ(0, model->addProcessing(looks, "bad", QStringLiteral("<ip>")));

    // A name taken in the directory.
    BoxAnswers boxes({QMessageBox::Ok});
    EXPECT_EQ(0, model->addProcessing(at("/looks/"), "day"));
    EXPECT_EQ(QStringList({"Add Processing|Processing 'day' already exists, please select another name"}),
              boxes.texts());
    // Three rows: day, night and top. The refused calls have written nothing.
    EXPECT_EQ(3u, database->rows().size());

    // Directories live in the tree only; "/" and blanks are kept.
    model->addDirectory(at("/looks/day"), " new/dir ");
    // The slash does not split the name: " new/dir " is one directory, beside day, since day's own
    // index was the parent. Processing names are treated differently; they are trimmed and may not
    // contain "/".
    EXPECT_TRUE(at("/looks/ new/dir /").isValid());
    model->addDirectory(QModelIndex(), "root dir");
    EXPECT_TRUE(model->isDirectory(at("/root dir/")));
    model->addDirectory(QModelIndex(), "root dir");
    // The three entries are looks, top and root dir; adding root dir a second time made no second
    // one.
    EXPECT_EQ(3, model->rowCount());
    EXPECT_EQ(3u, database->rows().size());
    (void)base;
}

TEST_P(Library, UniqueNameAtTheDatabaseShowsTheSameBox)
{
    // Written after loading: the tree does not know the name.
    load();
    // The leading "/" matters. The model builds "/dup" for a processing at the root, and only that
    // exact text collides with the unique name. "dup" would count as another name, just as "/s/b"
    // and "s/b" can both be stored.
    database->insertProcessing("/dup", "<ip/>");
    BoxAnswers boxes({QMessageBox::Ok});
    EXPECT_EQ(0, model->addProcessing(QModelIndex(), "dup"));
    EXPECT_EQ(QStringList({"Add Processing|Processing 'dup' already exists, please select another name"}),
              boxes.texts());
    // The refused insert must not leave an entry in the tree that has no row behind it.
    EXPECT_EQ(0, model->rowCount());
}

TEST_P(Library, RenamingAProcessingWritesItsPath)
{
    const int warm = database->insertProcessing("looks/day/warm", "<ip/>");
    // Stored with a leading "/" because a rename writes the full path in that form; otherwise the
    // later rename to "cool" would not collide.
    const int cold = database->insertProcessing("/looks/day/cool", "<ip/>");
    load();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    const QModelIndex w = at("/looks/day/warm");
    EXPECT_FALSE(model->setData(w, "a/b"));
    // Only the edit role, the default of setData, renames anything.
    EXPECT_FALSE(model->setData(w, "x", Qt::DisplayRole));
    EXPECT_TRUE(model->setData(w, "hot"));
    EXPECT_EQ("/looks/day/hot", database->row(warm).name);
    EXPECT_EQ("hot", cell(warm, 0).toString());
    EXPECT_EQ("/looks/day/hot", cell(warm, 6).toString());
    // One signal for the one successful rename; the two refused calls before it announced nothing.
    ASSERT_EQ(1, changed.count());

    // The sibling's stored name is taken: the database refuses, the old name comes back.
    EXPECT_FALSE(model->setData(at("/looks/day/hot"), "cool"));
    EXPECT_EQ("hot", cell(warm, 0).toString());
    // The path cell has to go back together with the name, or the next rename would start from a
    // path the database does not have.
    EXPECT_EQ("/looks/day/hot", cell(warm, 6).toString());
    EXPECT_EQ("/looks/day/hot", database->row(warm).name);
    EXPECT_EQ("/looks/day/cool", database->row(cold).name);
}

TEST_P(Library, RenamingADirectoryRewritesEveryNameBelow)
{
    const int a = database->insertProcessing("looks/day/warm", "<ip/>");
    const int b = database->insertProcessing("looks/day/deep/x", "<ip/>");
    const int c = database->insertProcessing("looks/top", "<ip/>");
    load();
    EXPECT_TRUE(model->setData(at("/looks/day/"), "night"));
    EXPECT_EQ("/looks/night/warm", database->row(a).name);
    EXPECT_EQ("/looks/night/deep/x", database->row(b).name);
    // This row lies outside the renamed directory. It still lacks its leading "/", which shows
    // that it was not rewritten.
    EXPECT_EQ("looks/top", database->row(c).name);
    EXPECT_EQ(QStringList({"warm=/looks/night/warm", "deep=/looks/night/deep/"}), children(at("/looks/night/")));
    EXPECT_EQ("/looks/night/deep/x", cell(b, 6).toString());

    // An empty directory cannot be renamed.
    model->addDirectory(QModelIndex(), "empty");
    EXPECT_FALSE(model->setData(at("/empty/"), "full"));
    EXPECT_EQ("empty", cell(at("/empty/"), 0).toString());
}

TEST_P(Library, FailedDirectoryRenameGivesTheRowsTheirOldNamesBack)
{
    const int first = database->insertProcessing("dir/first", "<ip/>");
    database->insertProcessing("dir/second", "<ip/>");
    load();
    // An empty directory after the processings stops the walk midway.
    model->addDirectory(at("/dir/"), "zz");
    // The walk renames first and second, then reaches zz, which cannot be renamed because it is
    // empty. Both earlier renames must then be taken back.
    EXPECT_FALSE(model->setData(at("/dir/"), "renamed"));
    EXPECT_EQ(QStringList({"first=/dir/first", "second=/dir/second", "zz=/dir/zz/"}), children(at("/dir/")));
    std::vector<std::string> names;
    for (const tbl_processing::Record& r : database->rows())
        names.push_back(r.name);
    // The rows get back the exact text they had, without a leading "/", and not the tree's path
    // /dir/first.
    EXPECT_EQ(std::vector<std::string>({"dir/first", "dir/second"}), names);
    // The saved records agree with the table: a save finds no change by others.
    model->replaceGraphXml(QStringLiteral("<ipgraph><node/></ipgraph>"), first);
    model->saveProcessing(first);
    EXPECT_FALSE(model->isProcessingChanged(first));
}

TEST_P(Library, RowDeletedByOthersMidwayStopsTheRenameAndTheOthersGetTheirNamesBack)
{
    const int first = database->insertProcessing("/dir/first", "<ip/>");
    const int second = database->insertProcessing("/dir/second", "<ip/>");
    const int third = database->insertProcessing("/dir/third", "<ip/>");
    load();
    database->remove(second);
    // The walk renames first, finds no row to update for second and stops. The name of first is
    // then written back, while the tree keeps showing second although its row is gone.
    EXPECT_FALSE(model->setData(at("/dir/"), "renamed"));
    EXPECT_EQ("/dir/first", database->row(first).name);
    EXPECT_EQ("/dir/third", database->row(third).name);
    EXPECT_EQ(QStringList({"first=/dir/first", "second=/dir/second", "third=/dir/third"}), children(at("/dir/")));
}

TEST_P(Library, FailedLoadLeavesTheNoDataRoot)
{
    database->insertProcessing("a", "<ip/>");
    load();
    // Once the table is gone, loading fails.
    database->other()->executeSql("DROP TABLE processing");
    // The tree was filled by the first load, so the failing one has to discard it and put a root
    // with a single column in its place.
    EXPECT_FALSE(model->importData());
    EXPECT_EQ(1, model->columnCount());
    EXPECT_EQ(0, model->rowCount());
    EXPECT_EQ(" No data ", model->headerData(0, Qt::Horizontal).toString());
}

TEST_P(Library, AutoCommitEntryFollowsTheEnvironment)
{
    for (const char* value : {"", "0", "yes"})
    {
        qputenv("ZR_AUTOCOMMIT_GUI_XML", value);
        // The constructor reads the variable and stores the entry in the credentials it is given,
        // so each value needs a new model. Even "" and "0" switch the entry on: being set is what
        // counts, not the value.
        Model m(*database->credentials, "m");
        EXPECT_TRUE(database->credentials->getEntry(Zr::ZrCredentials::AutoCommitGuiXml).toBool()) << value;
    }
    qunsetenv("ZR_AUTOCOMMIT_GUI_XML");
    Model m(*database->credentials, "m");
    EXPECT_FALSE(database->credentials->getEntry(Zr::ZrCredentials::AutoCommitGuiXml).toBool());
    // Without the variable the entry is stored as false rather than left out.
    EXPECT_TRUE(database->credentials->hasEntry(Zr::ZrCredentials::AutoCommitGuiXml));
}

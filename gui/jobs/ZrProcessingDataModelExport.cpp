// The processing export file: rows of selected processings written through the table XML
// export, and read back into a directory of the library with a question per name clash.
#include "foundation/XmlInput.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <tinyxml.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStack>

#include <vector>

namespace Zr
{
namespace
{
// Writes the selected processings, and those below selected directories, into one XML document,
// and reads such a document back into the processing table and the tree. The export fetches each
// row from the job database by key, so the file holds what is stored there and not unsaved edits
// in the tree. The import reads all records before it writes one, puts the target directory in
// front of their names, then tries an insert per record and turns to an update when the name is
// taken. Table and tree change record by record, so an error in one record leaves the earlier ones
// in place.
const char* const ImportTitle = "Import Processings";

// The two All answers outlast their question: importFromXml turns them into flags that settle
// later clashes without a box.
enum ClashAnswer
{
    ReplaceAll,
    Replace,
    SkipAll,
    Skip
};

// The four answers in this order; no escape button, so the box needs one of them.
ClashAnswer askClash(const QString& name)
{
    // The line break tag makes this rich text, so the name is escaped; an ampersand or angle
    // bracket in it would otherwise be read as markup.
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(ImportTitle),
                    QStringLiteral("Processing '%1' already exists in the job database.<br>Replace processing in the "
                                   "job database or skip processing?")
                        .arg(name.toHtmlEscaped()),
                    QMessageBox::NoButton, nullptr);
    QPushButton* replaceAll = box.addButton(QStringLiteral("Replace All"), QMessageBox::ActionRole);
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::ActionRole);
    QPushButton* skipAll = box.addButton(QStringLiteral("Skip All"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Skip"), QMessageBox::ActionRole);
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    // For buttons added by hand exec returns an opaque value, so the answer is told by comparing
    // button pointers.
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == replaceAll)
        return ReplaceAll;
    if (pressed == replace)
        return Replace;
    if (pressed == skipAll)
        return SkipAll;
    // Whatever matches none of the three pointers, null included, counts as Skip, the answer that
    // changes nothing.
    return Skip;
}
} // namespace

// Walks each selected entry depth first and lets the table export one row after another below the
// root element; the file is written once, at the end. A row that fails gets a warning and the rest
// go on, so the saved file may hold fewer processings than were selected. An empty selection makes
// no file.
void ZrProcessingDataModel::exportToXml(const QList<QModelIndex>& indexes, const QString& fileName)
{
    if (indexes.isEmpty())
        return;
    TiXmlDocument document;
    // LinkEndChild takes ownership, so the document frees the declaration and the root element.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "ISO-8859-1", "yes"));
    auto* root = new TiXmlElement("processings");
    root->SetAttribute("version", 1);
    document.LinkEndChild(root);

    std::unique_ptr<db::zrjob> database;
    try
    {
        database = copyDatabase(true);
    }
    catch (ErrorValue& e)
    {
        KivoMessageBox::warning(nullptr, QStringLiteral("Export Processing"),
                                QStringLiteral("Error writing file '%1'").arg(fileName), fromStoredText(e.getMsg()));
        return;
    }
    for (const QModelIndex& index : indexes)
    {
        // A selected row can come with one index per column; taking column 0 alone handles it
        // once.
        if (index.column() != 0 || !index.isValid())
            continue;
        QStack<ZrDataItem*> stack;
        stack.push(getItem(index));
        while (!stack.isEmpty())
        {
            ZrDataItem* entry = stack.pop();
            // Directories write nothing themselves and only lead to their children.
            if (!itemIsDirectory(entry))
            {
                TiXmlHandle handle(root);
                db::Condition where(database->processing.pkey);
                where.equals(entry->data(IdColumn).toInt());
                const ErrorValue exported = database->processing.exportXml(handle, where);
                if (exported.isError())
                    KivoMessageBox::warning(
                        nullptr, QStringLiteral("Export Processing"),
                        QStringLiteral("Error exporting processing '%1'").arg(entry->data(NameColumn).toString()),
                        fromStoredText(exported.getMsg()));
            }
            for (int c = 0; c < entry->childCount(); ++c)
                stack.push(entry->child(c));
        }
    }
    if (!document.SaveFile(QFile::encodeName(fileName).constData()))
        KivoMessageBox::warning(nullptr, QStringLiteral("Export Processing"),
                                QStringLiteral("Error writing file '%1'").arg(fileName),
                                QString::fromLatin1(document.ErrorDesc()));
}

// What can stop the whole import is checked first and only logged: an unreadable file, a wrong
// root element, a database that cannot be opened, records that cannot be read. No row has been
// written by then. From the record loop on, an error concerns one record, is shown in a box and
// lets the next record follow.
void ZrProcessingDataModel::importFromXml(const QModelIndex& target, const QString& fileName)
{
    QModelIndex directory;
    // A directory is taken itself, in column 0; a processing stands for the directory it lies in.
    // Without a valid target the index stays invalid and the names are used as the file has them.
    if (target.isValid())
        directory = isDirectory(target) ? target.sibling(target.row(), 0) : target.parent();

    TiXmlDocument document;
    if (!XmlInput::loadFile(document, QFile::encodeName(fileName).toStdString()))
    {
        qCritical("%s", (std::string("Could not load file '") + QFile::encodeName(fileName).constData() +
                         "':" + document.ErrorDesc())
                            .c_str());
        return;
    }
    TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "processings")
    {
        qCritical("XML contains no processings");
        return;
    }
    std::vector<tbl_processing::Record> records;
    std::unique_ptr<db::zrjob> database;
    try
    {
        database = copyDatabase(true);
    }
    catch (ErrorValue& e)
    {
        qCritical("%s", e.getMsg().c_str());
        return;
    }
    const ErrorValue read = database->processing.importXml(records, TiXmlHandle(root->FirstChildElement("processing")));
    if (read.isError())
    {
        qCritical("%s", read.getMsg().c_str());
        return;
    }
    if (directory.isValid())
    {
        std::string prefix = toStoredText(getItem(directory)->data(PathColumn).toString());
        // The slash is added only when the path does not end in one: path A and path A/ both turn
        // the name b into A/b.
        if (prefix.empty() || prefix.back() != '/')
            prefix += '/';
        for (tbl_processing::Record& record : records)
            record.name = prefix + record.name;
    }

    // A record that ends in an error box is counted in none of the three, so their sum can be
    // lower than the number of records.
    int inserted = 0, skipped = 0, updated = 0;
    bool replaceAll = false, skipAll = false;
    for (tbl_processing::Record& record : records)
    {
        const QString fullName = fromStoredText(record.name);
        try
        {
            try
            {
                // The insert is tried without asking first whether the name exists; the error it
                // raises is what reveals a clash.
                db::ColumnList columns(database->processing.name, record.name.c_str(), 0);
                columns.add(database->processing.data, record.data.c_str(), 0);
                columns.add(database->processing.persistent, record.persistent);
                columns.add(database->processing.istemplate, record.istemplate);
                db::Insert insert(database->processing);
                insert.columns(columns);
                database->execute(insert);
                // The key that the insert produced replaces whatever key the record held, before
                // importRecord brings it into the tree.
                record.pkey = database->processing.pkey.currentValue();
                importRecord(record);
                ++inserted;
                continue;
            }
            catch (ErrorValue& e)
            {
                // Code 2 is taken as the name clash and goes on to the replace or skip choice;
                // other errors pass to the outer handler.
                if (e.getCode() != 2)
                    throw;
            }
            // Reached only after a clash, so Skip All still lets later records with new names be
            // inserted.
            if (skipAll)
            {
                ++skipped;
                continue;
            }
            if (!replaceAll)
            {
                const ClashAnswer answer = askClash(fullName);
                if (answer == SkipAll)
                    skipAll = true;
                if (answer == SkipAll || answer == Skip)
                {
                    ++skipped;
                    continue;
                }
                if (answer == ReplaceAll)
                    replaceAll = true;
            }
            // The stored row's key is not known yet, so the name selects it, first for the update
            // and then for the select that fetches the key.
            db::Condition named(database->processing.name);
            named.equals(record.name);
            db::ColumnList columns(database->processing.data, record.data.c_str(), 0);
            columns.add(database->processing.persistent, record.persistent);
            columns.add(database->processing.istemplate, record.istemplate);
            db::Update update(columns);
            update.where(named);
            db::ResultSet* changed = database->execute(update);
            // Unless exactly one row changed, the record counts as skipped and the tree is left
            // alone.
            if (!changed || changed->changedRows() != 1)
            {
                ++skipped;
                continue;
            }
            db::Select select(false);
            select.all(database->processing).where(named);
            db::ResultSet* rows = database->execute(select);
            if (rows->rowCount() < 1)
                throw ErrorValue("what? (could not find pkey %d)", record.pkey);
            record.pkey = rows->getRow(0)->getData(database->processing.pkey);
            const QList<QModelIndex> found = matchingIndexes(directory, QVariant(record.pkey), IdColumn);
            if (found.size() != 1)
                throw ErrorValue("what? (could not find pkey %d)", record.pkey);
            // The old entry goes before importRecord adds the new one; otherwise two entries would
            // carry the same key.
            if (!recursiveRemoveRow(found.first().row(), found.first().parent()))
                throw ErrorValue("hu?");
            importRecord(record);
            // The index found before belongs to the removed entry, so the new one is looked up by
            // key again.
            const QList<QModelIndex> again = matchingIndexes(directory, QVariant(record.pkey), IdColumn);
            if (again.size() != 1)
                throw ErrorValue("what now? (could not find pkey %d)", record.pkey);
            const QModelIndex entry = again.first();
            emit dataChanged(entry.sibling(entry.row(), 0), entry.sibling(entry.row(), PathColumn));
            ++updated;
        }
        catch (ErrorValue& e)
        {
            KivoMessageBox::warning(nullptr, QString::fromLatin1(ImportTitle),
                                    QStringLiteral("Error importing processing '%1'").arg(fullName),
                                    fromStoredText(e.getMsg()));
        }
    }
    KivoMessageBox::information(nullptr, QString::fromLatin1(ImportTitle),
                                QStringLiteral("Inserted %1 new processings, skipped %2 and updated %3")
                                    .arg(inserted)
                                    .arg(skipped)
                                    .arg(updated),
                                QString());
    // The signals of this empty reset make attached views drop their indexes and read the tree
    // anew.
    beginResetModel();
    endResetModel();
}
} // namespace Zr

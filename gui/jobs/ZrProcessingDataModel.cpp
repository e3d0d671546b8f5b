#include "gui/jobs/ZrProcessingDataModel.h"

#include "foundation/XmlInput.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <QDebug>
#include <QPixmap>
#include <QStack>

#include <tinyxml.h>

#include <vector>

namespace Zr
{
namespace
{
const char* const emptyProcessing = "<ip><ipgraph></ipgraph><ipgui></ipgui><ipmastercontrol></ipmastercontrol></ip>";
} // namespace

QString ZrProcessingDataModel::commentOf(const std::string& xml)
{
    TiXmlDocument document;
    XmlInput::parse(document, xml);
    if (document.Error())
        return QString();
    TiXmlElement* root = document.RootElement();
    TiXmlElement* gui = root ? root->FirstChildElement("ipgui") : nullptr;
    TiXmlElement* comment = gui ? gui->FirstChildElement("Comment") : nullptr;
    const char* text = comment ? comment->GetText() : nullptr;
    return text ? QString::fromLatin1(text) : QString(QLatin1String(""));
}

ZrProcessingDataModel::ZrProcessingDataModel(ZrCredentials& credentials, const QString& objectName, QObject* parent)
    : ZrTreeModel(credentials, objectName, parent)
{
    // Any value switches the auto-commit of the editor sections on, the empty one included.
    credentials.storeEntry(ZrCredentials::AutoCommitGuiXml, qEnvironmentVariableIsSet("ZR_AUTOCOMMIT_GUI_XML"));
}

ZrProcessingDataModel::~ZrProcessingDataModel() = default;

std::unique_ptr<db::zrjob> ZrProcessingDataModel::copyDatabase(bool withLog)
{
    db::zrjob* shared = credentials.getDBConnection();
    std::unique_ptr<db::zrjob> copy(new db::zrjob(*shared));
    if (withLog)
        copy->logger().connect([this](int type, std::string message) { dbLog(type, message); });
    return copy;
}

void ZrProcessingDataModel::dbLog(int, std::string message)
{
    qDebug("ZrProcessingDataModel: DB says: %s", message.c_str());
}

ZrDataItem* ZrProcessingDataModel::findProcessing(int pkey) const
{
    const QList<QModelIndex> found = matchingIndexes(QModelIndex(), QVariant(pkey), IdColumn);
    if (found.size() != 1)
        return nullptr;
    return getItem(found.first());
}

QModelIndex ZrProcessingDataModel::indexOf(ZrDataItem* item, int column) const
{
    if (!item || item == rootItem.get())
        return QModelIndex();
    return createIndex(item->childNumber(), column, item);
}

bool ZrProcessingDataModel::itemIsDirectory(const ZrDataItem* item) const
{
    if (!item || item == rootItem.get())
        return false;
    const QVariant id = item->data(IdColumn);
    return id.isValid() && id.toString() == QLatin1String("-1");
}

bool ZrProcessingDataModel::isDirectory(const QModelIndex& index) const
{
    return itemIsDirectory(getItem(index));
}

bool ZrProcessingDataModel::isReadOnly(const QModelIndex& index) const
{
    return getItem(index)->data(ReadOnlyColumn).toBool();
}

bool ZrProcessingDataModel::isReadOnly(int pkey) const
{
    ZrDataItem* item = findProcessing(pkey);
    return item && item->data(ReadOnlyColumn).toBool();
}

bool ZrProcessingDataModel::holdsProcessing(int pkey) const
{
    return !matchingIndexes(QModelIndex(), QVariant(pkey), IdColumn).isEmpty();
}

QList<QModelIndex> ZrProcessingDataModel::getProcessingTemplates() const
{
    return matchingIndexes(QModelIndex(), QVariant(1), TemplateColumn);
}

bool ZrProcessingDataModel::importData()
{
    beginResetModel();
    QVector<QVariant> labels;
    labels << QStringLiteral("name") << QStringLiteral("XML") << QStringLiteral("read only")
           << QStringLiteral("template") << QStringLiteral("changed") << QStringLiteral("comment")
           << QStringLiteral("path") << QStringLiteral("ID");
    setRoot(std::unique_ptr<ZrDataItem>(new ZrDataItem(labels)));
    bool loaded = true;
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase(false);
        std::vector<tbl_processing::Record> records;
        ErrorValue result = database->processing.getRecords(records);
        if (result.isError())
            throw result;
        for (const tbl_processing::Record& record : records)
            importRecord(record);
        qDebug("ZrProcessingDataModel::importData: loaded %d records", static_cast<int>(records.size()));
    }
    catch (ErrorValue& e)
    {
        qWarning(" DATABASE ERROR while trying to importData().%s", e.getMsg().c_str());
        releaseTree();
        loaded = false;
    }
    endResetModel();
    return loaded;
}

void ZrProcessingDataModel::importRecord(const tbl_processing::Record& record)
{
    const QStringList parts = fromStoredText(record.name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    ZrDataItem* current = rootItem.get();
    for (int p = 0; p < parts.size(); ++p)
    {
        const QString& part = parts.at(p);
        const bool last = p == parts.size() - 1;
        path += part;
        if (!last)
            path += QLatin1Char('/');

        // Only directories that already hold something are reused.
        ZrDataItem* existing = nullptr;
        for (int c = 0; c < current->childCount() && !existing; ++c)
        {
            ZrDataItem* child = current->child(c);
            if (child->data(NameColumn).toString() == part && child->childCount() > 0)
                existing = child;
        }
        if (existing)
        {
            current = existing;
            continue;
        }

        const int row = current->childCount();
        if (!current->insertChildren(row, 1, rootItem->columnCount()))
            throw ErrorValue("1");
        ZrDataItem* item = current->child(row);
        if (!item)
            throw ErrorValue("2");
        if (last)
        {
            item->setData(IdColumn, record.pkey, true);
            item->setData(NameColumn, part, true);
            item->setData(XmlColumn, fromStoredText(record.data), true);
            item->setData(ReadOnlyColumn, record.persistent, true);
            item->setData(TemplateColumn, record.istemplate, true);
            item->setData(ChangedColumn, false, true);
            item->setData(CommentColumn, commentOf(record.data), true);
            item->setData(PathColumn, path, true);
            savedRecords[record.pkey] = record;
        }
        else
        {
            item->setData(IdColumn, QStringLiteral("-1"), true);
            item->setData(NameColumn, part, true);
            item->setData(XmlColumn, QString(), true);
            item->setData(ReadOnlyColumn, false, true);
            item->setData(TemplateColumn, false, true);
            item->setData(ChangedColumn, false, true);
            item->setData(CommentColumn, QString(), true);
            item->setData(PathColumn, path, true);
        }
        item->enableUndo(XmlColumn, 10);
        current = item;
    }
}

QModelIndex ZrProcessingDataModel::targetDirectory(const QModelIndex& parent) const
{
    if (isDirectory(parent))
        return parent.sibling(parent.row(), 0);
    return parent.isValid() ? parent.parent() : QModelIndex();
}

bool ZrProcessingDataModel::hasChildNamed(const QModelIndex& directory, const QString& name) const
{
    ZrDataItem* target = getItem(directory);
    for (int c = 0; c < target->childCount(); ++c)
    {
        if (target->child(c)->data(NameColumn).toString() == name)
            return true;
    }
    return false;
}

void ZrProcessingDataModel::addDirectory(const QModelIndex& parent, const QString& name)
{
    const QModelIndex target = targetDirectory(parent);
    if (hasChildNamed(target, name))
        return;
    ZrDataItem* targetItem = getItem(target);
    const int row = targetItem->childCount();
    if (!insertRows(row, 1, target))
    {
        qWarning() << "Could not insert directory below" << targetItem->data(PathColumn).toString() << parent;
        return;
    }
    ZrDataItem* item = targetItem->child(row);
    const QString path = target.isValid() ? targetItem->data(PathColumn).toString() + name + QLatin1Char('/')
                                          : QLatin1Char('/') + name + QLatin1Char('/');
    item->setData(IdColumn, QStringLiteral("-1"), true);
    item->setData(NameColumn, name, true);
    item->setData(XmlColumn, QString(), true);
    item->setData(ReadOnlyColumn, false, true);
    item->setData(TemplateColumn, false, true);
    item->setData(ChangedColumn, false, true);
    item->setData(CommentColumn, QString(), true);
    item->setData(PathColumn, path, true);
    item->enableUndo(XmlColumn, 10);
}

int ZrProcessingDataModel::addProcessing(const QModelIndex& parent, const QString& name, TiXmlElement* root,
                                         bool isTemplate)
{
    const QModelIndex target = targetDirectory(parent);
    ZrDataItem* targetItem = getItem(target);
    const QString exists = QStringLiteral("Processing '%1' already exists, please select another name").arg(name);
    if (hasChildNamed(target, name))
    {
        KivoMessageBox::information(nullptr, QStringLiteral("Add Processing"), exists, QString());
        return 0;
    }
    if (name.contains(QLatin1Char('/')) || !root)
        return 0;

    const QString trimmed = name.trimmed();
    QString stored;
    if (!target.isValid())
        stored = QLatin1Char('/') + trimmed;
    else
    {
        stored = targetItem->data(PathColumn).toString();
        if (!stored.endsWith(QLatin1Char('/')))
            stored += QLatin1Char('/');
        stored += trimmed;
    }

    // A new processing starts without a comment.
    TiXmlElement* gui = root->FirstChildElement("ipgui");
    TiXmlElement* comment = gui ? gui->FirstChildElement("Comment") : nullptr;
    if (comment && comment->FirstChild() && comment->FirstChild()->ToText())
    {
        TiXmlText* text = comment->FirstChild()->ToText();
        text->SetCDATA(true);
        text->SetValue("");
    }

    std::string xml;
    int pkey = 0;
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase(false);
        database->logger().setLogLevel(13);
        database->logger().connect([this](int type, std::string message) { dbLog(type, message); });
        TiXmlPrinter printer;
        root->Accept(&printer);
        xml = printer.Str();

        const std::string storedName = toStoredText(stored);
        db::ColumnList columns(database->processing.name, storedName.c_str(), 0);
        columns.add(database->processing.data, xml.c_str(), 0);
        if (isTemplate)
            columns.add(database->processing.istemplate, 1);
        db::Insert insert(database->processing);
        insert.columns(columns);
        try
        {
            database->execute(insert);
        }
        catch (ErrorValue& e)
        {
            if (e.getCode() == 2)
                KivoMessageBox::information(nullptr, QStringLiteral("Add Processing"), exists, QString());
            else
                qCritical("%s", e.getMsg().c_str());
            return 0;
        }
        pkey = database->processing.pkey.currentValue();
    }
    catch (ErrorValue& e)
    {
        qCritical("%s", e.getMsg().c_str());
        return 0;
    }
    if (pkey == 0)
    {
        KivoMessageBox::information(nullptr, QStringLiteral("Add Processing"),
                                    QStringLiteral("Internal error: Database returned 0 as pkey for inserted "
                                                   "processing. Did not inserted new processing"),
                                    QString());
        return 0;
    }

    const int row = targetItem->childCount();
    if (!insertRows(row, 1, target))
    {
        qWarning() << "Could not insert processing below" << targetItem->data(PathColumn).toString() << parent;
        return 0;
    }
    ZrDataItem* item = targetItem->child(row);
    item->setData(IdColumn, pkey, true);
    item->setData(NameColumn, trimmed, true);
    item->setData(XmlColumn, fromStoredText(xml), true);
    item->setData(ReadOnlyColumn, 0, true);
    item->setData(TemplateColumn, isTemplate ? 1 : 0, true);
    item->setData(ChangedColumn, false, true);
    item->setData(CommentColumn, QString(QLatin1String("")), true);
    item->setData(PathColumn, stored, true);
    item->enableUndo(XmlColumn, 10);

    beginResetModel();
    endResetModel();

    tbl_processing::Record record;
    record.pkey = pkey;
    record.name = toStoredText(stored);
    record.data = xml;
    record.persistent = 0;
    record.istemplate = isTemplate ? 1 : 0;
    savedRecords[pkey] = record;
    return pkey;
}

int ZrProcessingDataModel::addProcessing(const QModelIndex& parent, const QString& name, const QString& xml)
{
    TiXmlDocument document;
    XmlInput::parse(document, toStoredText(xml));
    if (document.Error() || !document.RootElement())
        return 0;
    return addProcessing(parent, name, document.RootElement(), false);
}

int ZrProcessingDataModel::addProcessing(const QModelIndex& parent, const QString& name)
{
    return addProcessing(parent, name, QString::fromLatin1(emptyProcessing));
}

bool ZrProcessingDataModel::updateDBRow(const QModelIndex& index)
{
    return updateDBRow(getItem(index), index.column());
}

bool ZrProcessingDataModel::updateDBRow(const ZrDataItem* item, TableLayout layout)
{
    if (!item || item == rootItem.get() || item->childCount() > 0 || itemIsDirectory(item))
        return false;
    if (layout != NameColumn && layout != CommentColumn && layout != PathColumn)
        return false;
    // The comment layout names no column: the database layer refuses the statement.
    return writeStoredName(item->data(IdColumn).toInt(), toStoredText(item->data(PathColumn).toString()),
                           layout != CommentColumn);
}

bool ZrProcessingDataModel::writeStoredName(int pkey, const std::string& name, bool withName)
{
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase(false);
        db::ColumnList columns;
        if (withName)
            columns.add(database->processing.name, name.c_str(), 0);
        db::Condition where(database->processing.pkey);
        where.equals(pkey);
        db::Update update(columns);
        update.where(where);
        db::ResultSet* result = database->execute(update);
        if (!result || result->changedRows() != 1)
            throw ErrorValue("updateDBRow");
    }
    catch (ErrorValue& e)
    {
        qWarning("Database UPDATE failed.\nReason:\n%s", e.getMsg().c_str());
        return false;
    }
    savedRecords[pkey].name = name;
    return true;
}

bool ZrProcessingDataModel::rename(const QModelIndex& index, const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        return false;
    ZrDataItem* item = getItem(index);
    if (item == rootItem.get())
        return false;

    // Names and paths of everything this rename touches, to put back on failure.
    struct Saved
    {
        ZrDataItem* item;
        QVariant name;
        QVariant path;
    };
    QList<Saved> saved;
    {
        QStack<ZrDataItem*> stack;
        stack.push(item);
        while (!stack.isEmpty())
        {
            ZrDataItem* i = stack.pop();
            saved.append({i, i->data(NameColumn), i->data(PathColumn)});
            for (int c = 0; c < i->childCount(); ++c)
                stack.push(i->child(c));
        }
    }
    auto restoreCells = [&saved]()
    {
        for (const Saved& s : saved)
        {
            s.item->setData(NameColumn, s.name, true);
            s.item->setData(PathColumn, s.path, true);
        }
    };

    if (!item->setData(NameColumn, name, true))
        return false;
    const QString oldPath = item->data(PathColumn).toString();
    const int cut = oldPath.lastIndexOf(QLatin1Char('/'), oldPath.length() - 2);
    QString newPath = oldPath.left(cut + 1) + name;
    if (item->childCount() > 0)
        newPath += QLatin1Char('/');
    item->setData(PathColumn, newPath, true);

    if (item->childCount() == 0)
    {
        if (!updateDBRow(index.sibling(index.row(), NameColumn)))
        {
            restoreCells();
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }

    // Every processing below gets its new path as its stored name.
    QList<QPair<int, std::string>> written; // pkey and its stored name before
    bool failed = false;
    QStack<ZrDataItem*> stack;
    stack.push(item);
    while (!stack.isEmpty() && !failed)
    {
        ZrDataItem* visited = stack.pop();
        const QString base = visited->data(PathColumn).toString();
        for (int c = 0; c < visited->childCount(); ++c)
        {
            ZrDataItem* child = visited->child(c);
            const QString childName = child->data(NameColumn).toString();
            if (child->childCount() > 0)
            {
                child->setData(PathColumn, base + childName + QLatin1Char('/'), true);
                stack.push(child);
                continue;
            }
            const int pkey = child->data(IdColumn).toInt();
            const std::string before = savedRecords[pkey].name;
            child->setData(PathColumn, base + childName, true);
            if (!updateDBRow(child, PathColumn))
            {
                failed = true;
                break;
            }
            written.append(qMakePair(pkey, before));
        }
    }
    if (!failed)
    {
        emit dataChanged(index, index);
        return true;
    }

    // The rows already renamed get their old names back, so that tree and table agree.
    restoreCells();
    bool restored = true;
    for (const auto& w : written)
    {
        if (!writeStoredName(w.first, w.second, true))
            restored = false;
    }
    if (!restored)
    {
        qCritical("Renaming '%s' failed midway and the old names could not be written back; the processing "
                  "library is reloaded from the job database.",
                  qPrintable(oldPath));
        importData();
    }
    return false;
}

QVariant ZrProcessingDataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    ZrDataItem* item = getItem(index);
    switch (role)
    {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return item->data(index.column());
        case Qt::DecorationRole:
            if (item->data(ChangedColumn).toBool())
                return QPixmap(QStringLiteral(":/icoProcessingChanged"));
            if (item->data(ReadOnlyColumn).toBool())
                return QPixmap(QStringLiteral(":/icoProcessingLocked"));
            return QVariant();
        case Qt::ToolTipRole:
            return item->data(PathColumn);
        case Qt::UserRole:
            return item->data(IdColumn);
        default:
            return QVariant();
    }
}

Qt::ItemFlags ZrProcessingDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags common = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    if (isDirectory(index))
        return index.column() == NameColumn ? common | Qt::ItemIsEditable | Qt::ItemIsDropEnabled : common;
    if (!isReadOnly(index) && (index.column() == NameColumn || index.column() == CommentColumn))
        return common | Qt::ItemIsEditable;
    return common;
}

bool ZrProcessingDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (index.column() == NameColumn)
        return rename(index, value.toString());
    if (index.column() == CommentColumn)
        return editComment(index, value);
    return false;
}

bool ZrProcessingDataModel::insertRows(int position, int rows, const QModelIndex& parent)
{
    ZrDataItem* parentItem = getItem(parent);
    // An impossible range is refused before it is announced to views.
    if (rows < 1 || position < 0 || position > parentItem->childCount())
        return false;
    beginInsertRows(parent, position, position + rows - 1);
    const bool success = parentItem->insertChildren(position, rows, rootItem->columnCount());
    endInsertRows();
    return success;
}

bool ZrProcessingDataModel::removeRows(int, int, const QModelIndex&)
{
    return false;
}

QStringList ZrProcessingDataModel::mimeTypes() const
{
    return QStringList() << ZrTreeModelMimeData::mimeType();
}

Qt::DropActions ZrProcessingDataModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ZrProcessingDataModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QVector<QModelIndex> ZrProcessingDataModel::getHiddenItems() const
{
    return QVector<QModelIndex>();
}

bool ZrProcessingDataModel::updateOrderOfChildren(const QModelIndex&)
{
    return true;
}

QVariant ZrProcessingDataModel::getVirtualIconContent(const QModelIndex&) const
{
    return QVariant();
}

void ZrProcessingDataModel::virtualIconAction(const QModelIndex&) {}
} // namespace Zr

// The processing XML of the library: sections, comment, changed flag, history, saving.

#include "gui/jobs/ZrProcessingDataModel.h"

#include "foundation/XmlInput.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrKeptTemporary.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStack>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <tinyxml.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zr
{
namespace
{
// TinyXML's printer at its defaults: four blanks of indent, "\n" line breaks.
QString printed(TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return fromStoredText(printer.Str());
}

// A Yes/No question with the default answer; without anyone there it is not shown and the default
// is the answer.
QMessageBox::StandardButton ask(const QString& title, const QString& text, QMessageBox::StandardButton defaultAnswer)
{
    if (KivoApplication::unattended())
        return defaultAnswer;
    QMessageBox question(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, nullptr);
    question.setDefaultButton(defaultAnswer);
    const int answer = question.exec();
    return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

// What a database error says went wrong, without the statement that its outer lines quote.
QString causeOf(const ErrorValue& error)
{
    const QString message = fromStoredText(error.getMsg());
    const QString below = QStringLiteral("\n  - ");
    const int inner = message.lastIndexOf(below);
    return inner < 0 ? message : message.mid(inner + below.size());
}

// Syncs the folder's names to the disk. A file system that cannot sync a folder keeps its names
// by itself.
bool syncFolder(int folder, QString& failure)
{
    if (::fsync(folder) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS)
        return true;
    failure = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A folder opened for syncing its names, closed when it goes.
class OpenFolder
{
public:
    explicit OpenFolder(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const int fd;
};

// After the grade has its name, which reaches the disk before the box says where the grade is
// (a folder that cannot be synced leaves the grade under its name all the same, and the log says
// so). The temporary's name goes while the file is open, that is while its lock still holds; so
// do the temporaries that quits killed while writing left.
void finishKeeping(const OpenFolder& folder, QTemporaryFile& written, const timespec& writtenAt, const QString& named)
{
    QString unsynced;
    if (!syncFolder(folder.fd, unsynced))
        qWarning("The folder of '%s' was not synced (%s): a power loss may drop the name.",
                 QFile::encodeName(named).constData(), unsynced.toLocal8Bit().constData());
    bool removed = false;
    if (written.autoRemove())
    {
        removed = ::unlink(QFile::encodeName(written.fileName()).constData()) == 0;
        written.setAutoRemove(false);
    }
    removed = ZrKeptTemporary::clearLeftovers(folder.fd, writtenAt) > 0 || removed;
    if (removed)
        syncFolder(folder.fd, unsynced);
}

// Writes the bytes under a temporary name in the folder, then gives them the first free name of
// stem ".xml", stem " (2).xml" and so on: the name appears with the whole text or not at all, and
// never takes the place of a file that another workstation kept in the same second. The path
// tried last, and on failure why.
bool keepInNewFile(const QString& folder, const QString& stem, const std::string& data, QString& path, QString& failure)
{
    path = stem + QStringLiteral(".xml");
    if (!QDir().mkpath(folder))
    {
        failure = QStringLiteral("the folder '%1' cannot be made.").arg(folder);
        return false;
    }
    const OpenFolder names(folder);
    if (names.fd < 0)
    {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Hidden and without ".xml": never taken for a kept grade, also when a quit ends halfway.
    QTemporaryFile written(folder + QLatin1Char('/') + QLatin1String(ZrKeptTemporary::Pattern));
    if (!written.open())
    {
        failure = written.errorString();
        return false;
    }
    ZrKeptTemporary::holdWhileWriting(written.handle());
    if (written.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size()) ||
        !written.flush())
    {
        failure = written.errorString();
        return false;
    }
    // On the disk before it has a name.
    struct stat writtenFile;
    if (::fsync(written.handle()) != 0 || ::fstat(written.handle(), &writtenFile) != 0)
    {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray from = QFile::encodeName(written.fileName());
    for (int n = 1; n <= 999; ++n)
    {
        path = n == 1 ? stem + QStringLiteral(".xml") : stem + QStringLiteral(" (%1).xml").arg(n);
        const QByteArray to = QFile::encodeName(path);
        // A second name for the written file, made only when it is free; the temporary one goes
        // once this one is on the disk.
        if (::link(from.constData(), to.constData()) == 0)
        {
            finishKeeping(names, written, writtenFile.st_mtim, path);
            return true;
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: the name is taken by creating it alone, and the
        // written file then replaces that empty one at once.
        const int taken = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (taken < 0 && errno == EEXIST)
            continue;
        if (taken < 0)
        {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        ::close(taken);
        if (::rename(from.constData(), to.constData()) == 0)
        {
            written.setAutoRemove(false);
            finishKeeping(names, written, writtenFile.st_mtim, path);
            return true;
        }
        failure = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(to.constData());
        return false;
    }
    failure = QStringLiteral("every name is taken.");
    return false;
}

// Puts a copy of the section in place of the root's first child of that name, or at the end.
void putSection(TiXmlElement* root, const TiXmlElement& section, const char* name)
{
    if (TiXmlElement* existing = root->FirstChildElement(name))
        root->ReplaceChild(existing, section);
    else
        root->InsertEndChild(section);
}
} // namespace

QString ZrProcessingDataModel::savedData(int pkey) const
{
    auto found = savedRecords.find(pkey);
    return found == savedRecords.end() ? QString() : fromStoredText(found->second.data);
}

bool ZrProcessingDataModel::autoCommitOn() const
{
    if (!credentials.hasEntry(ZrCredentials::AutoCommitGuiXml))
        return true;
    return credentials.getEntry(ZrCredentials::AutoCommitGuiXml).toBool();
}

QString ZrProcessingDataModel::getIpXml(int pkey) const
{
    qDebug("ZrProcessingDataModel::getProcessingXml(%d)", pkey);
    ZrDataItem* item = findProcessing(pkey);
    if (!item)
        return QString();
    return item->data(XmlColumn).toString();
}

void ZrProcessingDataModel::replaceSection(TiXmlElement* element, int pkey, const char* section, const char* operation)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item || !element || item->data(ReadOnlyColumn).toBool())
        return;
    const TiXmlElement* given = element->ValueStr() == section ? element : element->FirstChildElement(section);
    if (!given)
        return;
    qDebug("ZrProcessingDataModel::%s(%d)", operation, pkey);

    const QString current = item->data(XmlColumn).toString();
    TiXmlDocument document;
    XmlInput::parse(document, toStoredText(current));
    TiXmlElement* root = document.RootElement();
    if (document.Error() || !root)
        return;
    putSection(root, *given, section);
    const QString text = printed(document);
    if (text == current)
        return;
    qDebug("ZrProcessingDataModel::%s: Detected change for pkey %d", operation, pkey);
    // Column 1 itself is not announced: listeners reload their engine on a change of it.
    item->setData(XmlColumn, text, false);
    markProcessingChanged(indexOf(item, NameColumn), text != savedData(pkey));
}

void ZrProcessingDataModel::replaceEditorSection(TiXmlElement* element, int pkey, const char* section,
                                                 const char* operation)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item || !element || item->data(ReadOnlyColumn).toBool())
        return;
    qDebug("ZrProcessingDataModel::%s(%d)", operation, pkey);

    const QString current = item->data(XmlColumn).toString();
    TiXmlDocument document;
    XmlInput::parse(document, toStoredText(current));
    TiXmlElement* root = document.RootElement();
    if (document.Error() || !root)
        return;
    const TiXmlElement* given = element->ValueStr() == section ? element : element->FirstChildElement(section);
    if (!given)
        return;
    putSection(root, *given, section);
    root->FirstChildElement(section)->SetAttribute("version", "1.0");
    updateProcessingComment(&document, section, toStoredText(item->data(CommentColumn).toString().trimmed()));
    const QString text = printed(document);
    const QModelIndex index = indexOf(item, NameColumn);

    if (!autoCommitOn())
    {
        if (text == current)
            return;
        qDebug("ZrProcessingDataModel::%s: Detected change for pkey %d", operation, pkey);
        item->setData(XmlColumn, text, true);
        markProcessingChanged(index, text != savedData(pkey));
        return;
    }

    if (!item->data(ChangedColumn).toBool())
    {
        try
        {
            std::unique_ptr<db::zrjob> database = copyDatabase(true);
            const std::string data = toStoredText(text);
            db::ColumnList columns(database->processing.data, data.c_str(), 0);
            db::Condition where(database->processing.pkey);
            where.equals(pkey);
            db::Update update(columns);
            update.where(where);
            database->execute(update);
            savedRecords[pkey].data = data;
            qDebug("ZrProcessingDataModel::%s: ipgraph section unchanged, saved changed %s section in database",
                   operation, section);
        }
        catch (ErrorValue& e)
        {
            qCritical("%s", e.getMsg().c_str());
            return;
        }
    }
    item->setData(XmlColumn, text, true);
}

void ZrProcessingDataModel::replaceGraphXml(TiXmlElement* element, int pkey)
{
    replaceSection(element, pkey, "ipgraph", "replaceGraphXml");
}

void ZrProcessingDataModel::replaceOutputXml(TiXmlElement* element, int pkey)
{
    replaceSection(element, pkey, "output", "replaceOutputXml");
}

void ZrProcessingDataModel::replaceGuiXml(TiXmlElement* element, int pkey)
{
    replaceEditorSection(element, pkey, "ipgui", "replaceGuiXml");
}

void ZrProcessingDataModel::replaceMasterControlXml(TiXmlElement* element, int pkey)
{
    replaceEditorSection(element, pkey, "ipmastercontrol", "replaceMasterControlXml");
}

namespace
{
template <typename Replace>
void withParsed(const QString& xml, Replace replace)
{
    TiXmlDocument document;
    XmlInput::parse(document, xml.toLatin1().toStdString());
    if (!document.Error() && document.RootElement())
        replace(document.RootElement());
}
} // namespace

void ZrProcessingDataModel::replaceGraphXml(const QString& xml, int pkey)
{
    withParsed(xml, [&](TiXmlElement* root) { replaceGraphXml(root, pkey); });
}

void ZrProcessingDataModel::replaceOutputXml(const QString& xml, int pkey)
{
    withParsed(xml, [&](TiXmlElement* root) { replaceOutputXml(root, pkey); });
}

void ZrProcessingDataModel::replaceGuiXml(const QString& xml, int pkey)
{
    withParsed(xml, [&](TiXmlElement* root) { replaceGuiXml(root, pkey); });
}

void ZrProcessingDataModel::replaceMasterControlXml(const QString& xml, int pkey)
{
    withParsed(xml, [&](TiXmlElement* root) { replaceMasterControlXml(root, pkey); });
}

void ZrProcessingDataModel::updateProcessingComment(TiXmlDocument* document, const std::string& section,
                                                    const std::string& comment)
{
    TiXmlElement* root = document ? document->RootElement() : nullptr;
    TiXmlElement* sectionElement = root ? root->FirstChildElement(section) : nullptr;
    if (!sectionElement)
        return;
    TiXmlElement* element = sectionElement->FirstChildElement("Comment");
    if (!element)
        element = sectionElement->InsertEndChild(TiXmlElement("Comment"))->ToElement();
    TiXmlNode* first = element->FirstChild();
    if (first && first->ToText())
    {
        first->SetValue(comment);
    }
    else
    {
        TiXmlText text(comment);
        text.SetCDATA(true);
        element->InsertEndChild(text);
    }
}

bool ZrProcessingDataModel::editComment(const QModelIndex& index, const QVariant& value)
{
    ZrDataItem* item = getItem(index);
    if (value.toString() == item->data(CommentColumn).toString())
        return false;
    item->setData(CommentColumn, value, true);

    TiXmlDocument document;
    XmlInput::parse(document, toStoredText(item->data(XmlColumn).toString()));
    TiXmlElement* root = document.RootElement();
    if (document.Error() || !root)
        return false;
    if (!root->FirstChildElement("ipgui"))
        root->InsertEndChild(TiXmlElement("ipgui"));
    root->FirstChildElement("ipgui")->SetAttribute("version", "1.0");
    updateProcessingComment(&document, "ipgui", toStoredText(item->data(CommentColumn).toString().trimmed()));
    item->setData(XmlColumn, printed(document), true);
    markProcessingChanged(indexOf(item, NameColumn), true);
    const QModelIndex cell = indexOf(item, CommentColumn);
    emit dataChanged(cell, cell);
    return true;
}

void ZrProcessingDataModel::markProcessingChanged(const QModelIndex& index, bool changed)
{
    ZrDataItem* item = getItem(index);
    if (item == rootItem.get() || item->data(ReadOnlyColumn).toBool())
        return;
    qDebug().nospace() << "ZrProcessingDataModel::markProcessingChanged(" << index << ") => " << changed;
    item->setData(ChangedColumn, changed, true);
    const QModelIndex cell = indexOf(item, ChangedColumn);
    emit dataChanged(cell, cell);
}

void ZrProcessingDataModel::markProcessingChanged(int pkey, bool changed)
{
    if (ZrDataItem* item = findProcessing(pkey))
        markProcessingChanged(indexOf(item, NameColumn), changed);
}

bool ZrProcessingDataModel::isProcessingChanged(int pkey) const
{
    ZrDataItem* item = findProcessing(pkey);
    return item && item->data(ChangedColumn).toBool();
}

void ZrProcessingDataModel::undo(int pkey)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item || !item->undoData(XmlColumn))
        return;
    qDebug("ZrProcessingDataModel::undo: Detected change for pkey %d", pkey);
    markProcessingChanged(indexOf(item, NameColumn), item->data(XmlColumn).toString() != savedData(pkey));
    const QModelIndex cell = indexOf(item, XmlColumn);
    emit dataChanged(cell, cell);
    emit processingReloaded();
}

void ZrProcessingDataModel::redo(int pkey)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item || !item->redoData(XmlColumn))
        return;
    qDebug("ZrProcessingDataModel::redo: Detected change for pkey %d", pkey);
    markProcessingChanged(indexOf(item, NameColumn), item->data(XmlColumn).toString() != savedData(pkey));
    const QModelIndex cell = indexOf(item, XmlColumn);
    emit dataChanged(cell, cell);
    emit processingReloaded();
}

void ZrProcessingDataModel::undoDataAvailable(int pkey, int& undoSteps, int& redoSteps) const
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item)
        return;
    undoSteps = item->undoStepsPossible(XmlColumn);
    redoSteps = item->redoStepsPossible(XmlColumn);
}

void ZrProcessingDataModel::saveProcessing(const QModelIndex& index)
{
    if (!index.isValid() || isDirectory(index))
        return;
    saveProcessing(getItem(index)->data(IdColumn).toInt());
}

ZrProcessingDataModel::SaveResult ZrProcessingDataModel::saveProcessing(int pkey, bool atClose)
{
    // At a close the user attends, a save that the job database refused is tried once more when its
    // error box has been answered: another workstation's write that locked the file may be over.
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            return writeProcessing(pkey, atClose);
        }
        catch (ErrorValue& e)
        {
            // The second failure is told with the kept file, in one box.
            if (attempt == 1)
                qCritical("%s", e.getMsg().c_str());
            else
                qWarning("%s", e.getMsg().c_str());
            // A signal may have taken the box away: then nobody answered it.
            if (attempt == 1 && atClose && !KivoApplication::unattended())
                continue;
            if (atClose || KivoApplication::unattended())
                keepUnwrittenChanges(
                    pkey, QStringLiteral("was not written: the job database reported \"%1\".").arg(causeOf(e)));
            return SaveResult::Done;
        }
    }
}

ZrProcessingDataModel::SaveResult ZrProcessingDataModel::writeProcessing(int pkey, bool atClose)
{
    // Asked when it fails: a signal may come while a question is open.
    const auto keepWhatFails = [atClose] { return atClose || KivoApplication::unattended(); };
    const QString title = QStringLiteral("Save Processing");
    const QString gone = QStringLiteral("no longer exists in the job database.");
    std::unique_ptr<db::zrjob> database = copyDatabase(true);
    ZrDataItem* item = findProcessing(pkey);
    if (!item)
        return SaveResult::Done;
    const QString name = item->data(NameColumn).toString();
    if (item->data(ReadOnlyColumn).toBool())
    {
        KivoMessageBox::information(nullptr, title, QStringLiteral("Processing '%1' is read only.").arg(name),
                                    QString());
        return SaveResult::Done;
    }

    if (database->processing.recordHasChanged(savedRecords[pkey]))
    {
        // A row that another workstation deleted has nothing to overwrite: the window goes, and
        // the changes go beside the job database.
        if (keepWhatFails() && !storedRowExists(*database, pkey))
        {
            keepUnwrittenChanges(pkey, gone);
            return SaveResult::Done;
        }
        // Ended by a signal, nobody sees the questions: the other writer's row stays, and so do
        // the changes, beside it.
        if (KivoApplication::unattended())
        {
            keepUnwrittenChanges(pkey, QStringLiteral("was not written: it has been changed in the job database."));
            return SaveResult::Done;
        }
        const QMessageBox::StandardButton overwrite =
            ask(title,
                QStringLiteral("Processing '%1' has been changed in the job database. Do you want to overwrite it?")
                    .arg(name),
                QMessageBox::No);
        if (overwrite != QMessageBox::Yes)
        {
            // A signal that took the question away ends the program: nobody chose to drop them.
            const QMessageBox::StandardButton reload =
                KivoApplication::unattended()
                    ? QMessageBox::No
                    : ask(title,
                          QStringLiteral("Do you want to reload the processing from the job database? Your "
                                         "changes will be lost."),
                          QMessageBox::Yes);
            if (KivoApplication::unattended())
            {
                keepUnwrittenChanges(pkey, QStringLiteral("was not written: it has been changed in the job database."));
                return SaveResult::Done;
            }
            if (reload == QMessageBox::Yes)
            {
                reloadProcessing(pkey);
                return SaveResult::Done;
            }
            return SaveResult::KeptByUser;
        }
        // The dialogs ran the event loop: look the processing up again.
        item = findProcessing(pkey);
        if (!item)
            return SaveResult::Done;
    }

    const std::string data = toStoredText(item->data(XmlColumn).toString());
    db::ColumnList columns(database->processing.data, data.c_str(), 0);
    db::Condition where(database->processing.pkey);
    where.equals(pkey);
    db::Update update(columns);
    update.where(where);
    db::ResultSet* result = database->execute(update);
    if (!result || result->changedRows() != 1)
    {
        // The row is gone (deleted by others): the changes are kept and stay marked.
        if (keepWhatFails())
            keepUnwrittenChanges(pkey, gone);
        else
            qCritical("%s",
                      qPrintable(QStringLiteral("Processing '%1' %2").arg(item->data(NameColumn).toString(), gone)));
        return SaveResult::Done;
    }
    markProcessingChanged(indexOf(item, NameColumn), false);
    savedRecords[pkey].data = data;
    return SaveResult::Done;
}

bool ZrProcessingDataModel::storedRowExists(db::zrjob& database, int pkey)
{
    db::Condition byKey(database.processing.pkey);
    byKey.equals(pkey);
    db::SelectCount count(database.processing);
    count.where(byKey);
    return database.execute(count) > 0;
}

void ZrProcessingDataModel::keepUnwrittenChanges(int pkey, const QString& what)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item)
        return;
    const QString name = item->data(NameColumn).toString();
    // Beside the job database, so that a shared data folder keeps them where both workstations look.
    const QFileInfo file(credentials.getEntry(ZrCredentials::Host).toString());
    const QString beside =
        file.isFile() ? file.absolutePath() : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = beside + QStringLiteral("/KeptProcessings");
    QString fileName = name;
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ._-]")), QStringLiteral("_"));
    const QString stem = folder + QLatin1Char('/') + fileName + QLatin1Char(' ') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path;
    QString failure;
    const bool kept = keepInNewFile(folder, stem, toStoredText(item->data(XmlColumn).toString()), path, failure);
    const QString said = QStringLiteral("Processing '%1' %2").arg(name, what);
    const QString text =
        kept ? said + QStringLiteral(" Its changes are kept in '%1'.").arg(path)
             : said + QStringLiteral(" Its changes could not be kept in '%1' either: %2").arg(path, failure);
    // Ended by a signal, nobody reads a box: the log is all.
    if (KivoApplication::unattended())
    {
        if (kept)
            qWarning("%s", qPrintable(text));
        else
            qCritical("%s", qPrintable(text));
        return;
    }
    qWarning("%s", qPrintable(text));
    if (kept)
        KivoMessageBox::warning(nullptr, QStringLiteral("Save Processing"), text, QString());
    else
        KivoMessageBox::critical(nullptr, QStringLiteral("Save Processing"), text, QString());
}

QList<int> ZrProcessingDataModel::changedProcessings() const
{
    QList<int> keys;
    for (ZrDataItem* item : changedItems())
        keys.append(item->data(IdColumn).toInt());
    return keys;
}

QList<ZrDataItem*> ZrProcessingDataModel::changedItems() const
{
    QList<ZrDataItem*> result;
    for (int top = 0; top < rootItem->childCount(); ++top)
    {
        QStack<ZrDataItem*> stack;
        stack.push(rootItem->child(top));
        while (!stack.isEmpty())
        {
            ZrDataItem* item = stack.pop();
            if (item->data(ChangedColumn).toBool())
                result.append(item);
            for (int c = 0; c < item->childCount(); ++c)
                stack.push(item->child(c));
        }
    }
    return result;
}

void ZrProcessingDataModel::saveChangedProcessings()
{
    for (int pkey : changedProcessings())
        saveProcessing(pkey);
}

QString ZrProcessingDataModel::listChangedProcessings() const
{
    QString list;
    for (ZrDataItem* item : changedItems())
        list += QStringLiteral("- %1\n").arg(item->data(PathColumn).toString());
    return list;
}

bool ZrProcessingDataModel::readStoredRows(int pkey, std::vector<tbl_processing::Record>& rows)
{
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase(true);
        db::Condition where(database->processing.pkey);
        where.equals(pkey);
        ErrorValue result = database->processing.getRecords(rows, where);
        if (result.isError())
            throw result;
    }
    catch (ErrorValue& e)
    {
        qCritical("%s", e.getMsg().c_str());
        return false;
    }
    return true;
}

void ZrProcessingDataModel::showStoredRow(ZrDataItem* item, const tbl_processing::Record& row)
{
    savedRecords[row.pkey] = row;
    const QString stored = fromStoredText(row.name);
    const QStringList parts = stored.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A stored name without any part leaves the name shown as it is.
    if (!parts.isEmpty())
        item->setData(NameColumn, parts.last(), true);
    item->setData(XmlColumn, fromStoredText(row.data), false);
    item->setData(ReadOnlyColumn, row.persistent, true);
    item->setData(TemplateColumn, row.istemplate, true);
    item->setData(ChangedColumn, false, true);
    item->setData(PathColumn, stored, true);
}

void ZrProcessingDataModel::reloadProcessing(int pkey)
{
    ZrDataItem* item = findProcessing(pkey);
    if (!item)
        return;
    std::vector<tbl_processing::Record> records;
    if (!readStoredRows(pkey, records))
        return;
    if (records.size() == 1)
    {
        showStoredRow(item, records.front());
        emit dataChanged(indexOf(item, NameColumn), indexOf(item, ChangedColumn));
    }
    emit processingReloaded();
}

namespace
{
bool sameRow(const tbl_processing::Record& a, const tbl_processing::Record& b)
{
    return a.pkey == b.pkey && a.name == b.name && a.data == b.data && a.persistent == b.persistent &&
           a.istemplate == b.istemplate;
}
} // namespace

void ZrProcessingDataModel::takeStoredProcessing(int pkey, bool inUse)
{
    std::vector<tbl_processing::Record> rows;
    if (pkey < 1 || !readStoredRows(pkey, rows) || rows.size() != 1)
        return;
    const tbl_processing::Record& row = rows.front();
    const int held = matchingIndexes(QModelIndex(), QVariant(pkey), IdColumn).size();
    if (held == 0)
    {
        // Stored by someone else since the library was loaded.
        beginResetModel();
        try
        {
            importRecord(row);
        }
        catch (ErrorValue& e)
        {
            qWarning("Could not take processing %d into the library: %s", pkey, e.getMsg().c_str());
        }
        endResetModel();
        return;
    }
    ZrDataItem* item = findProcessing(pkey);
    const auto saved = savedRecords.find(pkey);
    if (!item || (saved != savedRecords.end() && sameRow(saved->second, row)))
        return;
    if (item->data(ChangedColumn).toBool())
    {
        // The one in use is what the user works on.
        if (inUse)
            return;
        const QMessageBox::StandardButton reload =
            ask(QStringLiteral("Activate Processing"),
                QStringLiteral("Processing '%1' has been changed in the job database. Do you want to reload the "
                               "processing from the job database? Your changes will be lost.")
                    .arg(item->data(NameColumn).toString()),
                QMessageBox::No);
        if (reload != QMessageBox::Yes)
            return;
        // The question ran the event loop: look the processing up again.
        item = findProcessing(pkey);
        if (!item)
            return;
    }
    showStoredRow(item, row);
    item->setData(CommentColumn, commentOf(row.data), true);
    // The XML column is not announced: the job that takes the processing loads it, and a listener
    // of that column would rebuild the engine on the processing in use before.
    emit dataChanged(indexOf(item, NameColumn), indexOf(item, NameColumn));
    emit dataChanged(indexOf(item, ReadOnlyColumn), indexOf(item, CommentColumn));
}
} // namespace Zr

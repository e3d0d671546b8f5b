#ifndef GUI_JOBS_ZRPROCESSINGDATAMODEL_H
#define GUI_JOBS_ZRPROCESSINGDATAMODEL_H

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrTreeModel.h"
#include "zrdb/db/tbl_processing.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace db
{
class zrjob;
}

namespace Zr
{
class ZrDataItem;

// The processing library: every row of the table "processing" as a tree of directories (the
// '/'-separated parts of the names) and processings, with each processing's current XML.
class ZrProcessingDataModel : public ZrTreeModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn = 0,
        XmlColumn = 1,
        ReadOnlyColumn = 2,
        TemplateColumn = 3,
        ChangedColumn = 4,
        CommentColumn = 5,
        PathColumn = 6,
        IdColumn = 7
    };
    // A column number: 0 (name), 5 (comment) or 6 (path).
    typedef int TableLayout;

    ZrProcessingDataModel(ZrCredentials& credentials, const QString& objectName, QObject* parent = nullptr);
    ~ZrProcessingDataModel() override;

    // Library structure.
    void importRecord(const tbl_processing::Record& record);
    bool isDirectory(const QModelIndex& index) const;
    bool isReadOnly(const QModelIndex& index) const;
    bool isReadOnly(int pkey) const;
    // Whether any processing of the library has the key: one whose row was gone when the library
    // was read has none.
    bool holdsProcessing(int pkey) const;
    QList<QModelIndex> getProcessingTemplates() const;
    void addDirectory(const QModelIndex& parent, const QString& name);
    // The new pkey, 0 on failure.
    int addProcessing(const QModelIndex& parent, const QString& name, TiXmlElement* root, bool isTemplate);
    int addProcessing(const QModelIndex& parent, const QString& name, const QString& xml);
    int addProcessing(const QModelIndex& parent, const QString& name);
    bool updateDBRow(const ZrDataItem* item, TableLayout layout);
    void dbLog(int type, std::string message);

    // The processing XML: sections, comment, changed flag, history, saving.
    QString getIpXml(int pkey) const;
    void replaceGraphXml(TiXmlElement* element, int pkey);
    void replaceOutputXml(TiXmlElement* element, int pkey);
    void replaceGuiXml(TiXmlElement* element, int pkey);
    void replaceMasterControlXml(TiXmlElement* element, int pkey);
    void replaceGraphXml(const QString& xml, int pkey);
    void replaceOutputXml(const QString& xml, int pkey);
    void replaceGuiXml(const QString& xml, int pkey);
    void replaceMasterControlXml(const QString& xml, int pkey);
    void updateProcessingComment(TiXmlDocument* document, const std::string& section, const std::string& comment);
    void markProcessingChanged(const QModelIndex& index, bool changed);
    void markProcessingChanged(int pkey, bool changed);
    bool isProcessingChanged(int pkey) const;
    void undo(int pkey);
    void redo(int pkey);
    // Leaves both outputs untouched when not exactly one processing has the key.
    void undoDataAvailable(int pkey, int& undoSteps, int& redoSteps) const;
    // What a save left of the processing's changes.
    enum class SaveResult
    {
        // Written, reloaded, nothing to write, or a failure that was told.
        Done,
        // Changed in the job database by others, and the user chose neither to overwrite nor to
        // reload it: the changes stay, unwritten.
        KeptByUser
    };
    // At a close (atClose) the window goes with the changes: what cannot be written is kept in a
    // file beside the job database, as at a quit by a signal, and a box names the file. A close
    // the user attends tries a refused write once more, when its error box has been answered.
    SaveResult saveProcessing(int pkey, bool atClose = false);
    void saveProcessing(const QModelIndex& index);
    // The keys of the processings whose changed flag is set, in the order they are saved.
    QList<int> changedProcessings() const;
    QString listChangedProcessings() const;
    void reloadProcessing(int pkey);
    // Before a job hands the processing on: a row the library does not hold, or holds as it was
    // before another writer changed it, is taken as stored now. Unsaved edits of the processing in
    // use stay (saving settles them); those of another one are dropped only when the user says so.
    void takeStoredProcessing(int pkey, bool inUse);

    // Transfer: removal, copies, moves and add-or-replace by name.
    // True when the processing went from table and tree; the jobs that used it fall back to 1.
    bool removeProcessing(int pkey);
    // The pkeys deleted, in the order deleted; withoutConfirmation skips both questions.
    QList<int> removeProcessings(const QList<QModelIndex>& indexes, bool withoutConfirmation);
    // Tree only: the entry and what may go below it.
    bool recursiveRemoveRow(int row, const QModelIndex& parent);
    void copyProcessing(const QModelIndex& source, const QModelIndex& target);
    ErrorValue addOrReplaceProcessing(const QString& name, const QString& xml, int& pkey);

    // The processing export file.
    void exportToXml(const QList<QModelIndex>& indexes, const QString& fileName);
    void importFromXml(const QModelIndex& target, const QString& fileName);

    class SortProxyModel;

    // Item-model interface.
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    QVector<QModelIndex> getHiddenItems() const override;
    bool updateOrderOfChildren(const QModelIndex& parent) override;
    QVariant getVirtualIconContent(const QModelIndex& index) const override;
    void virtualIconAction(const QModelIndex& index) override;

public slots:
    bool importData() override;
    bool updateDBRow(const QModelIndex& index) override;
    void saveChangedProcessings();

signals:
    void processingReloaded();

private:
    // The comment below <ipgui> of a processing XML text; empty when there is none.
    static QString commentOf(const std::string& xml);
    // The one item with the key; null when none or several have it.
    ZrDataItem* findProcessing(int pkey) const;
    QModelIndex indexOf(ZrDataItem* item, int column) const;
    bool itemIsDirectory(const ZrDataItem* item) const;
    // The directory a new entry goes into: the item of parent when it is a directory, else
    // parent's own parent.
    QModelIndex targetDirectory(const QModelIndex& parent) const;
    bool hasChildNamed(const QModelIndex& directory, const QString& name) const;
    // A copy of the credentials' connected database, on its own connection; throws ErrorValue.
    std::unique_ptr<db::zrjob> copyDatabase(bool withLog);
    bool rename(const QModelIndex& index, const QString& name);
    // UPDATE of the row's name (withName false names no column); true when exactly one row changed.
    bool writeStoredName(int pkey, const std::string& name, bool withName);
    bool editComment(const QModelIndex& index, const QVariant& value);
    void replaceSection(TiXmlElement* element, int pkey, const char* section, const char* operation);
    void replaceEditorSection(TiXmlElement* element, int pkey, const char* section, const char* operation);
    bool autoCommitOn() const;
    // Every processing below the root, in save order, whose changed flag is set.
    QList<ZrDataItem*> changedItems() const;
    QString savedData(int pkey) const;
    // The rows with the key as stored now; false (logged) on a database error.
    bool readStoredRows(int pkey, std::vector<tbl_processing::Record>& rows);
    // The item shows the row: it becomes the saved record, its text an undo step.
    void showStoredRow(ZrDataItem* item, const tbl_processing::Record& row);
    // Copies one dragged entry with everything below it under the destination; false when a
    // stored name could not be written (the names written so far are listed).
    bool copyEntry(ZrDataItem* source, ZrDataItem* destination, QList<QPair<int, std::string>>& renamed,
                   QList<ZrDataItem*>& created);
    bool containsItem(const ZrDataItem* item) const;
    // The row this program just wrote over an existing one: it becomes the saved record, and the
    // library's text follows it unless the processing has edits of its own.
    void takeWrittenRow(const tbl_processing::Record& row, const QString& xml);

    // One try of saveProcessing; throws the database's ErrorValue.
    SaveResult writeProcessing(int pkey, bool atClose);
    // Whether the table holds a row with the key; throws ErrorValue.
    static bool storedRowExists(db::zrjob& database, int pkey);
    // At a close or a quit that cannot ask, changes that cannot go to the job database go to a
    // file of their own in the folder "KeptProcessings" beside it. What happened, after
    // "Processing '<name>' ", and where the changes went are logged, and shown in a box unless
    // nobody is there.
    void keepUnwrittenChanges(int pkey, const QString& what);

    std::map<int, tbl_processing::Record> savedRecords;
};
} // namespace Zr

#endif

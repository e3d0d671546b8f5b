#ifndef GUI_BROWSER_SEQUENCESCAN_H
#define GUI_BROWSER_SEQUENCESCAN_H

#include "gui/browser/DirectoryScanner.h"

#include <QString>

#include <memory>
#include <vector>

class FolderItemModel;
class KivoDRInterface;
class QLabel;
class QTreeWidget;

// The runs of one file name: maximal stretches of ASCII digits and of other characters.
struct FN_parts
{
    static const int capacity = 128;

    FN_parts();
    ~FN_parts();
    FN_parts(const FN_parts&) = delete;
    FN_parts& operator=(const FN_parts&) = delete;

    char** runs;
    int* flags;
    int count;
    // The name had more runs than the capacity; such a name is never a frame-numbered file.
    bool overflow;
};

// Splits a name into runs; the caller owns the result.
FN_parts* scanFNS(const char* name);

// One node of the grouping list: one numbered file, or a group of numbered files that differ in
// exactly one run of digits.
struct SequenceItem
{
    explicit SequenceItem(FN_parts* creator);
    ~SequenceItem();
    SequenceItem(const SequenceItem&) = delete;
    SequenceItem& operator=(const SequenceItem&) = delete;

    QString prefix;
    QString suffix;
    int firstFrame = 0;
    int lastFrame = 0;
    int fileCount = 1;
    int digitCount = 0;
    SequenceItem* next = nullptr;
    int varyingRun = -1;
    FN_parts* runs;
};

// The browser's file-list record handed through the directory walk: the grouping list, the file
// list that receives folder and file rows (may be null), the reading label (may be null) and the
// store that owns every row model made.
struct FileListRecord
{
    SequenceItem* head = nullptr;
    QTreeWidget* fileList = nullptr;
    QLabel* readingLabel = nullptr;
    std::vector<std::unique_ptr<FolderItemModel>>* models = nullptr;
    // Row models made for folders and plain files during the walk, in order.
    std::vector<FolderItemModel*> plainRows;
};

// Grouping of numbered file names into sequences, apart from any display.
namespace SequenceScan
{
// The value of a digit run, when it fits an int (a frame number); false otherwise.
bool frameNumber(const char* digits, int* value);

// Adds one numbered file (runs owned by the call) to the list: joins the first node that takes it,
// else puts a new node at the head. False when the name can't be a numbered file (no digit run
// fitting an int, or too many runs): the caller lists it as a plain file and `parts` is freed.
bool addNumberedFile(SequenceItem** head, FN_parts* parts);

// Turns every node into a row model, newest node first, and frees the nodes. `dirPath` is the
// directory's absolute path; `info` answers the file information (may be null).
std::vector<FolderItemModel*> makeRows(FileListRecord& record, const QString& dirPath, KivoDRInterface* info);

// Frees the node list without making rows.
void freeNodes(SequenceItem** head);
} // namespace SequenceScan

// The browser's file handler: adds folder and file rows and grows the grouping list.
class FileScannerEventHandler : public DirectoryScanner::EventHandlerInterface
{
public:
    bool OnDirectoryScan(void* data, unsigned long index, bool isDirectory, const QString& name,
                         unsigned long size) override;
};

#endif

/*
 * Groups the file names of a directory into frame sequences. During the walk the handler adds
 * folders and names without digits as plain rows at once, while numbered names are cut into runs
 * and joined to a node of the linked list in the FileListRecord, or start a new one. makeRows()
 * later empties that list into row models, and freeNodes() discards it instead. The record does
 * not free its nodes itself, so one of the two has to follow the walk.
 */
#include "gui/browser/SequenceScan.h"

#include "gui/browser/FolderItemModel.h"
#include "gui/browser/FolderListItem.h"
#include "gui/browser/KivoDRInterface.h"
#include "gui/browser/SequencePath.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>

#include <climits>
#include <cstdio>
#include <cstring>

FN_parts::FN_parts() : runs(new char*[capacity]), flags(new int[capacity]), count(0), overflow(false) {}

FN_parts::~FN_parts()
{
    // Only the first count entries were ever set; the rest of the array is uninitialised and must
    // not be deleted.
    for (int i = 0; i < count; ++i)
        delete[] runs[i];
    delete[] runs;
    delete[] flags;
}

FN_parts* scanFNS(const char* name)
{
    auto* parts = new FN_parts;
    if (!name)
        return parts;
    const char* p = name;
    while (*p)
    {
        const bool digit = *p >= '0' && *p <= '9';
        const char* start = p;
        // Extends the run while the character class stays the same: "shot01_v2.dpx" is cut into
        // "shot", "01", "_v", "2" and ".dpx".
        while (*p && ((*p >= '0' && *p <= '9') == digit))
            ++p;
        // The 129th run ends the scan. The 128 runs stored before it stay valid, so the destructor
        // and the handler's digit test can still use them.
        if (parts->count == FN_parts::capacity)
        {
            parts->overflow = true;
            break;
        }
        // Runs are cut at 1023 characters, the size the runs were always kept in.
        size_t len = static_cast<size_t>(p - start);
        if (len > 1023)
            len = 1023;
        char* text = new char[len + 1];
        std::memcpy(text, start, len);
        text[len] = '\0';
        parts->runs[parts->count] = text;
        parts->flags[parts->count] = digit ? 1 : 0;
        ++parts->count;
    }
    return parts;
}

// Takes ownership of the runs of the node's first file. Later files are compared with these runs
// and are not kept themselves.
SequenceItem::SequenceItem(FN_parts* creator) : runs(creator) {}

SequenceItem::~SequenceItem()
{
    delete runs;
}

namespace
{
// The digit count follows the lowest frame, since that one shows the padding. If 98 joins a node
// that began with 100, the count drops from 3 to 2, and "%02d" yields both "98" and "100".
void applyNumber(SequenceItem* node, int n, const char* runText)
{
    if (n < node->firstFrame)
    {
        node->firstFrame = n;
        node->digitCount = static_cast<int>(std::strlen(runText));
    }
    if (n > node->lastFrame)
        node->lastFrame = n;
}

// Tests whether a name fits the node and counts it in if so. A node with one file may still vary
// in any digit run; the second file fixes which one, and from then on all other runs must match
// exactly. A refused name leaves the node unchanged, and the parts stay with the caller either
// way.
bool tryJoin(SequenceItem* node, const FN_parts* parts)
{
    const FN_parts* c = node->runs;
    if (c->count != parts->count)
        return false;
    if (node->varyingRun < 0)
    {
        int differing = -1;
        for (int i = 0; i < parts->count; ++i)
        {
            const bool same = std::strcmp(c->runs[i], parts->runs[i]) == 0;
            if (same)
                continue;
            // A differing run must be digits and must be the only one: "a1_b2" and "a1_b3" join,
            // "a1_b2" and "a2_b3" do not.
            if (!parts->flags[i] || differing >= 0)
                return false;
            differing = i;
        }
        int creatorValue = 0;
        int n = 0;
        // No differing run means the name repeats the creator's. Only the new file's flag was
        // tested above, so frameNumber() also rejects a creator run that is not made of digits.
        if (differing < 0 || !SequenceScan::frameNumber(c->runs[differing], &creatorValue) ||
            !SequenceScan::frameNumber(parts->runs[differing], &n))
            return false;
        node->varyingRun = differing;
        node->firstFrame = creatorValue;
        node->lastFrame = creatorValue;
        node->fileCount = 2;
        node->digitCount = static_cast<int>(std::strlen(c->runs[differing]));
        applyNumber(node, n, parts->runs[differing]);
        return true;
    }
    const int v = node->varyingRun;
    for (int i = 0; i < parts->count; ++i)
    {
        if (i != v && std::strcmp(c->runs[i], parts->runs[i]) != 0)
            return false;
    }
    int n = 0;
    // Repeats are recognised only against the creator's text; the texts of other joined files are
    // not stored.
    if (!parts->flags[v] || std::strcmp(c->runs[v], parts->runs[v]) == 0 ||
        !SequenceScan::frameNumber(parts->runs[v], &n))
        return false;
    ++node->fileCount;
    applyNumber(node, n, parts->runs[v]);
    return true;
}

int firstFrameRun(const FN_parts* parts, int* value)
{
    // Digit runs too large for an int are passed over: "99999999999_5.dpx" yields index 2 and
    // value 5.
    for (int i = 0; i < parts->count; ++i)
        if (parts->flags[i] && SequenceScan::frameNumber(parts->runs[i], value))
            return i;
    return -1;
}

QString joinRuns(const FN_parts* parts, int from, int to)
{
    QByteArray text;
    // The bytes are joined before decoding, so a multi-byte character spread over two runs is
    // still read as one. An empty range gives an empty string.
    for (int i = from; i < to; ++i)
        text += parts->runs[i];
    return QString::fromLocal8Bit(text);
}

void addPlainRow(FileListRecord* record, const QString& name, FolderItemModel::InFolderItemTypes kind)
{
    auto model = std::make_unique<FolderItemModel>(name, kind);
    // Taken before the move below empties the unique_ptr.
    FolderItemModel* raw = model.get();
    if (record->models)
        record->models->push_back(std::move(model));
    else
        model.release(); // the caller collects plainRows and owns them
    record->plainRows.push_back(raw);
    if (record->fileList)
        new FolderListItem(record->fileList, raw);
}
} // namespace

namespace SequenceScan
{
bool frameNumber(const char* digits, int* value)
{
    // Compared by value in 64 bits; a run that does not fit an int is never a frame number.
    unsigned long long v = 0;
    for (const char* p = digits; *p; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit, so v never exceeds INT_MAX before the next multiplication and
        // cannot overflow. Leading zeros do no harm: 2147483647 passes with any number of them,
        // 2147483648 fails.
        if (v > static_cast<unsigned long long>(INT_MAX))
            return false;
    }
    // An empty text runs through the loop without a failure and has to be refused here.
    if (!*digits)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool addNumberedFile(SequenceItem** head, FN_parts* parts)
{
    int value = 0;
    if (parts->overflow || firstFrameRun(parts, &value) < 0)
    {
        delete parts;
        return false;
    }
    // New nodes go to the head, so a name that would fit several nodes joins the one made last.
    for (SequenceItem* node = *head; node; node = node->next)
    {
        if (tryJoin(node, parts))
        {
            delete parts;
            return true;
        }
    }
    // The node now owns the parts; on the other paths they are already deleted. The caller must
    // not touch them after the call in any case.
    auto* node = new SequenceItem(parts);
    node->next = *head;
    *head = node;
    return true;
}

void freeNodes(SequenceItem** head)
{
    while (*head)
    {
        SequenceItem* next = (*head)->next;
        delete *head;
        *head = next;
    }
}

std::vector<FolderItemModel*> makeRows(FileListRecord& record, const QString& dirPath, KivoDRInterface* info)
{
    std::vector<FolderItemModel*> rows;
    while (record.head)
    {
        SequenceItem* node = record.head;
        // Unlinked before the node is deleted below, so the record ends with an empty list and a
        // later freeNodes() finds nothing to do.
        record.head = node->next;
        const FN_parts* runs = node->runs;
        QString numberText;
        if (node->varyingRun >= 0)
        {
            node->prefix = joinRuns(runs, 0, node->varyingRun);
            node->suffix = joinRuns(runs, node->varyingRun + 1, runs->count);
        }
        else
        {
            // A lone file has no varying run, so its first usable digit run serves as the frame
            // number: "v2_0100.dpx" gives the pattern "v%01d_0100.dpx" with frame 2. The index
            // cannot be -1, because addNumberedFile() admits only names with such a run.
            int value = 0;
            const int i = firstFrameRun(runs, &value);
            node->prefix = joinRuns(runs, 0, i);
            node->suffix = joinRuns(runs, i + 1, runs->count);
            node->firstFrame = value;
            node->lastFrame = value;
            node->digitCount = static_cast<int>(std::strlen(runs->runs[i]));
            numberText = QString::fromLatin1(runs->runs[i]);
        }
        const QString pattern = SequencePath::pattern(node->prefix, node->digitCount, node->suffix);
        QString shown = node->prefix +
                        (node->fileCount > 1 ? QString(node->digitCount, QLatin1Char('#')) : numberText) + node->suffix;
        // The pattern is already escaped, but the directory is not; a '%' in a folder name could
        // otherwise be read as the conversion.
        const QString filePath = SequencePath::escape(dirPath) + QLatin1Char('/') + pattern;

        int width = 0, height = 0, depth = 0;
        Kivo::Beam::ZRImgType type = Kivo::Beam::ZR_UNKNOWN;
        // Without info the type stays ZR_UNKNOWN, and the row becomes a plain file or a non-image
        // sequence.
        if (info)
        {
            const QByteArray path8 = filePath.toLocal8Bit();
            ErrorValue ev = info->FileInfo(path8.constData(), node->firstFrame, &width, &height, &depth, &type);
            if (ev.isError())
                qDebug() << (QStringLiteral("Could not retrieve file info for ") + filePath +
                             QStringLiteral(" at pos ") + QString::number(node->firstFrame));
        }
        QString name = pattern;
        FolderItemModel::InFolderItemTypes kind;
        if (type != Kivo::Beam::ZR_UNKNOWN)
        {
            if (node->fileCount > 1)
            {
                kind = FolderItemModel::ImageSequence;
                // More files than numbers in the range means that names share a number: "a1" and
                // "a01" are 2 files for the range 1 to 1. Gaps are not marked; frames 1 and 5 are
                // 2 files in a range of 5.
                if (node->fileCount > node->lastFrame - node->firstFrame + 1)
                    shown += QStringLiteral(" (irregular)");
            }
            else
                kind = FolderItemModel::ImageFile;
        }
        else if (node->fileCount > 1)
            kind = FolderItemModel::NonImageSequence;
        else
        {
            kind = FolderItemModel::File;
            // A single plain file gets its real name back, with the number filled in and "%%"
            // reduced to '%'. The other kinds keep the pattern as their name.
            name = SequencePath::frameName(pattern, node->firstFrame);
        }
        auto model = std::make_unique<FolderItemModel>(name, shown, kind, node->firstFrame, node->lastFrame, 1, width,
                                                       height, depth, type, node->fileCount);
        rows.push_back(model.get());
        if (record.models)
            record.models->push_back(std::move(model));
        else
            model.release();
        delete node;
    }
    return rows;
}
} // namespace SequenceScan

bool FileScannerEventHandler::OnDirectoryScan(void* data, unsigned long index, bool isDirectory, const QString& name,
                                              unsigned long)
{
    auto* record = static_cast<FileListRecord*>(data);
    if (!record)
        return false;
    if (isDirectory)
    {
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            addPlainRow(record, name, FolderItemModel::Folder);
    }
    else
    {
        const QByteArray name8 = name.toLocal8Bit();
        // These parts are freed either in the branch without digits or by addNumberedFile(), which
        // consumes them even when it returns false.
        FN_parts* parts = scanFNS(name8.constData());
        bool hasDigits = false;
        for (int i = 0; i < parts->count; ++i)
            hasDigits = hasDigits || parts->flags[i];
        if (!hasDigits)
        {
            delete parts;
            addPlainRow(record, name, FolderItemModel::File);
        }
        else if (!SequenceScan::addNumberedFile(&record->head, parts))
            addPlainRow(record, name, FolderItemModel::File);
    }
    if (index % 100 == 0)
    {
        if (record->readingLabel)
        {
            record->readingLabel->setText(QString::asprintf("Reading directory: %lu files", index));
            // Lets the label repaint during the walk, while clicks and key presses wait, so that
            // the user cannot start another action in the middle of it.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        else
            std::printf("Reading directory %lu\n", index);
    }
    return false;
}

/*
 * Keeps one process-wide list of the fields being edited, guarded by a mutex so that other threads
 * can ask about it. begin adds a field once and ties the entry to the field's destruction; end
 * removes it and, when the list has become empty, signals through the notifier.
 */
#include "gui/toolkit/KivoFieldEdit.h"

#include "gui/toolkit/KivoOperation.h"

#include <QObject>

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct Edit
{
    // Compared by address only, never dereferenced, so end still works while the field is being
    // destroyed.
    const QObject* field;
    QString name;
    QMetaObject::Connection gone;
};

struct InProgress
{
    std::mutex mutex;
    std::vector<Edit> edits;
};

InProgress& inProgress()
{
    static InProgress record;
    return record;
}
} // namespace

void KivoFieldEdit::begin(QObject* field, const QString& name)
{
    if (!field)
        return;
    InProgress& record = inProgress();
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        for (const Edit& edit : record.edits)
        {
            // A second begin for the same field keeps the first entry and its name.
            if (edit.field == field)
                return;
        }
    }
    // A field deleted in the middle of an edit must not hold the requests for ever.
    const QMetaObject::Connection gone =
        QObject::connect(field, &QObject::destroyed, &notifier(), [field] { end(field); });
    std::lock_guard<std::mutex> lock(record.mutex);
    record.edits.push_back(Edit{field, name, gone});
}

void KivoFieldEdit::end(QObject* field)
{
    InProgress& record = inProgress();
    bool ended = false;
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        auto& edits = record.edits;
        const auto found =
            std::find_if(edits.begin(), edits.end(), [field](const Edit& edit) { return edit.field == field; });
        if (found != edits.end())
        {
            QObject::disconnect(found->gone);
            edits.erase(found);
            ended = true;
        }
        last = edits.empty();
    }
    // Emitted after the lock is released, because a slot may ask anyInProgress, which takes the
    // same mutex. Ending a field that had no entry emits nothing.
    if (ended && last)
        emit notifier().allEnded();
}

bool KivoFieldEdit::anyInProgress()
{
    InProgress& record = inProgress();
    std::lock_guard<std::mutex> lock(record.mutex);
    return !record.edits.empty();
}

QString KivoFieldEdit::fieldName()
{
    InProgress& record = inProgress();
    std::lock_guard<std::mutex> lock(record.mutex);
    return record.edits.empty() ? QString() : record.edits.front().name;
}

KivoOperationNotifier& KivoFieldEdit::notifier()
{
    static KivoOperationNotifier notifier;
    return notifier;
}

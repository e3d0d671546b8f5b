#include "gui/toolkit/KivoOperation.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// The running operations of the process, outermost first.
struct Running
{
    std::mutex mutex;
    std::vector<std::pair<const KivoOperation*, QString>> operations;
};

Running& running()
{
    static Running record;
    return record;
}
} // namespace

KivoOperation::KivoOperation(const QString& name)
{
    Running& record = running();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.operations.emplace_back(this, name);
}

KivoOperation::~KivoOperation()
{
    Running& record = running();
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        auto& operations = record.operations;
        operations.erase(std::remove_if(operations.begin(), operations.end(),
                                        [this](const std::pair<const KivoOperation*, QString>& entry)
                                        { return entry.first == this; }),
                         operations.end());
        last = operations.empty();
    }
    if (last)
        emit notifier().allEnded();
}

bool KivoOperation::anyRunning()
{
    Running& record = running();
    std::lock_guard<std::mutex> lock(record.mutex);
    return !record.operations.empty();
}

QString KivoOperation::outermost()
{
    Running& record = running();
    std::lock_guard<std::mutex> lock(record.mutex);
    return record.operations.empty() ? QString() : record.operations.front().second;
}

KivoOperationNotifier& KivoOperation::notifier()
{
    static KivoOperationNotifier notifier;
    return notifier;
}

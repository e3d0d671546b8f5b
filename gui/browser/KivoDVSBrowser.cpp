/*
 * Builds sample partition and clip lists in function-local statics and hands out pointers to them,
 * so callers must not delete the lists. A refusal is a null pointer together with a status; the
 * status pointer itself may be null.
 */
#include "gui/browser/KivoDVSBrowser.h"

#include <cstdio>
#include <cstring>
#include <memory>

const char* const KivoDVSBrowser::offlineRecorderName = "kivo-dr-offline";
const char* const KivoDVSBrowser::partialRecorderName = "kivo-dr-partial";

namespace
{
// Copies the name with its terminator into an array from new[], because the clip's destructor
// releases it with delete[].
KivoDVSClipInfo* makeClip(const char* name, int64_t first, int64_t count)
{
    auto* clip = new KivoDVSClipInfo;
    const size_t len = std::strlen(name);
    clip->name = new char[len + 1];
    std::memcpy(clip->name, name, len + 1);
    clip->firstFrame = first;
    clip->frameCount = count;
    return clip;
}

struct ClipList
{
    // QList does not delete the objects behind its pointers, so the clips are released by hand,
    // between calls and at program end.
    ~ClipList() { clear(); }
    void clear()
    {
        qDeleteAll(clips);
        clips.clear();
    }
    QList<KivoDVSClipInfo*> clips;
};
} // namespace

QList<QString>* KivoDVSBrowser::getPartitionList(const char* recorderName, KivoDRInterface::DiskRecorderStatus* status)
{
    static QList<QString> partitions;
    if (partitions.isEmpty())
        partitions << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C") << QStringLiteral("D");
    if (recorderName && std::strcmp(recorderName, offlineRecorderName) == 0)
    {
        if (status)
            *status = KivoDRInterface::Offline;
        return nullptr;
    }
    if (status)
        *status = KivoDRInterface::NoError;
    return &partitions;
}

QList<KivoDVSClipInfo*>* KivoDVSBrowser::getClipList(const char* recorderName, const char* partitionName,
                                                     KivoDRInterface::DiskRecorderStatus* status)
{
    static ClipList list;
    const char* recorder = recorderName ? recorderName : "";
    const char* partition = partitionName ? partitionName : "";
    // This refusal returns before the list is cleared, so clips from an earlier call stay alive
    // here.
    if (std::strcmp(recorder, partialRecorderName) == 0 && std::strcmp(partition, "B") == 0)
    {
        if (status)
            *status = KivoDRInterface::Inaccessible;
        return nullptr;
    }
    list.clear();
    list.clips.append(makeClip(".", 1, 10000));
    for (int i = 0; i < 10; ++i)
    {
        char name[128];
        std::snprintf(name, sizeof(name), "%s %s seq %d", recorder, partition, i);
        // Clip 3 starts at frame 30 and has 300 frames; clip 0 starts at 0 and has none.
        list.clips.append(makeClip(name, static_cast<int64_t>(i) * 10, static_cast<int64_t>(i) * 100));
    }
    if (status)
        *status = KivoDRInterface::NoError;
    return &list.clips;
}

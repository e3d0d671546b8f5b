#ifndef GUI_BROWSER_KIVODVSBROWSER_H
#define GUI_BROWSER_KIVODVSBROWSER_H

#include "gui/browser/KivoDRInterface.h"

#include <QList>
#include <QString>

#include <cstdint>

// One clip of a disc-recorder partition; the name "." stands for the whole partition.
struct KivoDVSClipInfo
{
    KivoDVSClipInfo() = default;
    KivoDVSClipInfo(const KivoDVSClipInfo&) = delete;
    KivoDVSClipInfo& operator=(const KivoDVSClipInfo&) = delete;
    ~KivoDVSClipInfo() { delete[] name; }

    char* name = nullptr;
    int64_t reserved = 0;
    int64_t firstFrame = 0;
    int64_t frameCount = 0;
};

// The listing of a disc recorder's partitions and clips. It answers from fixed sample data and
// reaches no recorder. The lists belong to the listing and stay valid until the next call of the
// same operation.
class KivoDVSBrowser
{
public:
    // The recorder that the sample listing reports offline.
    static const char* const offlineRecorderName;
    // The recorder whose partition "B" the sample listing reports inaccessible.
    static const char* const partialRecorderName;

    static QList<QString>* getPartitionList(const char* recorderName, KivoDRInterface::DiskRecorderStatus* status);
    static QList<KivoDVSClipInfo*>* getClipList(const char* recorderName, const char* partitionName,
                                                KivoDRInterface::DiskRecorderStatus* status);
};

#endif

#ifndef GUI_ENGINE_ZRPROCESSINGINFO_H
#define GUI_ENGINE_ZRPROCESSINGINFO_H

#include <QString>

namespace Zr
{
// The current job and its processing as the toolbar panels know them. Callers hold it and ask it
// in the interface thread; nobody deletes through it.
class ZrProcessingInfo
{
public:
    virtual int currentJobId() = 0;
    virtual int currentProcessingId() = 0;
    virtual QString currentProcessingName() = 0;
    virtual bool isProcessingChanged(int processingId) = 0;

protected:
    ~ZrProcessingInfo() = default;
};
} // namespace Zr

#endif

// Timeline XML: the input is the <timeline> element of a render job's processing document. It is
// put into a document with one render target and made into a local render-queue job, which reads
// the job's frame range from it.

#include "fuzz/FuzzSupport.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueue.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const QString timeline = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString xml = QStringLiteral("<ip><output version=\"1.0\"><target id=\"src\" type=\"JobInput\">"
                                       "<port id=\"out\" type=\"Image\"/></target></output>") +
                        timeline + QStringLiteral("</ip>");
    Zr::ZrRenderQueue::RenderJob job;
    const ErrorValue made = Zr::ZrLocalRenderQueue::makeJob(job, QStringLiteral("fuzz"), 0, QStringLiteral("p"),
                                                            QStringLiteral("n"), xml);
    // A job that is made has frames, and its range holds exactly its frame count.
    if (!made.isError() &&
        (job.totalFrames < 1 || job.startFrame > job.endFrame ||
         static_cast<long long>(job.endFrame) - job.startFrame + 1 != job.totalFrames))
        std::abort();
    return 0;
}

// Frames of the render manager: single runs, preflight, output bindings and file queries.

#include "DataSourcePlugins/DataSource.h"
#include "FileIo/ZRImgInfo.h"
#include "ImageInput/ImgReader.h"
#include "ImageOutput/FileOutputManager.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutputGeneratorFile.h"
#include "ImagePump/ProcessorMetaGraph.h"
#include "ImagePump/RenderManager.h"

#include <boost/thread/locks.hpp>

#include <exception>

namespace
{
// All processors share one generator, and an output sequence keeps the image that addImage
// prepared until saveImage writes it: two workers must not interleave the two steps, or one
// frame's file would receive the other frame's image.
class SerialOutputGenerator : public OutputGenerator
{
public:
    // The wrapper shares ownership of the inner generator, which therefore lives at least as long
    // as the wrapper itself.
    explicit SerialOutputGenerator(boost::shared_ptr<OutputGenerator> inner) : inner(inner) {}
    void generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner& scriptRunner,
                        const std::string& extraStatusInfo, ExtraStatusInfoType extraStatusInfoType) override
    {
        boost::lock_guard<boost::mutex> lock(mutex);
        inner->generateOutput(images, request, scriptRunner, extraStatusInfo, extraStatusInfoType);
    }
    void skipOutput(const ImageDefinition& request) override
    {
        // Takes the same mutex as generateOutput, so a skip cannot fall between another worker's
        // two steps.
        boost::lock_guard<boost::mutex> lock(mutex);
        inner->skipOutput(request);
    }

private:
    boost::shared_ptr<OutputGenerator> inner;
    boost::mutex mutex;
};

// Maps the numeric image type of a header to its name by position, so the order of the table must
// follow the numbering of ZRImgInfo's type. The table covers 0 to 18: 5 gives "tiff", while 19 or
// a negative number gives "unknown" instead of reading outside the array.
const char* typeName(int type)
{
    static const char* const names[] = {"unknown", "fido",  "pict",    "sgi",      "dpx",       "tiff",    "tga",
                                        "yuv",     "shmem", "ipimg",   "random",   "fullframe", "aquamat", "svimg",
                                        "svyuv",   "hvd",   "kivoraw", "fhgcrraw", "norva"};
    return type >= 0 && type < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[type] : "unknown";
}

// An exception out of a frame (a refused write of its output) becomes the run's result.
ErrorValue runGuarded(Processor* processor, const ImageDefinition& request)
{
    try
    {
        return processor->process(request);
    }
    catch (const ErrorValue& e)
    {
        ErrorValue error = e;
        // A thrown ErrorValue need not be marked as an error, and unmarked it would reach the
        // caller as a success. It then gets the frame's job number as its code and keeps its
        // message.
        if (!error.isError())
            error.setError(request.jobFrame, e.getMsg());
        return error;
    }
    catch (const std::exception& e)
    {
        return ErrorValue(request.jobFrame, "std::exception: %s", e.what());
    }
}
} // namespace

// Renders one frame in the calling thread or through the pool. The synchronous way returns the
// result of the render itself; the queued way only tells whether the request got into the queue.
// engineMutex is held throughout, so a synchronous render or a wait for room in the queue holds up
// the other methods that take it.
ErrorValue RenderManager::singleRun(const std::string& name, int frame, bool synchronous)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    logMessage("singleRun: Processing %s, %d.", name.c_str(), frame);
    if (errorState.isError())
        return errorState.getError();
    // Both pool checks come before the choice of mode, so even a synchronous run needs a started
    // pool with live threads. They are separate states: ThreadPool::start with no processors
    // clears the stopped flag but leaves the thread count at 0.
    if (threadPool.stopped())
        return ErrorValue("internal error: startThreadPool() has not been called");
    if (threadPool.threadCount() == 0)
        return ErrorValue("internal error: No threads available in the thread pool (thread count is zero)");
    const ImageDefinition request(frame, frame, name.c_str(), thumbnailDirectory.c_str(), thumbnailMaxPixels);
    if (synchronous)
    {
        if (processors.empty())
            return ErrorValue("No Processors available");
        return runGuarded(processors[0], request);
    }
    // A stop pulses the queue: a request still waiting for room then is never rendered.
    if (threadPool.post(request) < 0)
        return ErrorValue(frame, "Frame %d of '%s' was not queued: processing has been stopped.", frame, name.c_str());
    // An empty result here means queued, not rendered. An error in the frame itself is recorded
    // later by the worker, and ThreadPool::wait reports it.
    return ErrorValue();
}

// Runs one frame marked as preflight on the first processor, in the calling thread. results is
// written only after a run without error; otherwise it keeps what the caller passed in.
ErrorValue RenderManager::preflight(const std::string& sequenceName, int frame,
                                    std::map<std::string, PreflightResult>& results)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    logMessage("preflight: Processing %s, %d.", sequenceName.c_str(), frame);
    if (processors.empty())
        return ErrorValue("No Processors available");
    ErrorValue outcome;
    if (errorState.isError())
        outcome = errorState.getError();
    else
    {
        ImageDefinition request(frame, frame, sequenceName.c_str(), thumbnailDirectory.c_str(), thumbnailMaxPixels);
        request.setPreflight();
        outcome = runGuarded(processors[0], request);
        if (!outcome.isError())
            results = processors[0]->getPreflightResult();
    }
    if (outcome.isError())
        outcome.propagate("Error during preflight for sequence %s, %d.", sequenceName.c_str(), frame);
    return outcome;
}

// Pairs the i-th signal with the i-th processor. The sizes are compared before the first binding,
// so a mismatch, say 3 signals for 4 processors, changes nothing.
ErrorValue RenderManager::setRenderOutputGenerator(const std::vector<RenderOutputSignal*>& signals)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (signals.size() != processors.size())
    {
        ErrorValue e("internal error: Number of RenderOutputSignal instances (%zu) must match the number of IP "
                     "threads (%zu).",
                     signals.size(), processors.size());
        logError("setRenderOutputGenerator: %s", e.getMsg().c_str());
        return e;
    }
    for (size_t i = 0; i < processors.size(); ++i)
    {
        boost::lock_guard<boost::mutex> processing(processors[i]->getProcessingMutex());
        processorAt(i)->setRenderOutput(signals[i]);
    }
    return ErrorValue();
}

// Hands one shared generator to the processors in turn and stops at the first that refuses it. An
// empty list leaves the pointer null, and the processors are then given that null.
ErrorValue RenderManager::setOutImageSequence(const std::vector<boost::shared_ptr<OutImageSequence>>& sequences)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    boost::shared_ptr<OutputGenerator> generator;
    if (!sequences.empty())
        generator.reset(new SerialOutputGenerator(boost::shared_ptr<OutputGenerator>(
            new OutputGeneratorFile(sequences, fileOutputManager->saveCoordinator()))));
    ErrorValue result;
    for (size_t i = 0; i < processors.size(); ++i)
    {
        boost::lock_guard<boost::mutex> processing(processors[i]->getProcessingMutex());
        result = processors[i]->setOutputGenerator(generator);
        if (result.isError())
            break;
    }
    return result;
}

ErrorValue RenderManager::imageInfo(const std::string& fileName, int& width, int& height, int& depth, std::string& type,
                                    int decodeMethod)
{
    ImgReader reader;
    // The cast is unchecked, so callers must pass a number that is a value of DECODE_METHOD.
    reader.setDecodeMethod(static_cast<ImgReader::DECODE_METHOD>(decodeMethod));
    Kivo::Beam::ZRImgInfo info;
    ErrorValue result = reader.readHeader(fileName, &info, Ravell::Alignment(), *allocator);
    if (result.isError())
    {
        // A failed read resets the outputs, so the caller cannot take values of an earlier file
        // for this one.
        width = height = depth = 0;
        type.clear();
        return result;
    }
    width = info.width;
    height = info.height;
    depth = info.depth;
    type = typeName(static_cast<int>(info.type));
    return result;
}

// There are three outcomes: an error; no error but available false, when there is no processor or
// no data source for the parameter; and available true with values filled. In the first two values
// keeps its old content.
ErrorValue RenderManager::getAvailableParameterValues(const std::string& nodeId, const std::string& parameter,
                                                      std::vector<std::string>& values, bool& available)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    ErrorValue result;
    available = false;
    std::string dataSourceName;
    try
    {
        if (processors.empty())
            return result;
        DataSource* source = processorAt(0)->getDataSource(dataSourceName, nodeId, parameter);
        if (!source)
            return result;
        // The stored settings go out first, so that the source has received them by the time it
        // enumerates its values.
        for (const auto& setting : dataSourceParameterStore.getParametersForDataSource(dataSourceName))
            source->sendMessage(setting.first, setting.second);
        values = source->enumerateValues();
        available = true;
    }
    catch (ErrorValue& e)
    {
        result = e;
        result.propagate("Error retrieving available parameter values for node ID '%s', parameter '%s' using "
                         "datasource '%s'",
                         nodeId.c_str(), parameter.c_str(), dataSourceName.c_str());
    }
    return result;
}

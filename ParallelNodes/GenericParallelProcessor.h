#ifndef PARALLELNODES_GENERICPARALLELPROCESSOR_H
#define PARALLELNODES_GENERICPARALLELPROCESSOR_H

#include <string>
#include <vector>

#include "ParallelNodes/thrpool/TThreadPool.h"
#include "ParallelNodes/thrpool/TThreadPoolShared.h"
#include "foundation/ErrorValue.h"

// Runs one piece of work split into numbered chunks, one chunk per thread, under a threading
// model chosen at run time, and collects the chunks' errors into one result.
//
// The names offered to users (getThreadingModelNames) are exactly the names the translation
// accepts, and a model that cannot run here is refused when it is set.
class GenericParallelProcessor
{
public:
    enum ThreadingModel : int
    {
        TM_DEFAULT = 0,
        TM_NATIVE = 1,
        TM_PTHREAD_POOL = 2,
        TM_SHARED_PTHREAD_POOL = 3,
        TM_OPENMP = 5,
        TM_NONE = 7
    };

    struct PThreadParam
    {
        GenericParallelProcessor* processor;
        int chunk;
        int numChunks;
        ErrorValue error;
    };

    GenericParallelProcessor();
    virtual ~GenericParallelProcessor();
    GenericParallelProcessor(const GenericParallelProcessor&) = delete;
    GenericParallelProcessor& operator=(const GenericParallelProcessor&) = delete;

    virtual ErrorValue process();
    // One chunk; called concurrently for different chunks.
    virtual ErrorValue processChunk(int chunk) = 0;

    static ErrorValue translateThreadingModelName(ThreadingModel* model, const std::string& name);
    static ThreadingModel translateThreadingModelName(const std::string& name);
    static ErrorValue validateThreadingModel(const std::string& name);
    static std::vector<std::string> getThreadingModelNames();
    // Whether processing forms exist for the model in this build.
    static bool isThreadingModelAvailable(int model);

    ErrorValue setThreadingModel(const std::string& name);
    ErrorValue setThreadingModel(ThreadingModel model);
    ErrorValue setNumThreads(int count);
    ErrorValue setThreadGroupId(const std::string& group);

    ThreadingModel getThreadingModel() const { return threadingModel; }
    int getNumThreads() const { return numThreads; }
    const std::string& getThreadGroupId() const { return threadGroupId; }
    void setSingleThreadShortcut(bool on) { singleThreadShortcut = on; }
    // Workers of the private pool; 0 without one.
    unsigned privatePoolSize() const;

    ErrorValue processNative();
    ErrorValue processPThread();
    ErrorValue processPThreadPool();
    ErrorValue processSharedPThreadPool();
    ErrorValue processOpenMP();
    ErrorValue processSingleThreaded();

    static void pthreadWorker(PThreadParam* param);
    void appendThreadError(ErrorValue& result, const ErrorValue& chunkError);

protected:
    ThreadingModel threadingModel;
    int numThreads;
    bool singleThreadShortcut;
    TThreadPool* pool;
    std::string threadGroupId;

private:
    std::vector<PThreadParam> makeParams();
    ErrorValue collect(const std::vector<PThreadParam>& params);
};

// Runs one chunk in a private pool.
class TParallelJob : public TThreadPool::TJob
{
public:
    explicit TParallelJob(GenericParallelProcessor::PThreadParam* param) : TThreadPool::TJob(param->chunk), param(param)
    {
    }
    void run(void*) override;

private:
    GenericParallelProcessor::PThreadParam* param;
};

// Runs one chunk in a group's shared pool.
class TParallelJobShared : public TThreadPoolShared::TJob
{
public:
    explicit TParallelJobShared(GenericParallelProcessor::PThreadParam* param)
        : TThreadPoolShared::TJob(param->chunk), param(param)
    {
    }
    void run(void*) override;

private:
    GenericParallelProcessor::PThreadParam* param;
};

#endif

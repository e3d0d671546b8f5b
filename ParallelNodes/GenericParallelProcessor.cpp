/*
 * Runs numbered chunks through plain threads, a private pool, a group's shared pool, OpenMP or a
 * simple loop. The setters prepare the pool that a model needs, and process() then picks the
 * matching form. The pthread and pool forms give each chunk its own parameter record, wait for the
 * work to end and merge the errors in chunk order; the OpenMP and loop forms merge errors as they
 * go. A group's pool comes from a manager, where releaseThreadPool() is the counterpart of
 * getThreadPool().
 */
#include "ParallelNodes/GenericParallelProcessor.h"

#include <cstring>
#include <pthread.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "ParallelNodes/thrpool/SharedThreadPoolManager.h"

namespace
{
struct ModelName
{
    const char* name;
    GenericParallelProcessor::ThreadingModel model;
};

// The one list of names: offered to users and accepted by the translation.
const ModelName kModelNames[] = {{"default", GenericParallelProcessor::TM_DEFAULT},
                                 {"native", GenericParallelProcessor::TM_NATIVE},
                                 {"pthread-pool", GenericParallelProcessor::TM_PTHREAD_POOL},
                                 {"shared-pthread-pool", GenericParallelProcessor::TM_SHARED_PTHREAD_POOL},
#ifdef _OPENMP
                                 {"OpenMP", GenericParallelProcessor::TM_OPENMP},
#endif
                                 {"None", GenericParallelProcessor::TM_NONE}};

// pthread_create expects a function with C linkage, so this forwards to the static member. The
// result travels in the parameter record, not in the return value.
extern "C" void* pthreadEntry(void* arg)
{
    GenericParallelProcessor::pthreadWorker(static_cast<GenericParallelProcessor::PThreadParam*>(arg));
    return nullptr;
}
} // namespace

void TParallelJob::run(void*)
{
    param->error = param->processor->processChunk(param->chunk);
}

void TParallelJobShared::run(void*)
{
    param->error = param->processor->processChunk(param->chunk);
}

GenericParallelProcessor::GenericParallelProcessor()
    : threadingModel(TM_DEFAULT), numThreads(0), singleThreadShortcut(true), pool(nullptr)
{
}

GenericParallelProcessor::~GenericParallelProcessor()
{
    // The private pool belongs to this object, and deleting a null pointer does nothing. The
    // shared pool is only released to its manager, under the same condition by which
    // setThreadingModel() obtains it.
    delete pool;
    if (threadingModel == TM_SHARED_PTHREAD_POOL && !threadGroupId.empty())
        SharedThreadPoolManager::Instance()->releaseThreadPool(threadGroupId);
}

bool GenericParallelProcessor::isThreadingModelAvailable(int model)
{
    // The enum values have gaps, so a range check would not do: 4 lies between two models but is
    // in no table row and yields false. Without OpenMP its row is absent, which makes
    // setThreadingModel() refuse that model.
    for (const ModelName& m : kModelNames)
        if (m.model == model)
            return true;
    return false;
}

ErrorValue GenericParallelProcessor::translateThreadingModelName(ThreadingModel* model, const std::string& name)
{
    for (const ModelName& m : kModelNames)
    {
        // The match is exact and case-sensitive: "OpenMP" and "None" are accepted as written,
        // "openmp" and "none" are not.
        if (name == m.name)
        {
            // A null model asks for validation only, as validateThreadingModel() does. On an
            // unknown name the target is left unchanged.
            if (model)
                *model = m.model;
            return ErrorValue();
        }
    }
    return ErrorValue("invalid threading model '%s'", name.c_str());
}

GenericParallelProcessor::ThreadingModel GenericParallelProcessor::translateThreadingModelName(const std::string& name)
{
    ThreadingModel model = TM_DEFAULT;
    ErrorValue e = translateThreadingModelName(&model, name);
    if (e.isError())
        throw e;
    return model;
}

ErrorValue GenericParallelProcessor::validateThreadingModel(const std::string& name)
{
    return translateThreadingModelName(nullptr, name);
}

std::vector<std::string> GenericParallelProcessor::getThreadingModelNames()
{
    std::vector<std::string> names;
    for (const ModelName& m : kModelNames)
        names.push_back(m.name);
    return names;
}

unsigned GenericParallelProcessor::privatePoolSize() const
{
    return pool ? pool->get_max_parallel() : 0;
}

ErrorValue GenericParallelProcessor::setThreadingModel(const std::string& name)
{
    ThreadingModel model = TM_DEFAULT;
    ErrorValue e = translateThreadingModelName(&model, name);
    if (e.isError())
        return e;
    return setThreadingModel(model);
}

ErrorValue GenericParallelProcessor::setThreadingModel(ThreadingModel model)
{
    if (model == threadingModel)
        return ErrorValue();
    if (!isThreadingModelAvailable(model))
        return ErrorValue("invalid threading model %d", static_cast<int>(model));
    // The pool is created before the model is switched, so a failure returns with the old model
    // still in force. A thread count of 0, as set by the constructor, gives a pool of one worker.
    if (model == TM_PTHREAD_POOL && !pool)
    {
        TThreadPool* created = new TThreadPool(static_cast<unsigned>(numThreads < 1 ? 1 : numThreads));
        if (created->get_max_parallel() == 0)
        {
            delete created;
            return ErrorValue("failed to create tthread pool");
        }
        pool = created;
    }
    // The current model differs from the requested one here, so a single call either obtains the
    // group's pool or releases it, never both. With no group set yet, obtaining is left to
    // setThreadGroupId().
    if (model == TM_SHARED_PTHREAD_POOL && !threadGroupId.empty())
        SharedThreadPoolManager::Instance()->getThreadPool(threadGroupId);
    if (threadingModel == TM_SHARED_PTHREAD_POOL)
        SharedThreadPoolManager::Instance()->releaseThreadPool(threadGroupId);
    threadingModel = model;
    return ErrorValue();
}

ErrorValue GenericParallelProcessor::setNumThreads(int count)
{
    if (count <= 0)
        count = 1;
    // The new pool is built before the old one is deleted; if it has no workers, the old pool and
    // the old count both stay in use.
    if (threadingModel == TM_PTHREAD_POOL && count != numThreads)
    {
        TThreadPool* created = new TThreadPool(static_cast<unsigned>(count));
        if (created->get_max_parallel() == 0)
        {
            delete created;
            return ErrorValue("failed to create tthread pool");
        }
        delete pool;
        pool = created;
    }
    if (threadingModel == TM_SHARED_PTHREAD_POOL && !threadGroupId.empty())
    {
        SharedThreadPoolManager* manager = SharedThreadPoolManager::Instance();
        TThreadPoolShared* shared = manager->getThreadPool(threadGroupId);
        // Other processors may use the same pool, so it only grows: with 4 workers, a count of 8
        // raises it to 8, while a count of 2 leaves it at 4.
        if (shared && shared->get_max_parallel() < static_cast<unsigned>(count))
            shared->increaseThreads(static_cast<unsigned>(count));
        // Balances the getThreadPool() just above, which was needed only to reach the pool.
        manager->releaseThreadPool(threadGroupId);
    }
    numThreads = count;
    return ErrorValue();
}

ErrorValue GenericParallelProcessor::setThreadGroupId(const std::string& group)
{
    // The group is stored only while the shared model is active, so that model has to be set
    // first. Repeating the current group changes nothing.
    if (threadingModel != TM_SHARED_PTHREAD_POOL || group == threadGroupId)
        return ErrorValue();
    SharedThreadPoolManager* manager = SharedThreadPoolManager::Instance();
    if (!threadGroupId.empty())
        manager->releaseThreadPool(threadGroupId);
    threadGroupId = group;
    manager->getThreadPool(threadGroupId);
    return ErrorValue();
}

ErrorValue GenericParallelProcessor::process()
{
    // With fewer than two threads, chunk 0 runs directly in the caller and the model is not
    // consulted. This includes the initial count of 0. With the shortcut off, even a single chunk
    // goes through the chosen model.
    if (singleThreadShortcut && numThreads < 2)
        return processChunk(0);
    switch (threadingModel)
    {
        case TM_DEFAULT:
        case TM_NATIVE:
            return processPThread();
        case TM_PTHREAD_POOL:
            return processPThreadPool();
        case TM_SHARED_PTHREAD_POOL:
            return processSharedPThreadPool();
        case TM_OPENMP:
            return processOpenMP();
        case TM_NONE:
            return processSingleThreaded();
    }
    return ErrorValue("internal error: invalid threading mode %d", static_cast<int>(threadingModel));
}

std::vector<GenericParallelProcessor::PThreadParam> GenericParallelProcessor::makeParams()
{
    // The workers keep pointers to these elements, so the vector must not be resized or destroyed
    // until they have finished.
    std::vector<PThreadParam> params(static_cast<size_t>(numThreads < 0 ? 0 : numThreads));
    for (int i = 0; i < static_cast<int>(params.size()); ++i)
    {
        params[i].processor = this;
        params[i].chunk = i;
        params[i].numChunks = numThreads;
    }
    return params;
}

ErrorValue GenericParallelProcessor::collect(const std::vector<PThreadParam>& params)
{
    ErrorValue result;
    // Going by index makes the merged error independent of the order in which the threads ended.
    for (const PThreadParam& p : params)
        appendThreadError(result, p.error);
    return result;
}

void GenericParallelProcessor::pthreadWorker(PThreadParam* param)
{
    // Each worker writes only to its own record, so no lock is needed; the caller reads the error
    // after waiting.
    param->error = param->processor->processChunk(param->chunk);
}

ErrorValue GenericParallelProcessor::processNative()
{
    return processPThread();
}

ErrorValue GenericParallelProcessor::processPThread()
{
    std::vector<PThreadParam> params = makeParams();
    std::vector<pthread_t> threads(params.size());
    std::vector<bool> started(params.size(), false);
    for (size_t i = 0; i < params.size(); ++i)
    {
        int rc = pthread_create(&threads[i], nullptr, pthreadEntry, &params[i]);
        // A thread that fails to start leaves its error in the chunk's record, and the remaining
        // chunks still run.
        if (rc != 0)
            params[i].error =
                ErrorValue("failed to start the thread of chunk %d: %s", static_cast<int>(i), strerror(rc));
        else
            started[i] = true;
    }
    for (size_t i = 0; i < params.size(); ++i)
        if (started[i])
            pthread_join(threads[i], nullptr);
    return collect(params);
}

ErrorValue GenericParallelProcessor::processPThreadPool()
{
    if (!pool)
        return ErrorValue("failed to create tthread pool");
    std::vector<PThreadParam> params = makeParams();
    for (size_t i = 0; i < params.size(); ++i)
        pool->run(new TParallelJob(&params[i]));
    // The jobs point into params, so all of them must be done before the errors are read and the
    // vector is destroyed.
    pool->sync_all();
    return collect(params);
}

ErrorValue GenericParallelProcessor::processSharedPThreadPool()
{
    std::vector<PThreadParam> params = makeParams();
    SharedThreadPoolManager* manager = SharedThreadPoolManager::Instance();
    TThreadPoolShared* shared = manager->getThreadPool(threadGroupId);
    if (!shared)
        return ErrorValue("Error processing, shared threadpool for group '%s' is NULL!", threadGroupId.c_str());
    std::vector<TParallelJobShared*> jobs;
    for (size_t i = 0; i < params.size(); ++i)
    {
        jobs.push_back(new TParallelJobShared(&params[i]));
        shared->run(jobs.back(), nullptr, false);
    }
    // Other processors of the group may keep the pool busy: wait for our own jobs.
    for (TParallelJobShared* job : jobs)
    {
        // A job may be deleted only after its own sync, since the pool can still be running it
        // until then.
        shared->sync(job);
        delete job;
    }
    manager->releaseThreadPool(threadGroupId);
    return collect(params);
}

ErrorValue GenericParallelProcessor::processOpenMP()
{
#ifdef _OPENMP
    ErrorValue result;
    const int n = numThreads;
    omp_set_num_threads(n);
#pragma omp parallel
    {
        // OpenMP may grant fewer threads than requested, so the chunks are divided by the actual
        // team size.
        const int team = omp_get_num_threads();
        const int member = omp_get_thread_num();
        // Rounds up so that no chunk is lost: 10 chunks on 4 threads give c = 3 and the ranges
        // 0-2, 3-5, 6-8 and 9. For 5 chunks, c = 2 and the last thread would start at 6, beyond
        // the limit of 5, so it runs nothing.
        const int c = (n + team - 1) / team;
        const int last = std::min(n, (member + 1) * c);
        for (int i = member * c; i < last; ++i)
        {
            ErrorValue e = processChunk(i);
            if (e.isError())
            {
#pragma omp critical(GenericParallelProcessorErrors)
                // The team shares result, so appending is serialized. Errors join in the order
                // they occur, not by chunk number.
                appendThreadError(result, e);
            }
        }
    }
    return result;
#else
    return ErrorValue("internal error: invalid threading mode %d", static_cast<int>(TM_OPENMP));
#endif
}

ErrorValue GenericParallelProcessor::processSingleThreaded()
{
    ErrorValue result;
    for (int i = 0; i < numThreads; ++i)
        appendThreadError(result, processChunk(i));
    return result;
}

void GenericParallelProcessor::appendThreadError(ErrorValue& result, const ErrorValue& chunkError)
{
    if (!chunkError.isError())
        return;
    // The first error becomes the result and later ones are added to it by propagate(): if chunks
    // 2 and 5 fail in that order, the result starts as the error of 2 and takes in the text of 5.
    if (!result.isError())
    {
        result = chunkError;
        return;
    }
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    result.propagate("%s", chunkError.getMsg().c_str());
}

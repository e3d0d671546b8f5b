/*
 * Gives each test a fresh manager whose plug-in is staged and loaded before the body runs. A test
 * then calls start for processors, pool and signals, sourceGraph for a one-node graph, and bindDpx
 * when it wants files, in that order, because graph edits reach only processors that exist
 * already. Workers report their frames through the signals into one list guarded by a mutex, and
 * the test thread reads that list as a copy.
 */
#ifndef TESTS_IMAGEPUMP_RENDERMANAGER_RENDERMANAGERFIXTURE_H
#define TESTS_IMAGEPUMP_RENDERMANAGER_RENDERMANAGERFIXTURE_H

// A render manager without GPU over the processor test plug-in, with output sequences that
// write real DPX files into a scratch directory.

#include "tests/support/TintwerkTestPaths.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "ImageOutput/OutImageFileName.h"
#include "ImageOutput/OutImageSequenceSingleFiles.h"
#include "ImagePump/ProcessorMetaGraph.h"
#include "ImagePump/RenderManager.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An empty file counts as missing, so one that was created but not yet filled does not pass.
inline bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// Polls until the condition holds or a few seconds have passed.
template <typename Condition>
bool eventually(Condition condition)
{
    // 500 rounds of 10 ms make about 5 seconds, plus the time the condition itself takes.
    for (int i = 0; i < 500; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Checked once more, so a condition that came true during the last sleep still counts.
    return condition();
}

// One DPX output sequence with the file system its write operation works through.
struct DpxSequence
{
    explicit DpxSequence(const std::string& pathTemplate, const std::string& id) : access(new UrlFileAccessHandler)
    {
        OutImageSequenceSingleFiles* files = new OutImageSequenceSingleFiles;
        sequence.reset(files);
        access->m_fileSystem->setUseDirectFile(false);
        OutImageFileName name;
        name.setup(pathTemplate, "");
        auto* op = new Ravell::OstraImgWriteOpDpx<unsigned short>(placeholder, access->m_accessor);
        op->setBitDepth(10);
        op->setConversion(6, nullptr, nullptr, nullptr, nullptr);
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_FALSE(files->init(0, name, op, id).isError());
    }
    // Members are destroyed in reverse order, so sequence lets go of its share before the accessor
    // and the placeholder that the write operation was built with.
    Ravell::img<unsigned short> placeholder;
    std::unique_ptr<UrlFileAccessHandler> access;
    boost::shared_ptr<OutImageSequence> sequence;
};

class RenderManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::stagePlugin(std::string(TEST_NODE_PLUGIN_DIR) + "/libtnp_processor.so", plugins.path(),
                                 "libprocessor.so");
        manager.reset(new RenderManager());
        // Must come before start: without it initialize fails for want of a GPU window.
        manager->disableGpuSupport();
        ErrorValue e = manager->initPlugins(plugins.path(), "");
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }

    void TearDown() override
    {
        // The manager goes first, while the signals, the frame list and the file access behind the
        // bound sequences still exist.
        manager.reset();
        sequences.clear();
    }

    // count processors, their pool started, each with a signal that records the frames.
    void start(int count)
    {
        ASSERT_FALSE(manager->initialize(count, Kivo::Memory::ManagedMemAllocator()).isError());
        ASSERT_FALSE(manager->startThreadPool().isError());
        std::vector<RenderOutputSignal*> list;
        for (int i = 0; i < count; ++i)
        {
            signals.emplace_back(new RenderOutputSignal);
            // Runs on the worker that rendered the frame, hence the lock around the shared list.
            signals.back()->connect(
                [this](const RenderOutputSet& set)
                {
                    std::lock_guard<std::mutex> lock(framesMutex);
                    frames.push_back(std::make_pair(std::this_thread::get_id(), set.frameNumber()));
                });
            list.push_back(signals.back().get());
        }
        // The manager gets plain pointers, and signals keeps the ownership. There must be one
        // signal per processor, and initialize adds to the processors already there, so a second
        // start in one test would not match.
        ASSERT_FALSE(manager->setRenderOutputGenerator(list).isError());
    }

    // A source with a root sequence (so its output carries image metadata) as render target.
    void sourceGraph()
    {
        ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
        ASSERT_FALSE(manager->setRenderTargets({"src"}).isError());
    }

    void bindDpx(const std::string& pathTemplate)
    {
        // The id names the node and port that sourceGraph renders. Only the newest sequence is
        // bound, while earlier ones stay alive until TearDown.
        sequences.emplace_back(new DpxSequence(pathTemplate, "src.out"));
        ASSERT_FALSE(manager->setOutImageSequence({sequences.back()->sequence}).isError());
    }

    // With several workers the order is that of the reports, not of the frame numbers.
    std::vector<int> renderedFrames()
    {
        std::lock_guard<std::mutex> lock(framesMutex);
        std::vector<int> out;
        for (const auto& f : frames)
            out.push_back(f.second);
        return out;
    }

    // The index is not checked and must be below the number of processors.
    ProcessorMetaGraph* processor(size_t i) { return static_cast<ProcessorMetaGraph*>(manager->getProcessors()[i]); }

    testsupport::LogLines log;
    testsupport::PluginDir plugins;
    testsupport::ScratchDir out;
    std::unique_ptr<RenderManager> manager;
    std::vector<std::unique_ptr<RenderOutputSignal>> signals;
    std::vector<std::unique_ptr<DpxSequence>> sequences;
    std::mutex framesMutex;
    // The thread id lets a test check the frame order of each worker separately.
    std::vector<std::pair<std::thread::id, int>> frames;
};

#endif

#include "tests/ImagePump/rendermanager/RenderManagerFixture.h"

#include "GpuNodes/NodePluginInterface.h"

#include <dlfcn.h>

#include <map>

// Three workers share one parameter store: every frame's JobInput node must still receive the
// frame's own file name, never one that another worker stored meanwhile.
TEST_F(RenderManagerTest, EveryFrameSendsItsOwnFileNameWithSeveralWorkers)
{
    // The plug-in the manager loaded; a second handle shares its recorder.
    void* library = dlopen((plugins.path() + "/libprocessor.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<NodePluginInterface* (*)()>(dlsym(library, "plugin_create"));
    ASSERT_NE(create, nullptr);
    std::unique_ptr<NodePluginInterface> probe(create());

    start(3);
    sourceGraph();
    std::mutex receivedMutex;
    std::map<int, std::string> received;
    for (auto& signal : signals)
        signal->connect(
            [&](const RenderOutputSet& set)
            {
                // Called on the worker that rendered the frame, after its messages were sent.
                const boost::any value = probe->queryAttribute("thread:src:setFileName");
                const std::string* name = boost::any_cast<std::string>(&value);
                std::lock_guard<std::mutex> lock(receivedMutex);
                received[set.frameNumber()] = name ? *name : std::string("<none>");
            });

    const int frameCount = 1500;
    for (int f = 0; f < frameCount; ++f)
        ASSERT_FALSE(manager->singleRun("shot_" + std::to_string(f) + ".dpx", f, false).isError());
    ASSERT_FALSE(manager->threadPool.wait(frameCount).isError());
    EXPECT_FALSE(manager->getGlobalError().isError()) << manager->getGlobalError().getMsg();

    ASSERT_EQ(received.size(), static_cast<size_t>(frameCount));
    int wrong = 0;
    for (const auto& r : received)
        if (r.second != "shot_" + std::to_string(r.first) + ".dpx")
        {
            if (++wrong <= 5)
                ADD_FAILURE() << "frame " << r.first << " received '" << r.second << "'";
        }
    EXPECT_EQ(wrong, 0);

    // The store keeps the file name of a frame that was rendered.
    const boost::any stored =
        manager->getNodeParameterStore()->get(ElementIdHashedString("JobInput", "src"), "filename");
    const std::string* kept = boost::any_cast<std::string>(&stored);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->compare(0, 5, "shot_"), 0) << *kept;
    dlclose(library);
}

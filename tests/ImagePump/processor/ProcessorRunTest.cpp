/*
 * Runs frames through the processor and checks what comes out at each end: the messages the nodes
 * received, the set dispatched to the render output signal, the calls to the output generator, and
 * the returned ErrorValue. ProcessorRun connects a listener that copies each dispatched set into
 * seen, so a test sets targets, calls process and then compares seen with the result. Values put
 * into the parameter store between frames take effect in the next one. Where a frame fails, the
 * tests expect its number as the error code.
 */
#include "tests/ImagePump/processor/ProcessorFixture.h"

#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutputGenerator.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "RenderOutput/ValueRenderOutputs.h"

#include <sys/stat.h>

#include <cstring>

namespace
{
// Copy of the last dispatched set; sets counts the dispatches. mean is not cleared in between, so
// it keeps an earlier frame's value when a set holds no double output.
struct Seen
{
    int frame = -1;
    ErrorValue error;
    std::vector<std::string> outputs;
    double mean = -1;
    int sets = 0;
};

// Counts calls and keeps the frame and channel count of the last one. It looks up the image
// pass.out, so tests using it must have the node pass among their targets.
class RecordingGenerator : public OutputGenerator
{
public:
    void generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner&, const std::string&,
                        ExtraStatusInfoType) override
    {
        ++calls;
        frame = request.jobFrame;
        channels = images.getImg("pass.out").m_dc;
    }
    void skipOutput(const ImageDefinition&) override { ++skips; }
    int calls = 0;
    int skips = 0;
    int frame = -1;
    long channels = -1;
};
} // namespace

class ProcessorRun : public ProcessorTest
{
protected:
    // The base SetUp has to run first, since it creates the processor that receives the signal.
    void SetUp() override
    {
        ProcessorTest::SetUp();
        signal.connect(
            [this](const RenderOutputSet& set)
            {
                ++seen.sets;
                seen.frame = set.frameNumber();
                seen.error = set.processingError();
                seen.outputs.clear();
                for (RenderOutput* o : set.renderOutput())
                {
                    seen.outputs.push_back(o->nodeId().name() + "." + o->outPortName());
                    // Outputs can be images or values; the cast picks out the double ones.
                    if (DoubleRenderOutput* d = dynamic_cast<DoubleRenderOutput*>(o))
                        seen.mean = d->getDouble();
                }
            });
        processor->setRenderOutput(&signal);
    }

    RenderOutputSignal signal;
    Seen seen;
};

TEST_F(ProcessorRun, NoRenderTargetsFailsWithTheFrameNumberAndStillDispatches)
{
    chain();
    // No targets are set, so the frame fails, yet the listener must still be told, with the same
    // error and frame number.
    ErrorValue e = processor->process(ImageDefinition(0, 42));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "No render targets have been set");
    EXPECT_EQ(e.getCode(), 42);
    EXPECT_EQ(seen.sets, 1);
    EXPECT_EQ(seen.frame, 42);
    EXPECT_EQ(seen.error.getMsg(), "No render targets have been set");
    EXPECT_TRUE(log.has("ERR: ProcessorIpGraph::process: Error processing frame 42: No render targets have been set"))
        << testing::PrintToString(log.lines());
}

TEST_F(ProcessorRun, AFrameRunsTheGraphWithTheStoredValues)
{
    chain();
    // Outputs arrive in the order of the targets, and pass is reported with its resolved port as
    // pass.out.
    ASSERT_FALSE(processor->setRenderTargets({"value.mean", "pass"}).isError());
    // The default TRUE of "enabled" reads as false: the image passes unchanged.
    ErrorValue e = processor->process(ImageDefinition(0, 1));
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_DOUBLE_EQ(seen.mean, 16384.0);
    EXPECT_EQ(seen.outputs, (std::vector<std::string>{"value.mean", "pass.out"}));

    // Both values are needed to see an effect: with enabled false the gain is ignored. The
    // unchanged mean was 16384; a gain of 2.0 gives 32768, while the default of 1.5 would have
    // given 24576.
    store->add(ElementIdHashedString("PPass", "pass"), std::make_pair(std::string("enabled"), boost::any(true)));
    store->add(ElementIdHashedString("PPass", "pass"), std::make_pair(std::string("gain"), boost::any(2.0)));
    ASSERT_FALSE(processor->process(ImageDefinition(0, 2)).isError());
    EXPECT_DOUBLE_EQ(seen.mean, 32768.0);
}

TEST_F(ProcessorRun, SharedNodesGetTheirMessagesOncePerPass)
{
    chain();
    add("PPass", "side");
    connect("src", "side");
    ASSERT_FALSE(processor->setRenderTargets({"value.mean", "side"}).isError());
    // Counts run from the start of the fixture, so the frame's share is taken as a difference.
    // Both targets lead back to src; visiting it once per target would give 12 messages instead of
    // 6.
    const int before = messages("src");
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    // width, height, planes, level, rendermode and mode are stored for the source.
    EXPECT_EQ(messages("src") - before, 6);
}

TEST_F(ProcessorRun, AMessageThatRelinksANodeRestartsTheMessagePhase)
{
    chain();
    ASSERT_FALSE(processor->setRenderTargets({"value.mean"}).isError());
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    // The total after the first frame serves as the size of one pass. With 6 messages per pass the
    // totals are 6, then 18 after the restarted frame, then 24.
    const int perPass = messages("src");
    store->add(ElementIdHashedString("PPass", "pass"), std::make_pair(std::string("relink"), boost::any(true)));
    ASSERT_FALSE(processor->process(ImageDefinition(0, 2)).isError());
    // Two passes: the one that met the change, then a full one.
    EXPECT_EQ(messages("src"), 3 * perPass);
    // The relink value is still stored, but it no longer changes the graph, so this frame takes a
    // single pass.
    ASSERT_FALSE(processor->process(ImageDefinition(0, 3)).isError());
    EXPECT_EQ(messages("src"), 4 * perPass);
}

TEST_F(ProcessorRun, WildcardMessagesReachEveryNodeOfTheFrame)
{
    chain();
    ASSERT_FALSE(processor->setRenderTargets({"value.mean"}).isError());
    store->add(ElementIdHashedString("*", "*"), std::make_pair(std::string("scale"), boost::any(0.5)));
    // Both values reach the node value. The mean shows which came last: 16384 * 0.5 = 8192, where
    // 0.25 would give 4096.
    store->add(ElementIdHashedString("PValue", "*"), std::make_pair(std::string("scale"), boost::any(0.25)));
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    EXPECT_EQ(boost::any_cast<double>(last("src", "scale")), 0.5);
    // The per-type message comes before the wildcard one; the wildcard one is the last the node saw.
    EXPECT_DOUBLE_EQ(seen.mean, 8192.0);
}

TEST_F(ProcessorRun, UnknownMessagesToAnUnconnectedNodeFailOnlyWhenStrict)
{
    add("PSource", "alone");
    ASSERT_FALSE(processor->setRenderTargets({"alone"}).isError());
    store->add(ElementIdHashedString("PSource", "alone"), std::make_pair(std::string("bogus"), boost::any(1)));
    EXPECT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    // The flag works from the next frame on, without rebuilding the graph. The stored bogus
    // message, ignored a moment ago, now fails the frame.
    processor->strictNodeMessages = true;
    ErrorValue e = processor->process(ImageDefinition(0, 7));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getCode(), 7);
    EXPECT_EQ(seen.error.getCode(), 7);
}

TEST_F(ProcessorRun, SequenceInputWithoutFilenameParameterFailsEveryFrame)
{
    add("SequenceInput", "seq");
    ASSERT_FALSE(processor->setRenderTargets({"seq"}).isError());
    // The node type itself triggers this check, so the frame fails before an image is produced,
    // with the frame number 5 as code.
    ErrorValue e = processor->process(ImageDefinition(0, 5));
    EXPECT_EQ(e.getMsg(), "Internal error: SequenceInput node found, but no 'filename' message");
    EXPECT_EQ(e.getCode(), 5);
}

TEST_F(ProcessorRun, TheRequestsSequenceNameReplacesTheStoredFileName)
{
    add("JobInput", "job");
    ASSERT_FALSE(processor->setRenderTargets({"job"}).isError());
    const ElementIdHashedString id("JobInput", "job");
    store->add(id, std::make_pair(std::string("filename"), boost::any(std::string("/stored.dpx"))));
    // An empty sequence name in the request leaves the stored file name in force.
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1, "", "", 0)).isError());
    EXPECT_EQ(boost::any_cast<std::string>(last("job", "setFileName")), "/stored.dpx");
    ASSERT_FALSE(processor->process(ImageDefinition(0, 2, "/frames/a.0002.dpx", "", 0)).isError());
    EXPECT_EQ(boost::any_cast<std::string>(last("job", "setFileName")), "/frames/a.0002.dpx");
    // The request's name is also written to the store, so it replaces /stored.dpx there and not
    // just for the one frame.
    EXPECT_EQ(boost::any_cast<std::string>(store->get(id, "setFileName")), "/frames/a.0002.dpx");
}

TEST_F(ProcessorRun, OutputGeneratorThumbnailsAndPreflight)
{
    chain();
    boost::shared_ptr<RecordingGenerator> generator(new RecordingGenerator);
    processor->setOutputGenerator(generator);
    // One image target and one value target: the generator, the thumbnail and the preflight
    // results concern the image.
    ASSERT_FALSE(processor->setRenderTargets({"pass", "value.mean"}).isError());
    testsupport::ScratchDir thumbs("thumbs");

    // The request names a thumbnail directory, and the frame number becomes part of the file name,
    // here thumbnail9.jpg.
    ASSERT_FALSE(processor->process(ImageDefinition(0, 9, "", thumbs.path().c_str(), 4)).isError());
    EXPECT_EQ(generator->calls, 1);
    EXPECT_EQ(generator->frame, 9);
    EXPECT_EQ(generator->channels, 3);
    struct stat s;
    EXPECT_EQ(stat(thumbs.file("thumbnail9.jpg").c_str(), &s), 0);

    ImageDefinition preflight(0, 10, "", thumbs.path().c_str(), 4);
    // A preflight frame reaches the signal but neither calls the generator nor writes a thumbnail.
    // It records the size of each image target instead.
    preflight.setPreflight();
    ASSERT_FALSE(processor->process(preflight).isError());
    EXPECT_EQ(generator->calls, 1);
    EXPECT_NE(stat(thumbs.file("thumbnail10.jpg").c_str(), &s), 0);
    EXPECT_EQ(seen.frame, 10);
    Processor::PreflightResults results = processor->getPreflightResult();
    // value.mean is no image and gets no entry, which leaves pass.out alone.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results["pass.out"].width, 16);
    EXPECT_EQ(results["pass.out"].height, 8);
    EXPECT_EQ(results["pass.out"].channels, 3);

    // One plane: the thumbnail maker refuses, which becomes the frame's result.
    store->add(ElementIdHashedString("PSource", "src"), std::make_pair(std::string("planes"), boost::any(1)));
    ErrorValue e = processor->process(ImageDefinition(0, 11, "", thumbs.path().c_str(), 4));
    EXPECT_EQ(e.getMsg(), "Hi-res image needs at least 3 color channels to create a thumbnail image.");
    // The generator has already run when the thumbnail fails, hence the second call.
    EXPECT_EQ(generator->calls, 2);
    // An ordinary frame clears the results of the preflight before it.
    EXPECT_TRUE(processor->getPreflightResult().empty());

    // A failed frame reaches the signal but not the generator.
    processor->getGraph().unknownNodeMsgIsError = true;
    // planes belongs to the source; a PValue node does not know it, which counts as an error now
    // that the flag is set.
    store->add(ElementIdHashedString("PValue", "value"), std::make_pair(std::string("planes"), boost::any(3)));
    ErrorValue failed = processor->process(ImageDefinition(0, 12));
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(generator->calls, 2);
    EXPECT_EQ(seen.frame, 12);
}

TEST_F(ProcessorRun, ExecuteNodeActionOnAnUnknownNode)
{
    EXPECT_EQ(
        processor
            ->executeNodeAction(ElementIdHashedString("PPass", "x"), std::make_pair(std::string("go"), boost::any()))
            .getMsg(),
        "Node 'ElementID(PPass:x)' not found.");
    // No frame has run when setGain is read, so the node got its stored default of 1.5 as part of
    // executing the action.
    add("PPass", "x");
    processor->executeNodeAction(ElementIdHashedString("PPass", "x"), std::make_pair(std::string("go"), boost::any()));
    EXPECT_EQ(boost::any_cast<double>(last("x", "setGain")), 1.5);
}

TEST_F(ProcessorRun, AChangedInputRunsTheSourceAgain)
{
    add("JobInput", "job");
    add("PValue", "value");
    connect("job", "value");
    // A JobInput node is registered as a sequence when it is added; it becomes active once a
    // render target depends on it.
    ASSERT_TRUE(inputs->hasRootSequence(ElementIdHashedString("JobInput", "job")));
    ASSERT_FALSE(processor->setRenderTargets({"value.mean"}).isError());
    EXPECT_EQ(inputs->activeRootCount(), 1u);
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    ASSERT_FALSE(processor->process(ImageDefinition(0, 2)).isError());
    // The second frame reuses the first result, since nothing about the source changed.
    EXPECT_EQ(messages("run:job"), 1);
    // The poke action marks the source as changed, so the next frame runs it a second time.
    ASSERT_FALSE(processor
                     ->executeNodeAction(ElementIdHashedString("JobInput", "job"),
                                         std::make_pair(std::string("poke"), boost::any()))
                     .isError());
    ASSERT_FALSE(processor->process(ImageDefinition(0, 3)).isError());
    EXPECT_EQ(messages("run:job"), 2);

    // Unwired from the target, its sequence is no longer active.
    ASSERT_FALSE(processor->disconnectNodes(NodeConnection{"job", "out", "value", "in"}).isError());
    EXPECT_EQ(inputs->activeRootCount(), 0u);
}

TEST_F(ProcessorRun, RootNodesOfTwoTargetsAreListedOnce)
{
    chain();
    add("PPass", "side");
    connect("src", "side");
    ASSERT_FALSE(processor->setRenderTargets({"value.mean", "side"}).isError());
    // src is reached through pass and through side, but must appear once.
    const std::vector<ElementIdHashedString> roots = processor->getRootNodes();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].name(), "src");
}

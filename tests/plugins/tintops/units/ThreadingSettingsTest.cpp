// The threading settings of a striped colour node reach its processor at the next processing.

#include "plugins/tintops/colorbalance/ColorBalanceCpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixCpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixCpuNode.h"

#include "IpGraph/NodePortImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/plugins/tintops/support/TintOpsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Sends threading messages to three CPU nodes and looks at the processor behind each to see when
// they take effect. The probe derives from the node class under test to reach its stripe
// processor, and one function template runs the same sequence for each class. Messages only store
// the settings; processing the out port carries them over, so the order of send, inspect, process
// and inspect again matters.
template <class CpuNode>
class Probe : public CpuNode
{
public:
    explicit Probe(const char* type)
        : CpuNode(ElementIdHashedString(type, "p"), Ravell::Alignment(), Kivo::Memory::StandardMemAllocator())
    {
    }
    const GenericParallelProcessor& processor() { return this->stripeProcessor(); }
};

template <class CpuNode>
void appliedAtTheNextRun(const char* type)
{
    SCOPED_TRACE(type);
    Probe<CpuNode> node(type);
    // Called before any model has been set, so the model name is still empty and is refused.
    EXPECT_EQ(node.changeThreading().getMsg(), "setThreadingModel failed\n  - invalid threading model ''");

    // The port lives on this stack and is destroyed before the node, which was declared earlier.
    // The input is therefore detached at the end of the function.
    NodePortOutImg source(nullptr, "out");
    source.setImg(tintops::makeImage(3, 9, 4, tintops::scrambled));
    node.getInPort("in")->setParentPort(&source);
    EXPECT_EQ(tintops::send(node, "setThreadingModel", std::string("OpenMP")).type, Node::MsgHandled);
    EXPECT_EQ(tintops::send(node, "setNumCpuThreads", 4).type, Node::MsgHandled);
    // Both messages have been handled, yet the processor still shows its defaults. Checking before
    // the run is what proves the delay.
    EXPECT_EQ(node.processor().getThreadingModel(), GenericParallelProcessor::TM_DEFAULT);
    EXPECT_EQ(node.processor().getNumThreads(), 0);
    node.process(node.getOutPort("out"), nullptr);
    EXPECT_EQ(node.processor().getThreadingModel(), GenericParallelProcessor::TM_OPENMP);
    EXPECT_EQ(node.processor().getNumThreads(), 4);

    EXPECT_EQ(tintops::send(node, "setThreadingModel", std::string("shared-pthread-pool")).type, Node::MsgHandled);
    EXPECT_EQ(tintops::send(node, "setThreadingGroupId", std::string("tintops-units")).type, Node::MsgHandled);
    // The second run shows that settings are applied again on a later run and replace those
    // already in the processor.
    node.process(node.getOutPort("out"), nullptr);
    EXPECT_EQ(node.processor().getThreadingModel(), GenericParallelProcessor::TM_SHARED_PTHREAD_POOL);
    EXPECT_EQ(node.processor().getThreadGroupId(), "tintops-units");
    node.getInPort("in")->setParentPort(nullptr);
}
} // namespace

TEST(TintOpsThreadingTest, ModelGroupAndCountAppliedAtTheNextRun)
{
    appliedAtTheNextRun<ColorMatrixCpuNode>("ColorMatrix");
    appliedAtTheNextRun<SaturationColorMatrixCpuNode>("SaturationMatrix");
    appliedAtTheNextRun<ColorBalanceCpuNode>("ColorBalance");
}

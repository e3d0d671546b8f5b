/*
 * Applies the combined saturation matrix to the image on the CPU by handing it to a striped matrix
 * kernel. Messages go to the parameter base class, which marks the matrix as outdated;
 * prepareProcessing then recomputes it, and processImage passes it to the kernel. Runs without a
 * parameter change reuse the matrix.
 */
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixCpuNode.h"

// The processor merely stores the node pointer here, so passing it during construction uses
// nothing of the unfinished node.
SaturationColorMatrixCpuNode::SaturationColorMatrixCpuNode(const ElementIdHashedString& id,
                                                           const Ravell::Alignment& alignment,
                                                           const Kivo::Memory::MemAllocator& allocator)
    : StripedColorCpuNodeFrame(id, alignment, allocator), SaturationColorMatrixNodeBase(id), parallelProcessor(this)
{
}

SaturationColorMatrixCpuNode::~SaturationColorMatrixCpuNode() {}

Node::MsgReply SaturationColorMatrixCpuNode::receiveParameterMsg(const Message& msg)
{
    // The qualification is needed: an unqualified receiveMsg names the frame's message chain in
    // this class.
    return SaturationColorMatrixNodeBase::receiveMsg(msg);
}

StripedParallelProcessor& SaturationColorMatrixCpuNode::stripeProcessor()
{
    return parallelProcessor;
}

void SaturationColorMatrixCpuNode::prepareProcessing()
{
    StripedColorCpuNodeFrame::prepareProcessing();
    if (matrixChanged)
    {
        calcMatrix();
        matrixChanged = false;
    }
}

void SaturationColorMatrixCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    MatrixStripeProcessor::checkPlanes(static_cast<int>(input.m_dc));
}

long SaturationColorMatrixCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // With an identity A and a factor of 1, B is the identity and the kernel is skipped, whatever
    // the offset.
    if (MatrixStripeProcessor::isIdentity(saturationMatrix))
        return 0;
    logDebug("SaturationColorMatrixCpuNode processing %dx%dx%d  data offset %d", static_cast<int>(input.m_dc),
             static_cast<int>(rowsOf(input)), static_cast<int>(columnsOf(input)), imageDataOffset);
    // The kernel returns its error as a value; it is thrown here so that a failed run does not
    // report 3 planes.
    ErrorValue e = parallelProcessor.run(input, output, saturationMatrix, imageDataOffset);
    if (e.isError())
        throw e;
    return 3;
}

/*
 * Holds the matrix and data offset of the colour matrix nodes and changes them by message. The
 * element names sit in a table whose position gives row and column, and the result goes back
 * through ColorNodeReply as changed, unchanged or not mine. A changed element also raises
 * matrixChanged; a changed offset does not.
 */
#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

namespace ColorMatrixNodeMessages
{
const std::string msgSet00 = "set00";
const std::string msgSet01 = "set01";
const std::string msgSet02 = "set02";
const std::string msgSet10 = "set10";
const std::string msgSet11 = "set11";
const std::string msgSet12 = "set12";
const std::string msgSet20 = "set20";
const std::string msgSet21 = "set21";
const std::string msgSet22 = "set22";
} // namespace ColorMatrixNodeMessages

// matrixChanged starts as true so that the GPU node builds a shader for its first image even when
// no message has set an element.
ColorMatrixNodeBase::ColorMatrixNodeBase(const ElementIdHashedString& id)
    : matrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator()), matrixChanged(true), imageDataOffset(0),
      nodeId(id)
{
    MatrixStripeProcessor::setIdentity(matrix);
}

ColorMatrixNodeBase::~ColorMatrixNodeBase() {}

Node::MsgReply ColorMatrixNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace ColorMatrixNodeMessages;
    // The order counts: entry k stands for row k / 3 and column k % 3, so "set12" at k = 5 reaches
    // matrix[1][2].
    const std::string* const elements[9] = {&msgSet00, &msgSet01, &msgSet02, &msgSet10, &msgSet11,
                                            &msgSet12, &msgSet20, &msgSet21, &msgSet22};
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   for (int k = 0; k < 9; ++k)
                                   {
                                       if (msg.first != *elements[k])
                                           continue;
                                       // Returning before the flag is raised keeps the GPU node
                                       // from rebuilding its shader for an unchanged element.
                                       if (!ColorNodeReply::assign(matrix[k / 3][k % 3], msg.second))
                                           return ColorNodeReply::Unchanged;
                                       matrixChanged = true;
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(imageDataOffset, msg.second));
                                   return ColorNodeReply::NotMine;
                               });
}

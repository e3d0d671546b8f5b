/*
 * Holds the parameters of the saturation matrix and folds them into one 3x3 matrix for the CPU and
 * GPU nodes. receiveMsg stores a value and sets matrixChanged; the derived node sees the flag
 * before its next run, calls calcMatrix and clears the flag itself. saturationMatrix is therefore
 * out of date between a parameter message and that call.
 */
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixNodeBase.h"

#include "OstraIP/OstraMatrixOps.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

namespace SaturationColorMatrixNodeMessages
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
const std::string msgSetSaturationFactor = "setSaturationFactor";
const std::string msgSetSaturationRed = "setSaturationRed";
const std::string msgSetSaturationGreen = "setSaturationGreen";
const std::string msgSetSaturationBlue = "setSaturationBlue";
} // namespace SaturationColorMatrixNodeMessages

// Both matrices start as the identity, and a factor of 1 leaves A unchanged, so a node without
// messages computes an identity B. matrixChanged starts true so that the first run goes through
// calcMatrix.
SaturationColorMatrixNodeBase::SaturationColorMatrixNodeBase(const ElementIdHashedString& id)
    : matrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator()),
      saturationMatrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator()), matrixChanged(true),
      imageDataOffset(0), saturationFactor(1.0), weightRed(0.2126), weightGreen(0.7152), weightBlue(0.0722), nodeId(id)
{
    MatrixStripeProcessor::setIdentity(matrix);
    MatrixStripeProcessor::setIdentity(saturationMatrix);
}

SaturationColorMatrixNodeBase::~SaturationColorMatrixNodeBase() {}

Node::MsgReply SaturationColorMatrixNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace SaturationColorMatrixNodeMessages;
    // The order is row by row and must stay so, since the position gives the element: set12 is at
    // index 5, which is row 5 / 3 = 1 and column 5 % 3 = 2.
    const std::string* const elements[9] = {&msgSet00, &msgSet01, &msgSet02, &msgSet10, &msgSet11,
                                            &msgSet12, &msgSet20, &msgSet21, &msgSet22};
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   // Stays null until a name matches; the matrix elements, the
                                   // factor and the weights are all doubles and so share the one
                                   // assign below.
                                   double* target = nullptr;
                                   for (int k = 0; k < 9 && !target; ++k)
                                       if (msg.first == *elements[k])
                                           target = &matrix[k / 3][k % 3];
                                   // The offset returns early for two reasons: it is an int, so
                                   // target cannot point to it, and it does not enter B, so
                                   // matrixChanged must not be set for it.
                                   if (!target && msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(imageDataOffset, msg.second));
                                   if (!target)
                                   {
                                       if (msg.first == msgSetSaturationFactor)
                                           target = &saturationFactor;
                                       else if (msg.first == msgSetSaturationRed)
                                           target = &weightRed;
                                       else if (msg.first == msgSetSaturationGreen)
                                           target = &weightGreen;
                                       else if (msg.first == msgSetSaturationBlue)
                                           target = &weightBlue;
                                       else
                                           return ColorNodeReply::NotMine;
                                   }
                                   // An Unchanged outcome leaves matrixChanged as it was, so a
                                   // recomputation still pending from an earlier message is not
                                   // lost.
                                   if (!ColorNodeReply::assign(*target, msg.second))
                                       return ColorNodeReply::Unchanged;
                                   matrixChanged = true;
                                   return ColorNodeReply::Changed;
                               });
}

// With A as the identity, s = 0.5 and the weights set at construction, the first row of B is 0.5 *
// (0.2126, 0.7152, 0.0722) + 0.5 * (1, 0, 0) = 0.6063, 0.3576, 0.0361. With s = 0 all three rows
// are equal and the result is grey; with s above 1 the luminance share turns negative and colours
// move away from grey. The weights are not normalised: if they do not sum to 1, changing s also
// changes the brightness of greys.
ErrorValue SaturationColorMatrixNodeBase::calcMatrix()
{
    const Ravell::Alignment alignment;
    const Kivo::Memory::StandardMemAllocator allocator;
    // L = W * A: every row is the weighted sum of A's rows.
    Ravell::matrix<double> luminance(3, 3, alignment, allocator);
    // The rows of L are identical, because i does not appear on the right-hand side.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            luminance[i][j] = weightRed * matrix[0][j] + weightGreen * matrix[1][j] + weightBlue * matrix[2][j];
    luminance.mul(1.0 - saturationFactor);
    Ravell::matrix<double> scaled(3, 3, alignment, allocator);
    // A is scaled in a copy. Scaling matrix itself would multiply the factor in again at each
    // recomputation and lose the elements set by message.
    Ravell::matcopy(scaled, matrix);
    scaled.mul(saturationFactor);
    // The sum is collected in luminance, which by now holds (1 - s) * L, and is then copied out as
    // B.
    Ravell::matadd(luminance, scaled);
    Ravell::matcopy(saturationMatrix, luminance);
    return ErrorValue();
}

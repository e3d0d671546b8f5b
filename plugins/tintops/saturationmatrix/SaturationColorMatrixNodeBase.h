#ifndef PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXNODEBASE_H
#define PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXNODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/ElementId.h"

namespace SaturationColorMatrixNodeMessages
{
extern const std::string msgSet00;
extern const std::string msgSet01;
extern const std::string msgSet02;
extern const std::string msgSet10;
extern const std::string msgSet11;
extern const std::string msgSet12;
extern const std::string msgSet20;
extern const std::string msgSet21;
extern const std::string msgSet22;
extern const std::string msgSetSaturationFactor;
extern const std::string msgSetSaturationRed;
extern const std::string msgSetSaturationGreen;
extern const std::string msgSetSaturationBlue;
} // namespace SaturationColorMatrixNodeMessages

// An input matrix A followed by a saturation s about the weighted luminance, folded into one
// matrix B = s * A + (1 - s) * W * A (every row of W holds the weights). Holds a look's saturation.
class SaturationColorMatrixNodeBase
{
public:
    explicit SaturationColorMatrixNodeBase(const ElementIdHashedString& id);
    virtual ~SaturationColorMatrixNodeBase();

    // The nine elements of A, the offset, the factor and the three weights; no range check.
    Node::MsgReply receiveMsg(const Node::Message& msg);
    // Writes B from A, s and the weights.
    ErrorValue calcMatrix();

protected:
    Ravell::matrix<double> matrix;
    Ravell::matrix<double> saturationMatrix;
    // Set by every change of A, s or a weight: B is recomputed at the next run.
    bool matrixChanged;
    int imageDataOffset;
    double saturationFactor;
    // ITU-R BT.709 luminance weights at construction.
    double weightRed;
    double weightGreen;
    double weightBlue;
    ElementIdHashedString nodeId;
};

#endif

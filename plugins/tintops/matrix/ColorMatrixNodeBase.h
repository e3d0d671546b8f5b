#ifndef PLUGINS_TINTOPS_MATRIX_COLORMATRIXNODEBASE_H
#define PLUGINS_TINTOPS_MATRIX_COLORMATRIXNODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/ElementId.h"

// "set" + row + column: the row is the output channel, the column the input channel.
namespace ColorMatrixNodeMessages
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
} // namespace ColorMatrixNodeMessages

// The 3x3 matrix M of out = M * (c - d) + d and the data offset d, shared by the colour matrix
// and the adaptive colour matrix nodes.
class ColorMatrixNodeBase
{
public:
    explicit ColorMatrixNodeBase(const ElementIdHashedString& id);
    virtual ~ColorMatrixNodeBase();

    // "set00" ... "set22" (double) and "setImageDataOffsetValue" (int); type 1 without text for
    // others. No range check.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    // Identity at construction.
    Ravell::matrix<double> matrix;
    // Set by every change of an element; the GPU node clears it once its shader holds the matrix.
    bool matrixChanged;
    int imageDataOffset;
    ElementIdHashedString nodeId;
};

#endif

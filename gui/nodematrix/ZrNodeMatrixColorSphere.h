#ifndef GUI_NODEMATRIX_ZRNODEMATRIXCOLORSPHERE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXCOLORSPHERE_H

#include "gui/nodematrix/ZrNodeMatrixBallRows.h"

namespace Zr
{
// RGB triplet parameter: a colour ball over R, G, B and Lum rows; sends R+Lum, G+Lum, B+Lum.
class ZrNodeMatrixColorSphere : public ZrNodeMatrixBallRows
{
    Q_OBJECT

public:
    ZrNodeMatrixColorSphere(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixColorSphere() override;
};
} // namespace Zr

#endif

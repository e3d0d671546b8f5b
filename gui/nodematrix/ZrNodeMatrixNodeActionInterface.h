#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNODEACTIONINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNODEACTIONINTERFACE_H

class QObject;

namespace Zr
{
// An action control of a parameter panel.
class ZrNodeMatrixNodeActionInterface
{
public:
    virtual ~ZrNodeMatrixNodeActionInterface() = default;

    // The panel that receives the control's actions.
    virtual void setNode(QObject* node) = 0;
};
} // namespace Zr

#endif

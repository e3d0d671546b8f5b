#ifndef GUI_TOOLKIT_ZRNODEMATRIXIMAGEPUMPINTERFACE_H
#define GUI_TOOLKIT_ZRNODEMATRIXIMAGEPUMPINTERFACE_H

#include "ImagePump/NodeTypeInfo.h"

#include <vector>

namespace Zr
{
// The engine facade as the interface sees it. The node-matrix editor adds its graph operations;
// the info dialog needs the node types only. Nobody deletes through it.
class ZrNodeMatrixImagePumpInterface
{
public:
    // Every node type the loaded node plug-ins provide.
    virtual std::vector<NodeTypeInfo> getAvailableNodeTypes() = 0;

protected:
    ~ZrNodeMatrixImagePumpInterface() = default;
};
} // namespace Zr

#endif

#ifndef GUI_TOOLKIT_ZRNODEMATRIXVIEWERINTERFACE_H
#define GUI_TOOLKIT_ZRNODEMATRIXVIEWERINTERFACE_H

namespace Zr
{
class ZrNodePort;

// The viewer as the node-matrix editor and the viewer's dialogs see it. Nobody deletes through it.
class ZrNodeMatrixViewerInterface
{
public:
    // Follow this port's image and parameter messages; null detaches.
    virtual void setNodePort(Zr::ZrNodePort* port) = 0;
    virtual Zr::ZrNodePort* nodePort() = 0;
    // Read the group "Zebra Settings" again and apply both limits.
    virtual void updateZebraSettings() = 0;

protected:
    ~ZrNodeMatrixViewerInterface() = default;
};
} // namespace Zr

#endif

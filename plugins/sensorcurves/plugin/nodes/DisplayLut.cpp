/*
 * Copies the curve, or a table built from (0, 0) for null, into a boost::any and passes it through
 * the node's channel: open, send, close.
 */
#include "plugins/sensorcurves/plugin/nodes/DisplayLut.h"

namespace DisplayLut
{
void send(Node& node, const ZRlut<unsigned short>* curve)
{
    const ZRlut<unsigned short> value = curve ? *curve : ZRlut<unsigned short>(0, 0);
    const std::pair<std::string, boost::any> msg("lutForDisplay", boost::any(value));
    ErrorValue e = node.openChannel();
    if (e.isError())
        throw e;
    e = node.sendMsg(msg, NodeComChannel::DeliverAndSave);
    if (e.isError())
        throw e;
    e = node.closeChannel();
    if (e.isError())
        throw e;
}
} // namespace DisplayLut

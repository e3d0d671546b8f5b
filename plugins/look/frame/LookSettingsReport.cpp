/*
 * Reads the camera header from image metadata and sends a node's values to the host as text.
 * Values pass through format to become locale-independent strings, which send delivers in vector
 * order over one opened channel.
 */
#include "plugins/look/frame/LookSettingsReport.h"

#include "foundation/MetaData/MetaDatum.h"

#include <locale>
#include <sstream>

namespace LookSettingsReport
{
const char* const headerKey = "KivoFileHeaderV3";

std::shared_ptr<Kivo::KivoFileHeaderV3> headerRecord(const MetaDatum& datum)
{
    if (datum.empty())
        return nullptr;
    const boost::any value = datum.datum();
    const auto* held = boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(&value);
    // The pointer held lies inside the local value, so the shared pointer is copied out and keeps
    // the record alive after return.
    return held ? *held : nullptr;
}

std::string format(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // For example, 0.25 gives "0.25" and 1234567.0 gives "1.23457e+06".
    stream << value;
    return stream.str();
}

void send(Node& node, const std::vector<std::pair<std::string, std::string>>& texts, bool openFailureThrown)
{
    ErrorValue e = node.openChannel();
    if (e.isError() && openFailureThrown)
        throw e;
    for (const auto& text : texts)
    {
        e = node.sendMsg(std::make_pair(text.first, boost::any(text.second)), NodeComChannel::DeliverAndSave);
        if (e.isError())
        {
            // A channel left open would refuse every later report.
            node.closeChannel();
            throw e;
        }
    }
    node.closeChannel();
}
} // namespace LookSettingsReport

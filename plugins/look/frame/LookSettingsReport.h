#ifndef PLUGINS_LOOK_FRAME_LOOKSETTINGSREPORT_H
#define PLUGINS_LOOK_FRAME_LOOKSETTINGSREPORT_H

#include "FileIo/Kivo/KivoFileHeader.h"
#include "IpGraph/Node.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class MetaDatum;

// What the look nodes share to report their values to the host and to read the camera header.
namespace LookSettingsReport
{
// The metadata key of the camera file header that travels with an image.
extern const char* const headerKey;

// The camera header record held by the datum; null when the datum is empty or holds another type.
std::shared_ptr<Kivo::KivoFileHeaderV3> headerRecord(const MetaDatum& datum);
// A double as a default-formatted stream writes it (six significant digits), in the C locale.
std::string format(double value);
// Sends each (name, text) pair with message policy 1 between opening and closing the node's
// channel; the first failed send ends the report (the channel is closed) and is thrown. A failure to
// open is thrown when `openFailureThrown`, else the sends go ahead.
void send(Node& node, const std::vector<std::pair<std::string, std::string>>& texts, bool openFailureThrown = true);
} // namespace LookSettingsReport

#endif

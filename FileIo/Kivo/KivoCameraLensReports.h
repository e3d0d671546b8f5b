#ifndef FILEIO_KIVO_KIVOCAMERALENSREPORTS_H
#define FILEIO_KIVO_KIVOCAMERALENSREPORTS_H

#include <string>

#include "FileIo/Kivo/KivoFileHeader.h"

// Reports and plausibility tables of the KIVORAW camera device and lens data sections.
namespace Kivo
{
std::string asText(const CameraDeviceInformation& camera, bool showAllTimeCodes, bool html);
// Analysis of a when a and b are one object, else the change frame with only the cross checks.
std::string asTextComparison(const CameraDeviceInformation& a, const CameraDeviceInformation& b);

std::string asText(const LensDataInformation& lens, bool html);
std::string asTextComparison(const LensDataInformation& a, const LensDataInformation& b);
} // namespace Kivo

#endif

#ifndef FILEIO_KIVO_KIVOIMAGESECTIONREPORTS_H
#define FILEIO_KIVO_KIVOIMAGESECTIONREPORTS_H

#include <string>

#include "FileIo/Kivo/KivoFileHeader.h"

// Reports of the KIVORAW root, image data and image content sections, and of the whole header.
// The HTML tables analyse a when a and b are one object and show changes of b otherwise.
namespace Kivo
{
std::string asText(const RootInformation& root);
std::string asText(const ImageDataInformation& imageData);
std::string asText(const ImageContentInformation& content);
std::string asText(const R32Rgb& rgb);
std::string asText(const KivoFileHeaderV3& header, bool html);

std::string asTextComparison(const RootInformation& a, const RootInformation& b);
std::string asTextComparison(const ImageDataInformation& a, const ImageDataInformation& b);
std::string asTextComparison(const ImageContentInformation& a, const ImageContentInformation& b, const char* title);

std::string asTextComparisonSpecialText(const ImageContentInformation& a, const ImageContentInformation& b);
std::string asTextComparisonSpecialText(const ImageDataInformation& a, const ImageDataInformation& b);
} // namespace Kivo

#endif

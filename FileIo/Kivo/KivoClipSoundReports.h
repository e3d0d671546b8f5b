#ifndef FILEIO_KIVO_KIVOCLIPSOUNDREPORTS_H
#define FILEIO_KIVO_KIVOCLIPSOUNDREPORTS_H

#include <cstdint>
#include <string>

#include "FileIo/Kivo/KivoFileHeader.h"

// Reports of the KIVORAW time-code records and of the VFX, clip and sound sections, with the
// small texts the header reports share (key codes, date codes, angles).
namespace Kivo
{
std::string asText(const TC_Struct& tc, bool html);
std::string asSpecialText(const TC_Struct& tc);

std::string keyCodeToString(const U32& word);
std::string dateCodeToString(const U32& word);
std::string nibbleToString(const uint8_t& byte);
std::string decimalDegToGlobe(double degrees);

std::string asText(const WGS84_Latitude& latitude);
std::string asText(const WGS84_Longitude& longitude);

std::string asText(const VfxInformation& vfx, bool html);
std::string asText(const ClipInformation& clip, bool html);
std::string asSpecialText(const ClipInformation& clip);
std::string asText(const SoundInformation& sound);

std::string asTextComparison(const VfxInformation& a, const VfxInformation& b);
std::string asTextComparison(const ClipInformation& a, const ClipInformation& b);
std::string asTextComparison(const SoundInformation& a, const SoundInformation& b);
} // namespace Kivo

#endif

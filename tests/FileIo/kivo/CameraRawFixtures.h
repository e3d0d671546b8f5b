#ifndef TESTS_FILEIO_KIVO_CAMERARAWFIXTURES_H
#define TESTS_FILEIO_KIVO_CAMERARAWFIXTURES_H

// Camera raw test files made from the formats' byte layouts: KIVORAW frames of each header
// version, Norva raw buffers and the samples they hold.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FileIo/Kivo/KivoFileHeader.h"
#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "FileIo/Norva/NorvaRawHeader.h"

namespace camerarawfixtures
{
// A sample pattern that differs in every pixel and stays within 12 bits.
inline std::vector<uint16_t> samples12(size_t count, unsigned seed = 7)
{
    std::vector<uint16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = (uint16_t)((i * 37 + seed * 101 + (i >> 5) * 13) & 0x0FFF);
    return s;
}

// Packs samples (a multiple of 8) into the KIVORAW 12-bit layout: 8 samples in 12 bytes.
inline std::string pack12(const std::vector<uint16_t>& s)
{
    std::string out(s.size() / 8 * 12, '\0');
    for (size_t g = 0; g < s.size() / 8; ++g)
    {
        const uint16_t* v = &s[g * 8];
        unsigned char* b = reinterpret_cast<unsigned char*>(&out[g * 12]);
        b[1] = v[0] & 0xFF;
        b[2] = (unsigned char)(((v[0] >> 8) & 0x0F) | ((v[1] & 0x0F) << 4));
        b[3] = (unsigned char)(v[1] >> 4);
        b[6] = v[2] & 0xFF;
        b[7] = (unsigned char)(((v[2] >> 8) & 0x0F) | ((v[3] & 0x0F) << 4));
        b[0] = (unsigned char)(v[3] >> 4);
        b[11] = v[4] & 0xFF;
        b[4] = (unsigned char)(((v[4] >> 8) & 0x0F) | ((v[5] & 0x0F) << 4));
        b[5] = (unsigned char)(v[5] >> 4);
        b[8] = v[6] & 0xFF;
        b[9] = (unsigned char)(((v[6] >> 8) & 0x0F) | ((v[7] & 0x0F) << 4));
        b[10] = (unsigned char)(v[7] >> 4);
    }
    return out;
}

inline std::string pack16(const std::vector<uint16_t>& s)
{
    std::string out(s.size() * 2, '\0');
    for (size_t i = 0; i < s.size(); ++i)
    {
        out[2 * i] = (char)(s[i] & 0xFF);
        out[2 * i + 1] = (char)(s[i] >> 8);
    }
    return out;
}

template <class Record>
std::string bytesOf(const Record& r)
{
    return std::string(reinterpret_cast<const char*>(&r), sizeof(r));
}

// A version 3 header as the camera writes it.
inline Kivo::KivoFileHeaderV3 headerV3(uint32_t width, uint32_t height, uint32_t dataType, uint32_t fullWidth,
                                       uint32_t fullHeight)
{
    Kivo::KivoFileHeaderV3 h;
    Kivo::reset(h);
    Kivo::ImageDataInformation& d = h.imageDataInformation;
    d.sectionSize = sizeof(d);
    d.imageWidth = width;
    d.imageHeight = height;
    d.dataType = dataType;
    d.dataSpace = Kivo::KIVO_DS_LINEAR;
    d.fullImage = {0, 0, fullWidth, fullHeight};
    d.activeImage = {0, 0, width, height};
    d.imageDataOffset = 4096;
    unsigned size = 0;
    Kivo::getImageDataSize(h, size);
    d.imageDataSize = size;
    Kivo::CameraDeviceInformation& c = h.cameraDeviceInformation;
    std::memcpy(c.cameraType, "NORVA", 6);
    c.cameraTypeId = Kivo::KIVO_CAM_TYPE_NORVA;
    c.cameraId = 17;
    c.cameraIndex = 65;
    c.cameraRevision = 3;
    c.cameraSerialNumber = 4711;
    c.projectFps = 25000;
    c.sensorFps = 25000;
    c.masterTc.timeCode = 0x01020304;
    c.masterTc.frameCount = 28;
    c.masterTc.timeBase = 25000;
    c.masterTc.dropFrame = 0;
    c.masterTc.userBits = 0x00000102;
    Kivo::ClipInformation& clip = h.clipInformation;
    std::memcpy(clip.reelName, "A001C002", 8);
    std::strcpy(clip.sceneName, "Scene 12");
    std::strcpy(clip.productionName, "Tintwerk Tests");
    h.imageContentInformation.cdlSlope = {1.0f, 1.1f, 1.2f};
    return h;
}

inline std::string kvoV3(const Kivo::KivoFileHeaderV3& h, const std::string& payload)
{
    return bytesOf(h) + payload;
}

// A version 1 or 2 file: 512-byte header, then the samples (1 = 12-bit packed, 2 = 16-bit).
inline std::string kvoV12(uint32_t version, uint32_t width, uint32_t height, const std::string& payload,
                          uint32_t frameRate = 24, uint32_t timeCode = 0x10203004, const char* project = "Old Project",
                          const char* creator = "R52 camera")
{
    Kivo::KivoFileHeader h;
    std::memset(&h, 0, sizeof(h));
    std::memcpy(&h.rootInformation.magic, "KIVO", 4);
    h.rootInformation.byteOrder = Kivo::KIVO_LITTLEEND;
    h.rootInformation.headerSize = 512;
    h.rootInformation.headerVersion = version;
    h.width = width;
    h.height = height;
    h.frameRate = frameRate;
    h.timeCode = timeCode;
    std::strcpy(h.projectName, project);
    std::strcpy(h.creator, creator);
    return bytesOf(h) + payload;
}
// A Norva raw buffer with the magic: header, padding up to the data offset, the samples.
inline std::string norva(uint16_t version, int64_t width, int64_t height, uint8_t channels,
                         const std::vector<uint16_t>& samples, uint32_t dataOffset = 440)
{
    Kivo::NorvaRawHeader h;
    std::memset(&h, 0, sizeof(h));
    std::memcpy(h.magic, "NORVARAW", 8);
    h.version = version;
    h.dataOffset = dataOffset;
    h.imageOffsetX = 12;
    h.imageOffsetY = 34;
    h.width = width;
    h.height = height;
    std::strcpy(h.name, "buffer 1");
    std::strcpy(h.device, "Norva");
    std::strcpy(h.type, "raw");
    h.channels = channels;
    std::string out = bytesOf(h);
    if (dataOffset > out.size() && dataOffset < (1u << 20))
        out.resize(dataOffset, '\0');
    return out + pack16(samples);
}
} // namespace camerarawfixtures

#endif

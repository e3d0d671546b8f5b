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
// ---- S.two DPX: R-48 raw samples in the low nine bits of 10-bit DPX components

inline void put32(std::string& b, size_t at, uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (char)(bigEndian ? (v >> (24 - 8 * i)) : (v >> (8 * i)));
}

inline void put16(std::string& b, size_t at, uint16_t v, bool bigEndian)
{
    b[at] = (char)(bigEndian ? v >> 8 : v);
    b[at + 1] = (char)(bigEndian ? v : v >> 8);
}

// Nine 12-bit samples into four little-endian words; bit 9 of every field and bits 30-31 carry
// `noise`, which the decoder ignores.
inline void encodeNine(const uint16_t* s, unsigned char* out, bool noise)
{
    uint32_t f[12] = {};
    // 108-bit stream of the samples, most significant bit first, cut into 9-bit fields
    for (int bit = 0; bit < 108; ++bit)
    {
        const uint32_t v = (s[bit / 12] >> (11 - bit % 12)) & 1;
        f[bit / 9] |= v << (8 - bit % 9);
    }
    // field order b0 a0 a1 c0 c1 b1 b2 a2 a3 c2 c3 b3
    const uint32_t a[4] = {f[1], f[2], f[7], f[8]};
    const uint32_t b[4] = {f[0], f[5], f[6], f[11]};
    const uint32_t c[4] = {f[3], f[4], f[9], f[10]};
    for (int i = 0; i < 4; ++i)
    {
        uint32_t w = a[i] | (b[i] << 10) | (c[i] << 20);
        if (noise)
            w |= (1u << 9) | (1u << 19) | (1u << 29) | (3u << 30);
        for (int k = 0; k < 4; ++k)
            out[4 * i + k] = (unsigned char)(w >> (8 * k));
    }
}

// The payload of a 3W/2 x 2H Bayer image (row-major samples).
inline std::string stwoPayload(int width, int height, const std::vector<uint16_t>& image)
{
    const int rows = 2 * height, columns = 3 * width / 2, halfBytes = 4 * width / 3;
    std::string out((size_t)rows * 2 * halfBytes, '\0');
    auto encodeHalf = [&](size_t at, const uint16_t* samples)
    {
        for (int g = 0; g < halfBytes / 32; ++g)
        {
            unsigned char* p = reinterpret_cast<unsigned char*>(&out[at + 32 * g]);
            encodeNine(samples + 18 * g, p, g % 2 == 1);
            encodeNine(samples + 18 * g + 9, p + 16, g % 2 == 0);
        }
    };
    for (int k = 0; k < height; ++k)
    {
        const uint16_t* even = &image[(size_t)(2 * k) * columns];
        const uint16_t* odd = &image[(size_t)(2 * k + 1) * columns];
        const size_t left = (size_t)k * 2 * halfBytes;
        const size_t right = (size_t)(height + k) * 2 * halfBytes;
        encodeHalf(left, even);
        encodeHalf(left + halfBytes, odd);
        encodeHalf(right, even + columns / 2);
        encodeHalf(right + halfBytes, odd + columns / 2);
    }
    return out;
}

// A DPX file of one W x H element with the given descriptor, holding the payload.
inline std::string stwoDpx(int width, int height, const std::string& payload, int descriptor = 100,
                           bool bigEndian = true)
{
    std::string h(2048, '\0');
    std::memcpy(&h[0], bigEndian ? "SDPX" : "XPDS", 4);
    put32(h, 4, 2048, bigEndian);
    std::memcpy(&h[8], "V1.0", 4);
    put32(h, 16, (uint32_t)(2048 + payload.size()), bigEndian);
    put32(h, 20, 1, bigEndian);
    put32(h, 24, 1664, bigEndian);
    put32(h, 28, 384, bigEndian);
    std::strcpy(&h[160], "S.two recorder");
    std::strcpy(&h[260], "R48 project");
    put16(h, 770, 1, bigEndian);
    put32(h, 772, (uint32_t)width, bigEndian);
    put32(h, 776, (uint32_t)height, bigEndian);
    h[800] = (char)descriptor;
    h[801] = 2;
    h[802] = 2;
    h[803] = 10;
    put16(h, 804, 1, bigEndian);
    put32(h, 808, 2048, bigEndian);
    put32(h, 1920, 0x01020304, bigEndian);
    const float rate = 24.0f;
    uint32_t rateBits;
    std::memcpy(&rateBits, &rate, 4);
    put32(h, 1940, rateBits, bigEndian);
    return h + payload;
}
} // namespace camerarawfixtures

#endif

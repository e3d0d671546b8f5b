#ifndef GUI_ENGINE_ZRNORVARAWBUFFER_H
#define GUI_ENGINE_ZRNORVARAWBUFFER_H

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class BufferElement;

namespace Zr
{
// The record an "HD Input" capture node attaches to its frames under "PelagornMetaData": 25
// eight-byte words, then the ancillary data buffers.
struct PelagornMetaData
{
    uint64_t words[25] = {};
    std::vector<std::vector<uint8_t>> ancillary;

    // The little-endian 32-bit value at a byte offset of the words.
    uint32_t value32At(int offset) const;
};

// The file layouts of camera recording buffers: Norva raw buffer files (".norva") and KIVORAW
// files (".kvo"), one file per frame.
class ZrNorvaRawBuffer
{
public:
    static const int kNorvaHeaderSize = 440;
    static const int kKivoHeaderSize = 4096;

    // Header of a Norva raw buffer file, fields little-endian; names are cut to 127 characters.
    static QByteArray norvaHeader(const BufferElement& element, int64_t offsetX, int64_t offsetY);
    // Header of a KIVORAW file; the capture fields are written when pelagorn is not null.
    static QByteArray kivoHeader(const BufferElement& element, const PelagornMetaData* pelagorn,
                                 const QString& frameRate);
    // Packs count 12-bit samples (in 16-bit words) into 12 bytes per group of eight; a last
    // partial group is packed with zeros for the missing samples. out gets at least
    // packedCapacity(count) bytes, all written.
    static void pack12(const uint16_t* in, uint8_t* out, int64_t count);
    static int64_t packedCapacity(int64_t count) { return (count + 7) / 8 * 12; }

    // The part of a buffer of count frames at timeline position between in and out (-1 unset).
    static void frameRange(long in, long out, long position, long count, long& first, long& last);
    // Decimal digits of the last frame number, at least 1.
    static int digitsOf(long last);
    // directory/base_NNN.suffix; the base name is taken literally, only the number is formatted.
    static QString fileName(const QString& directory, const QString& baseName, int digits, long frame, bool norva);
};
} // namespace Zr

#endif

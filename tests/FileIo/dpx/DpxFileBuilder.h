/*
 * Assembles a DPX file in one in-memory string: the constructor lays down a zeroed 2048-byte
 * header, the setters overwrite fields at absolute offsets, and the appending calls add data at
 * the current end. The byte order is fixed at construction and followed by every multi-byte write.
 * Image data therefore starts at byte 2048 unless an earlier call has grown the string. Setters
 * return the builder so calls can be chained, and bytes() gives the finished content.
 */
#ifndef TESTS_FILEIO_DPX_DPXFILEBUILDER_H
#define TESTS_FILEIO_DPX_DPXFILEBUILDER_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dpxtest
{
// Builds DPX files byte by byte for reader tests: a 2048-byte header in either byte order, one or
// more element records and the data that follows.
class DpxFileBuilder
{
public:
    explicit DpxFileBuilder(bool bigEndian = true) : m_big(bigEndian), m_bytes(2048, '\0')
    {
        // The same magic number in the two byte orders, which is how a reader tells them apart.
        std::memcpy(&m_bytes[0], bigEndian ? "SDPX" : "XPDS", 4);
        std::memcpy(&m_bytes[8], "V1.0", 4);
        u32(4, 2048);
        u16(770, 1);
    }

    DpxFileBuilder& size(uint32_t w, uint32_t h)
    {
        u32(772, w);
        u32(776, h);
        return *this;
    }
    DpxFileBuilder& elements(uint16_t n)
    {
        u16(770, n);
        return *this;
    }
    // Element record n: descriptor, bit depth, packing, encoding and data offset.
    DpxFileBuilder& element(int n, uint8_t descriptor, uint8_t bits, uint16_t packing, uint32_t dataOffset,
                            uint16_t encoding = 0)
    {
        // Records are 72 bytes apart from byte 780: record 1 starts at 852, with its descriptor at
        // 872 and its data offset at 880. This does not raise the element count; elements() does
        // that.
        const size_t e = 780 + 72 * static_cast<size_t>(n);
        m_bytes[e + 20] = static_cast<char>(descriptor);
        m_bytes[e + 23] = static_cast<char>(bits);
        u16(e + 24, packing);
        u16(e + 26, encoding);
        u32(e + 28, dataOffset);
        return *this;
    }
    DpxFileBuilder& u8(size_t o, uint8_t v)
    {
        m_bytes[o] = static_cast<char>(v);
        return *this;
    }
    DpxFileBuilder& u16(size_t o, uint16_t v)
    {
        if (m_big)
        {
            m_bytes[o] = static_cast<char>(v >> 8);
            m_bytes[o + 1] = static_cast<char>(v);
        }
        else
            std::memcpy(&m_bytes[o], &v, 2);
        return *this;
    }
    DpxFileBuilder& u32(size_t o, uint32_t v)
    {
        // Only this setter extends the file, zero-filling any gap; u8, u16 and text need their
        // range to exist already.
        if (o + 4 > m_bytes.size())
            m_bytes.resize(o + 4, '\0');
        if (m_big)
        {
            m_bytes[o] = static_cast<char>(v >> 24);
            m_bytes[o + 1] = static_cast<char>(v >> 16);
            m_bytes[o + 2] = static_cast<char>(v >> 8);
            m_bytes[o + 3] = static_cast<char>(v);
        }
        else
            std::memcpy(&m_bytes[o], &v, 4);
        return *this;
    }
    DpxFileBuilder& f32(size_t o, float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return u32(o, v);
    }
    DpxFileBuilder& text(size_t o, const std::string& t)
    {
        std::memcpy(&m_bytes[o], t.data(), t.size());
        return *this;
    }
    // Appends 32-bit words in the file's byte order.
    DpxFileBuilder& words(const std::vector<uint32_t>& ws)
    {
        for (uint32_t w : ws)
        {
            // The old size is taken before growing, so the value fills exactly the new tail.
            const size_t o = m_bytes.size();
            m_bytes.resize(o + 4);
            u32(o, w);
        }
        return *this;
    }
    DpxFileBuilder& samples16(const std::vector<uint16_t>& ss)
    {
        for (uint16_t s : ss)
        {
            const size_t o = m_bytes.size();
            m_bytes.resize(o + 2);
            u16(o, s);
        }
        return *this;
    }
    DpxFileBuilder& raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    bool m_big;
    std::string m_bytes;
};

// Packs three 10-bit codes from the top bit down, leaving fill in the two lowest bits: word10(1,
// 2, 3) is 0x0040200C. Nothing is masked, so a code above 1023 would spill into its neighbour.
inline uint32_t word10(uint32_t a, uint32_t b, uint32_t c, uint32_t fill = 0)
{
    return (a << 22) | (b << 12) | (c << 2) | fill;
}
} // namespace dpxtest

#endif

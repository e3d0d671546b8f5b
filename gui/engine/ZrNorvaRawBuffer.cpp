#include "gui/engine/ZrNorvaRawBuffer.h"

#include "ImageInput/BufferElement.h"

#include <algorithm>
#include <cstring>

namespace Zr
{
namespace
{
void put16(QByteArray& block, int offset, uint16_t value)
{
    block[offset] = static_cast<char>(value & 0xFF);
    block[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(QByteArray& block, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put64(QByteArray& block, int offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        block[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putText(QByteArray& block, int offset, const std::string& text)
{
    size_t length = std::min<size_t>(text.size(), 127);
    std::memcpy(block.data() + offset, text.data(), length);
}
} // namespace

uint32_t PelagornMetaData::value32At(int offset) const
{
    const int word = offset / 8;
    const int shift = (offset % 8) * 8;
    return static_cast<uint32_t>((words[word] >> shift) & 0xFFFFFFFFu);
}

QByteArray ZrNorvaRawBuffer::norvaHeader(const BufferElement& element, int64_t offsetX, int64_t offsetY)
{
    QByteArray header(kNorvaHeaderSize, '\0');
    std::memcpy(header.data(), "NORVARAW", 8);
    put16(header, 8, 2);
    put32(header, 12, kNorvaHeaderSize);
    put64(header, 16, static_cast<uint64_t>(offsetX));
    put64(header, 24, static_cast<uint64_t>(offsetY));
    put64(header, 32, static_cast<uint64_t>(element.width()));
    put64(header, 40, static_cast<uint64_t>(element.height()));
    putText(header, 48, element.name());
    putText(header, 176, element.device());
    putText(header, 304, element.type());
    header[432] = static_cast<char>(element.channels() & 0xFF);
    return header;
}

QByteArray ZrNorvaRawBuffer::kivoHeader(const BufferElement& element, const PelagornMetaData* pelagorn,
                                        const QString& frameRate)
{
    QByteArray header(kKivoHeaderSize, '\0');
    std::memcpy(header.data(), "KIVO", 4);
    const uint32_t width = static_cast<uint32_t>(element.width());
    const uint32_t height = static_cast<uint32_t>(element.height());
    put32(header, 4, 0x78563412u);
    put32(header, 8, kKivoHeaderSize);
    put32(header, 12, 3);
    put32(header, 16, 68);
    put32(header, 20, width);
    put32(header, 24, height);
    put32(header, 28, 1);
    put32(header, 32, 1);
    put32(header, 44, width);
    put32(header, 48, height);
    put32(header, 60, width);
    put32(header, 64, height);
    put32(header, 68, kKivoHeaderSize);
    put32(header, 72, static_cast<uint32_t>(static_cast<uint64_t>(width) * 12 * height / 8));
    if (pelagorn)
    {
        const uint32_t rate = static_cast<uint32_t>(static_cast<int64_t>(1000.0 * frameRate.toDouble()));
        put32(header, 420, rate);
        put32(header, 424, pelagorn->value32At(144));
        put32(header, 428, 0);
        put32(header, 432, rate & 0x7FFFFFFFu);
        put32(header, 436, pelagorn->value32At(148));
    }
    return header;
}

void ZrNorvaRawBuffer::pack12(const uint16_t* in, uint8_t* out, int64_t count)
{
    for (int64_t group = 0; group * 8 < count; ++group)
    {
        uint32_t s[8] = {};
        for (int i = 0; i < 8 && group * 8 + i < count; ++i)
            s[i] = in[group * 8 + i] & 0x0FFFu;
        uint8_t* b = out + group * 12;
        b[0] = static_cast<uint8_t>(s[3] >> 4);
        b[1] = static_cast<uint8_t>(s[0] & 0xFF);
        b[2] = static_cast<uint8_t>(((s[1] & 0xF) << 4) | (s[0] >> 8));
        b[3] = static_cast<uint8_t>(s[1] >> 4);
        b[4] = static_cast<uint8_t>(((s[5] & 0xF) << 4) | (s[4] >> 8));
        b[5] = static_cast<uint8_t>(s[5] >> 4);
        b[6] = static_cast<uint8_t>(s[2] & 0xFF);
        b[7] = static_cast<uint8_t>(((s[3] & 0xF) << 4) | (s[2] >> 8));
        b[8] = static_cast<uint8_t>(s[6] & 0xFF);
        b[9] = static_cast<uint8_t>(((s[7] & 0xF) << 4) | (s[6] >> 8));
        b[10] = static_cast<uint8_t>(s[7] >> 4);
        b[11] = static_cast<uint8_t>(s[4] & 0xFF);
    }
}

void ZrNorvaRawBuffer::frameRange(long in, long out, long position, long count, long& first, long& last)
{
    if (in < 0 || in - position < 0)
        first = 0;
    else
        first = std::min(in - position, count - 1);
    if (out < 0)
        last = count - 1;
    else
        last = std::min(std::max(out - position, 0L), count - 1);
}

int ZrNorvaRawBuffer::digitsOf(long last)
{
    int digits = 1;
    for (long value = last < 0 ? -last : last; value >= 10; value /= 10)
        ++digits;
    return digits;
}

QString ZrNorvaRawBuffer::fileName(const QString& directory, const QString& baseName, int digits, long frame,
                                   bool norva)
{
    return directory + "/" + baseName + "_" + QString("%1").arg(frame, digits, 10, QChar('0')) +
           (norva ? ".norva" : ".kvo");
}
} // namespace Zr

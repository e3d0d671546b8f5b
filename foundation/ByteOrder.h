#ifndef FOUNDATION_BYTEORDER_H
#define FOUNDATION_BYTEORDER_H

#include <cstdint>
#include <cstring>

namespace Kivo
{
// Byte order of numbers in files; 0 means bytes are taken as they lie in memory.
enum ByteOrder : int
{
    ByteOrderNone = 0,
    ByteOrderSGI = 1,   // big-endian
    ByteOrderIntel = 2, // little-endian
    ByteOrderBigEndian = ByteOrderSGI,
    ByteOrderLittleEndian = ByteOrderIntel
};

// The byte order of this machine's numbers.
inline ByteOrder detectMachineByteOrder()
{
    const uint16_t probe = 0x0102;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 2 ? ByteOrderIntel : ByteOrderSGI;
}
} // namespace Kivo

#endif

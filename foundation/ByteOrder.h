#ifndef FOUNDATION_BYTEORDER_H
#define FOUNDATION_BYTEORDER_H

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
constexpr ByteOrder detectMachineByteOrder()
{
    return __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? ByteOrderSGI : ByteOrderIntel;
}
} // namespace Kivo

#endif

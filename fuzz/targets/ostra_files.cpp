// Matrix text files (integer and float forms, into matrices of fixed sizes) and vector files of
// raw values in either byte order.

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraVec.h"
#include "foundation/ErrorValue.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

namespace
{
template <class T>
void readMatrix(const std::string& path, SInt rows, SInt cols)
{
    // Declared before the matrix, so it is destroyed after it.
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<T> m(rows, cols, Ravell::Alignment(), alloc);
    (void)m.readASCII(path);
}

template <class T>
void readVector(const std::string& path, SInt length, Kivo::ByteOrder order)
{
    Ravell::vec<T> v(length);
    // An ErrorValue from the read ends here, so the remaining calls still run on the same input.
    try
    {
        v.readRAW(path, order);
    }
    catch (const ErrorValue&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    // One file serves all eight reads, so the same bytes are taken as text and as raw values.
    const std::string path = fuzz::writeScratch("values.txt", data, size);
    readMatrix<long>(path, 3, 4);
    readMatrix<unsigned short>(path, 1, 7);
    readMatrix<float>(path, 4, 2);
    readMatrix<double>(path, 2, 3);
    readMatrix<unsigned char>(path, 2, 2);
    // Eight two-byte elements make 16 bytes, the next vector 5 and the float one 12, whatever the
    // file's length.
    readVector<unsigned short>(path, 8, Kivo::ByteOrderBigEndian);
    readVector<unsigned char>(path, 5, Kivo::ByteOrderLittleEndian);
    readVector<float>(path, 3, Kivo::ByteOrderNone);
    return 0;
}

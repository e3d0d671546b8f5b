#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "OstraIP/OstraVec.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::vec;

using ostratest::messageOf;
using ostratest::slurp;
using ostratest::TempDir;

TEST(VecFiles, RawByteOrdersRoundTrip)
{
    TempDir dir;
    vec<unsigned short> v(1);
    v[0] = 0x0102;
    struct Case
    {
        Kivo::ByteOrder order;
        const char* bytes;
    } cases[] = {{Kivo::ByteOrderBigEndian, "\x01\x02"},
                 {Kivo::ByteOrderNone, "\x02\x01"},
                 {Kivo::ByteOrderLittleEndian, "\x02\x01"}};
    for (const Case& c : cases)
    {
        const std::string path = dir.file("u16.raw");
        ASSERT_TRUE(v.writeRAW(path, c.order));
        EXPECT_EQ(v[0], 0x0102) << "vector restored after a swapped write";
        EXPECT_EQ(slurp(path), std::string(c.bytes, 2)) << c.order;
        vec<unsigned short> back(1);
        ASSERT_TRUE(back.readRAW(path, c.order));
        EXPECT_EQ(back[0], 0x0102);
    }
}

TEST(VecFiles, WideTypesRefuseConversion)
{
    TempDir dir;
    const std::string path = dir.file("f.raw");
    vec<float> f(2);
    f[0] = 1.5f;
    EXPECT_EQ(messageOf([&] { f.writeRAW(path, Kivo::ByteOrderBigEndian); }),
              "vec<T>::swapBytes() : not implemented for that data type");
    EXPECT_EQ(slurp(path), "") << "nothing written";
    ASSERT_TRUE(f.writeRAW(path, Kivo::ByteOrderLittleEndian));
    vec<float> g(2);
    EXPECT_EQ(messageOf([&] { g.readRAW(path, Kivo::ByteOrderBigEndian); }),
              "vec<T>::swapBytes() : not implemented for that data type");
    EXPECT_EQ(g[0], 1.5f) << "data read, left unconverted";
    vec<double> d(1);
    EXPECT_THROW(d.swapBytes(), ErrorValue);
    vec<signed char> sc(2);
    sc.swapBytes();
}

TEST(VecFiles, ShortAndLongStreams)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    vec<unsigned short> five(5);
    five.setID();
    five.fwriteRAW(f, Kivo::ByteOrderNone);

    std::rewind(f);
    vec<unsigned short> two(2);
    two.freadRAW(f, Kivo::ByteOrderNone);
    EXPECT_EQ(std::ftell(f), 4) << "stream left after the two elements";
    EXPECT_EQ(two[1], 1);

    vec<unsigned short> seven(7);
    seven.set(99);
    std::rewind(f);
    EXPECT_EQ(messageOf([&] { seven.freadRAW(f, Kivo::ByteOrderNone); }), "vec<T>::freadRAW : error reading data");
    EXPECT_EQ(seven[4], 4);
    EXPECT_EQ(seven[5], 99);
    std::fclose(f);
}

TEST(VecFiles, ErrorTexts)
{
    vec<int> empty;
    vec<int> one(1);
    FILE* f = std::tmpfile();
    EXPECT_EQ(messageOf([&] { empty.freadRAW(nullptr, Kivo::ByteOrderNone); }), "vec<T>::freadRAW : fin == NULL");
    EXPECT_EQ(messageOf([&] { empty.freadRAW(f, Kivo::ByteOrderNone); }), "vec<T>::freadRAW : no data");
    EXPECT_EQ(messageOf([&] { empty.fwriteRAW(nullptr, Kivo::ByteOrderNone); }), "vec<T>::fwriteRAW : fout == NULL");
    EXPECT_EQ(messageOf([&] { empty.fwriteRAW(f, Kivo::ByteOrderNone); }), "vec<T>::fwriteRAW : no data");
    std::fclose(f);
    EXPECT_EQ(messageOf([&] { one.readRAW("/nonexistent/x.raw", Kivo::ByteOrderNone); }),
              "vec<T>::readRAW: failed to open file /nonexistent/x.raw for reading");
    EXPECT_EQ(messageOf([&] { one.writeRAW("/nonexistent/x.raw", Kivo::ByteOrderNone); }),
              "vec<T>::writeRAW : failed to open file /nonexistent/x.raw for writing");
    EXPECT_EQ(messageOf([&] { one.writeASCII("/nonexistent/x.txt", false, nullptr); }),
              "failed to open file /nonexistent/x.txt for writing");
}

TEST(VecFiles, AsciiForms)
{
    TempDir dir;
    const std::string path = dir.file("v.txt");
    vec<unsigned short> u(2);
    u[0] = 5;
    u[1] = 7;
    u.writeASCII(path, false, nullptr);
    EXPECT_EQ(slurp(path), "5\n7\n");
    u.writeASCII(path, true, nullptr);
    EXPECT_EQ(slurp(path), "0   5\n1   7\n");
    u.writeASCII(path, false, "%04x;");
    EXPECT_EQ(slurp(path), "0005;0007;");
    vec<float> f(1);
    f[0] = 0.5f;
    f.writeASCII(path, false, nullptr);
    EXPECT_EQ(slurp(path), "0.500000\n");
    vec<unsigned char> c(1);
    c[0] = 65;
    c.writeASCII(path, false, nullptr);
    EXPECT_EQ(slurp(path), "A\n");
    vec<long> empty;
    empty.writeASCII(path, true, nullptr);
    EXPECT_EQ(slurp(path), "");
    EXPECT_STREQ(vec<unsigned long>()._getDefaultASCIIFmt(), "%lu\n");
    EXPECT_STREQ(vec<short>()._getDefaultASCIIFmt(), "%hd\n");
}

TEST(VecFiles, ByteVectorsAnyOrder)
{
    TempDir dir;
    const std::string path = dir.file("b.raw");
    vec<unsigned char> b(3);
    b.setID();
    b.writeRAW(path, Kivo::ByteOrderBigEndian);
    EXPECT_EQ(slurp(path), std::string("\x00\x01\x02", 3));
    vec<unsigned char> back(3);
    back.readRAW(path, static_cast<Kivo::ByteOrder>(7));
    EXPECT_EQ(back[2], 2);
}

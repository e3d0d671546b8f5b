#ifndef FILEIO_YUV_YUVCONVERSION_H
#define FILEIO_YUV_YUVCONVERSION_H

#include <string>

namespace Kivo
{
namespace Beam
{
// Luma weights and chroma scales relating RGB and Y'CbCr.
class YUV2RGBFactors
{
public:
    YUV2RGBFactors();
    YUV2RGBFactors(double kr, double kg, double kb);

    void set(double kr, double kg, double kb);
    void setSDTV();
    void setHDTV();
    // Largest error of a forward-then-inverse round trip over an n x n x n grid of the RGB cube.
    double maxDeviationOnRGBCube(int n) const;

    double kr;
    double kg;
    double kb;
    double cbScale; // 0.5 / (1 - kb)
    double crScale; // 0.5 / (1 - kr)
};

// Where a yuvconversion_t takes its setting from; the environment is the only source.
enum get_from_where : int
{
    get_from_environment = 0
};

// The YUV conversion the user chose through ZR_YUV_CONVERSION: algorithm and code range.
// Algorithms: 1 "old", 2 "YUV", 3 "reference", 4 "reffast", 5 "vaskel" or "brisko", 6 "durvo444d" or
// "dunal444d", 7 "durvo444i" or "dunal444i", 8 "durvo422d" or "dunal422d", 9 "durvo422i" or "dunal422i";
// ranges: 1 "videosafe", 2 "fullrange". 0 means unset or invalid.
class yuvconversion_t
{
public:
    yuvconversion_t();
    explicit yuvconversion_t(get_from_where source);

    // Parses keywords separated by commas, semicolons or blanks (case ignored); problems leave
    // algorithm and range 0 and are appended to messages.
    void setFromString(const std::string& text);
    bool valid() const { return algorithm != 0 && range != 0; }

    unsigned int algorithm;
    int range;
    std::string messages;
};

// The process-wide setting, built once from the environment when the library is loaded.
const yuvconversion_t& processYuvConversion();

// n pixels (even, at least 2) of 4:2:2 C1 Y0 C2 Y1 samples to 4:4:4 Y C1 C2 triples; else nothing.
void Convert422(const unsigned short* src, unsigned short* dst, int n);
// n pixels of 4:4:4 triples to 4:2:2 samples (chroma decimated); else nothing.
void Convert444(const unsigned short* src, unsigned short* dst, int n);
} // namespace Beam
} // namespace Kivo

#endif

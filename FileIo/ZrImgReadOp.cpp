/*
 * Builds the tables that scale short codes to 16 bits, and picks one reader's options out of a
 * combined option text. The two jobs share no state: the table maker serves the template's
 * getDefaultLut, while the option filter turns the image type into an id and then searches the
 * text for that id's group.
 */
#include "FileIo/ZrImgReadOp.h"

#include "foundation/KivoLog.h"

namespace Kivo
{
namespace Beam
{
namespace ZrImgReadOpDetail
{
ZR3ChanLut<unsigned long>* makeDefaultLut(int bits)
{
    // bits must be at least 1, since a single entry would make top zero and divide by it. The
    // caller owns the table.
    const unsigned long n = 1UL << bits;
    ZR3ChanLut<unsigned long>* lut = new ZR3ChanLut<unsigned long>(n);
    const double top = static_cast<double>(n - 1);
    unsigned long* r = lut->getRed();
    unsigned long* g = lut->getGreen();
    unsigned long* b = lut->getBlue();
    for (unsigned long j = 0; j < n; ++j)
    {
        // Adding 0.5 before the truncating cast rounds to nearest: with 10 bits, code 512 gives
        // about 32800.03 and is stored as 32800.
        double v = static_cast<double>(j) / top * 65535.0 + 0.5;
        long long e = static_cast<long long>(v);
        if (e < 0)
            e = 0;
        if (e > 65535)
            e = 65535;
        r[j] = g[j] = b[j] = static_cast<unsigned long>(e);
    }
    return lut;
}

const char* loaderOptionId(int imgType)
{
    switch (imgType)
    {
        case 1:
            return "CIN";
        case 2:
            return "PICT";
        case 3:
            return "SGI";
        case 4:
            return "DPX";
        case 5:
            return "TIFF";
        case 6:
            return "TGA";
        case 7:
            return "AYUV";
        case 8:
            return "SHMEM";
        case 10:
            return "RAND";
        case 11:
            return "FULLFRAME";
        case 12:
            return "AQUAMAT";
        case 13:
        case 14:
            return "YUV";
        case 15:
            return "WSD";
        case 18:
            return "NORVA";
        default:
            return nullptr;
    }
}

int filterLoaderOptions(int imgType, std::string& options, const std::string& allOptions)
{
    // Cleared before the search, so the early returns leave it empty; options and allOptions must
    // therefore be different strings.
    options = "";
    const char* id = loaderOptionId(imgType);
    if (!id)
        return 0;
    Kivo::logDbg("ZZZ : fullopts = %s", allOptions.c_str());
    Kivo::logDbg("ZZZ : imgID = '%s'", id);
    const std::string key = std::string(id) + "(";
    long optStart = -1;
    long optEnd = -1;
    size_t found = allOptions.find(key);
    size_t close = std::string::npos;
    if (found != std::string::npos)
    {
        optStart = static_cast<long>(found + key.size());
        // The first closing parenthesis ends the group, so options cannot contain one. In
        // "CIN(x)DPX(log,10)" the DPX options start at 10 and the group closes at 16, giving
        // "log,10".
        close = allOptions.find(')', static_cast<size_t>(optStart));
        if (close != std::string::npos)
            optEnd = static_cast<long>(close) - 1;
    }
    Kivo::logDbg("ZZZ optstart = %d", static_cast<int>(optStart));
    Kivo::logDbg("ZZZ optend   = %d", static_cast<int>(optEnd));
    // An absent group is no error: the result is 0 with empty options.
    if (found == std::string::npos)
        return 0;
    if (close == std::string::npos)
        return -1;
    options = allOptions.substr(static_cast<size_t>(optStart), close - static_cast<size_t>(optStart));
    return 0;
}
} // namespace ZrImgReadOpDetail
} // namespace Beam
} // namespace Kivo

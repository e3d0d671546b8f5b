#include "FileIo/Norva/NorvaRawImg.h"

namespace Kivo
{
namespace Beam
{
NorvaRawImg::NorvaRawImg() : ZRImage(ZR_NORVA)
{
    mWidth = 2880;
    mHeight = 2160;
    mChannels = 1;
}

NorvaRawImg::~NorvaRawImg() {}
} // namespace Beam
} // namespace Kivo

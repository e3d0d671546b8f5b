#include "FileIo/Kivo/KivoImg.h"

namespace Kivo
{
namespace Beam
{
KivoImg::KivoImg() : ZRImage(ZR_KIVORAW) {}

KivoImg::~KivoImg() {}
} // namespace Beam
} // namespace Kivo

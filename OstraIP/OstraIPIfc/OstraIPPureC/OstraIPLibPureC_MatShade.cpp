/*
 * Scales each input sample by the shading sample at the same position, mixes the three scaled
 * channels through the matrix and stores rounded, clamped results. Sizes are compared first, so a
 * mismatch leaves the outputs unwritten.
 */
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_MatShade.h"

#include "foundation/KivoLog.h"

namespace Ravell
{
SInt LibPureC_MatShade(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                       matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                       matrix<unsigned short>& ShdR, matrix<unsigned short>& ShdG, matrix<unsigned short>& ShdB,
                       double (*Matrix)[3])
{
    matrix<unsigned short>* const all[9] = {&OutR, &OutG, &OutB, &InR, &InG, &InB, &ShdR, &ShdG, &ShdB};
    for (matrix<unsigned short>* m : all)
    {
        if (m->DX() != InR.DX() || m->DY() != InR.DY())
        {
            const ErrorValue ev =
                ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "images differ in size");
            Kivo::logErr("LibPureC_MatShade() failed: %s", ev.getMsg().c_str());
            return -1;
        }
    }
    auto toSample = [](double v) -> unsigned short
    {
        if (!(v >= 0.0)) // also NaN
            return 0;
        if (v > 65535.0)
            return 65535;
        return (unsigned short)(v + 0.5);
    };
    // A shading value of 49152 is a gain of 1.5 and turns 1000 into 1500. The factor is a power of
    // two, so the shaded value is exact in double.
    const double gain = 1.0 / 32768.0;
    for (SInt y = 0; y < InR.DY(); ++y)
    {
        const unsigned short* i[3] = {InR[y], InG[y], InB[y]};
        const unsigned short* s[3] = {ShdR[y], ShdG[y], ShdB[y]};
        unsigned short* o[3] = {OutR[y], OutG[y], OutB[y]};
        for (SInt x = 0; x < InR.DX(); ++x)
        {
            // All three channels are read before any output of the pixel is written, so an output
            // plane may also be an input plane.
            double a[3];
            for (int c = 0; c < 3; ++c)
                a[c] = (double(s[c][x]) * double(i[c][x])) * gain;
            for (int r = 0; r < 3; ++r)
                o[r][x] = toSample(Matrix[r][0] * a[0] + Matrix[r][1] * a[1] + Matrix[r][2] * a[2]);
        }
    }
    return 0;
}
} // namespace Ravell

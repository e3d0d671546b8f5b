#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

#include <algorithm>

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/frame/SampleConversion.h"

MatrixStripeProcessor::MatrixStripeProcessor()
    : input(nullptr), output(nullptr), imageDataOffset(0),
      matrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator())
{
}

MatrixStripeProcessor::~MatrixStripeProcessor() {}

void MatrixStripeProcessor::checkPlanes(int planes)
{
    if (planes < 3)
        throw ErrorValue("Minimum 3 color channels required (input image has only %d)", planes);
}

bool MatrixStripeProcessor::isIdentity(const Ravell::matrix<double>& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

void MatrixStripeProcessor::setIdentity(Ravell::matrix<double>& m)
{
    m.set(0.0);
    for (int i = 0; i < 3; ++i)
        m[i][i] = 1.0;
}

ErrorValue MatrixStripeProcessor::run(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out,
                                      const Ravell::matrix<double>& m, int offset)
{
    setDY(static_cast<int>(in.m_planes[0].DY()));
    input = &in;
    output = &out;
    imageDataOffset = offset;
    Ravell::matcopy(matrix, m);
    ErrorValue e = process();
    input = nullptr;
    output = nullptr;
    return e;
}

ErrorValue MatrixStripeProcessor::processStripe(int firstLine, int numLines)
{
    const long rows = static_cast<long>(input->m_planes[0].DY());
    const long columns = static_cast<long>(input->m_planes[0].DX());
    const long first = std::max(firstLine, 0);
    const long end = std::min(static_cast<long>(firstLine) + numLines, rows);
    const double d = static_cast<double>(imageDataOffset);
    const double dRound = d + 0.5;
    const double m00 = matrix[0][0], m01 = matrix[0][1], m02 = matrix[0][2];
    const double m10 = matrix[1][0], m11 = matrix[1][1], m12 = matrix[1][2];
    const double m20 = matrix[2][0], m21 = matrix[2][1], m22 = matrix[2][2];
    for (long y = first; y < end; ++y)
    {
        const unsigned short* r = input->m_planes[0][y];
        const unsigned short* g = input->m_planes[1][y];
        const unsigned short* b = input->m_planes[2][y];
        unsigned short* outR = output->m_planes[0][y];
        unsigned short* outG = output->m_planes[1][y];
        unsigned short* outB = output->m_planes[2][y];
        for (long x = 0; x < columns; ++x)
        {
            const double rr = r[x] - d;
            const double gg = g[x] - d;
            const double bb = b[x] - d;
            // The order of the additions is fixed: results must not depend on the build.
            const double vr = ((m00 * rr + m01 * gg) + dRound) + m02 * bb;
            const double vg = ((m10 * rr + m11 * gg) + dRound) + m12 * bb;
            const double vb = ((m20 * rr + m21 * gg) + dRound) + m22 * bb;
            outR[x] = truncateToSample(vr);
            outG[x] = truncateToSample(vg);
            outB[x] = truncateToSample(vb);
        }
    }
    return ErrorValue();
}

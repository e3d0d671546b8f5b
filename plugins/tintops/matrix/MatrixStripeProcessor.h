#ifndef PLUGINS_TINTOPS_MATRIX_MATRIXSTRIPEPROCESSOR_H
#define PLUGINS_TINTOPS_MATRIX_MATRIXSTRIPEPROCESSOR_H

#include "OstraIP/OstraImg.h"
#include "ParallelNodes/StripedParallelProcessor.h"

// The stripe kernel of the matrix nodes: out = M * (c - d) + d on planes 0 to 2, rounded half up
// and clamped to 16 bits. Stripes read only the processor's own copy of M and d.
class MatrixStripeProcessor : public StripedParallelProcessor
{
public:
    MatrixStripeProcessor();
    ~MatrixStripeProcessor() override;

    ErrorValue processStripe(int firstLine, int numLines) override;

    // Copies the matrix and the offset for the stripes and runs them over every row.
    ErrorValue run(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out, const Ravell::matrix<double>& m,
                   int offset);

    // Throws "Minimum 3 color channels required ..." for fewer than three planes.
    static void checkPlanes(int planes);
    static bool isIdentity(const Ravell::matrix<double>& m);
    static void setIdentity(Ravell::matrix<double>& m);

    // One row of the kernel, m row by row. processRow runs eight pixels at a time with AVX where
    // the processor has it, else with SSE2 (processRowSse2); all give the same bits as
    // processRowPlain, the per-pixel loop.
    static void processRow(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                           unsigned short* outR, unsigned short* outG, unsigned short* outB, long columns,
                           const double m[9], int offset);
    static void processRowSse2(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                               unsigned short* outR, unsigned short* outG, unsigned short* outB, long columns,
                               const double m[9], int offset);
    static bool avxRowAvailable();
    static void processRowPlain(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                                unsigned short* outR, unsigned short* outG, unsigned short* outB, long columns,
                                const double m[9], int offset);

    Ravell::img<unsigned short>* input;
    Ravell::img<unsigned short>* output;
    int imageDataOffset;
    Ravell::matrix<double> matrix;
};

#endif

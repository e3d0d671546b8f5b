#ifndef PARALLELNODES_STRIPEDPARALLELPROCESSOR_H
#define PARALLELNODES_STRIPEDPARALLELPROCESSOR_H

#include "ParallelNodes/GenericParallelProcessor.h"
#include "ParallelNodes/ThreadStripes.h"

// Chunk i is the i-th horizontal stripe of an image of height dy.
class StripedParallelProcessor : public GenericParallelProcessor
{
public:
    StripedParallelProcessor();
    ~StripedParallelProcessor() override;

    ErrorValue process() override;
    ErrorValue processChunk(int chunk) override;
    // Processes numLines lines from firstLine on.
    virtual ErrorValue processStripe(int firstLine, int numLines) = 0;
    virtual void updateStripes();

    void setDY(int height) { dy = height; }
    int getDY() const { return dy; }
    int setLineMul(int multiple);
    const Ravell::ThreadStripes& getStripes() const { return stripes; }

protected:
    Ravell::ThreadStripes stripes;
    int dy;
    int lineMul;
};

#endif

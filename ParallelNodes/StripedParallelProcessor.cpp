#include "ParallelNodes/StripedParallelProcessor.h"

StripedParallelProcessor::StripedParallelProcessor() : dy(0), lineMul(1) {}

StripedParallelProcessor::~StripedParallelProcessor() {}

int StripedParallelProcessor::setLineMul(int multiple)
{
    lineMul = multiple <= 0 ? 1 : multiple;
    return lineMul;
}

void StripedParallelProcessor::updateStripes()
{
    const Ravell::ThreadStripes::Param& p = stripes.getParam();
    if (p.DY == dy && p.numStripes == numThreads)
        return;
    stripes.setParam(Ravell::ThreadStripes::Param{dy, numThreads, 0, lineMul});
}

ErrorValue StripedParallelProcessor::process()
{
    if (numThreads < 1)
        return ErrorValue("Invalid number of threads %d", numThreads);
    updateStripes();
    return GenericParallelProcessor::process();
}

ErrorValue StripedParallelProcessor::processChunk(int chunk)
{
    const std::vector<Ravell::ThreadStripe>& s = stripes.getStripes();
    if (chunk < 0 || chunk >= static_cast<int>(s.size()))
        return processStripe(0, 0);
    return processStripe(s[chunk].firstLine, s[chunk].numLines);
}

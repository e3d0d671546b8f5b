#include "RenderOutput/RenderOutputSet.h"

RenderOutputSet::RenderOutputSet(int frameNumber, const ErrorValue& processingError,
                                 const Graph::ProcessStatistic& processingStatistic)
    : m_frameNumber(frameNumber), m_processingError(processingError), m_processingStatistic(processingStatistic)
{
}

RenderOutputSet::~RenderOutputSet()
{
    for (RenderOutput* output : m_outputs)
        delete output;
}

void RenderOutputSet::add(RenderOutput* output)
{
    m_outputs.push_back(output);
}

#ifndef RENDEROUTPUT_RENDEROUTPUTSET_H
#define RENDEROUTPUT_RENDEROUTPUTSET_H

#include <vector>

#include "IpGraph/Graph.h"
#include "RenderOutput/RenderOutput.h"
#include "foundation/ErrorValue.h"

// One frame's results, in the order the render targets were added. Owns its entries (null entries
// are kept and skipped); passed by reference, never copied.
class RenderOutputSet
{
public:
    RenderOutputSet(int frameNumber, const ErrorValue& processingError,
                    const Graph::ProcessStatistic& processingStatistic);
    virtual ~RenderOutputSet();

    // Takes ownership; null is accepted.
    void add(RenderOutput* output);

    int frameNumber() const { return m_frameNumber; }
    ErrorValue processingError() const { return m_processingError; }
    // The pointers stay owned by the set.
    std::vector<RenderOutput*> renderOutput() const { return m_outputs; }
    Graph::ProcessStatistic processingStatistic() const { return m_processingStatistic; }

private:
    RenderOutputSet(const RenderOutputSet&) = delete;
    RenderOutputSet& operator=(const RenderOutputSet&) = delete;

    int m_frameNumber;
    ErrorValue m_processingError;
    Graph::ProcessStatistic m_processingStatistic;
    std::vector<RenderOutput*> m_outputs;
};

#endif

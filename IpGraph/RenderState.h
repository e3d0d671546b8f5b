#ifndef IPGRAPH_RENDERSTATE_H
#define IPGRAPH_RENDERSTATE_H

// The frame a processing pass computes, handed unchanged to every node.
class RenderState
{
public:
    RenderState(int frameNumber, unsigned int sequenceLength)
        : m_frameNumber(frameNumber), m_sequenceLength(sequenceLength)
    {
    }

    int frameNumber() const { return m_frameNumber; }
    unsigned int sequenceLength() const { return m_sequenceLength; }

private:
    int m_frameNumber;
    unsigned int m_sequenceLength;
};

#endif

#ifndef RENDEROUTPUT_RENDEROUTPUTFACTORY_H
#define RENDEROUTPUT_RENDEROUTPUTFACTORY_H

class NodePortOut;
class RenderOutput;

// Builds the typed result of an out port from its data type.
class RenderOutputFactory
{
public:
    // A new result owned by the caller; null for port kinds without a result class (histograms,
    // large vectors, invalid values) and for a port whose class does not match its data type.
    RenderOutput* create(NodePortOut* port) const;
};

#endif

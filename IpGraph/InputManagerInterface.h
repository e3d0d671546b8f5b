#ifndef IPGRAPH_INPUTMANAGERINTERFACE_H
#define IPGRAPH_INPUTMANAGERINTERFACE_H

#include <string>
#include <vector>

#include <boost/any.hpp>

#include "foundation/ElementId.h"

// What source nodes need of the engine's input manager. The input manager (ImageInput) and the
// image metadata record (FileIo) sit above the graph core; the input manager derives from this.
class InputManagerInterface
{
public:
    virtual ~InputManagerInterface() {}

    // Whether the node has at least one root input sequence.
    virtual bool hasRootSequence(const ElementIdHashedString& node) = 0;
    // The node's sequence names, in the input manager's order; empty when it has none.
    virtual std::vector<std::string> getRootSequences(const ElementIdHashedString& node) = 0;
    // Name of the node's out port that delivers the sequence; empty when missing.
    virtual std::string getOutPort(const ElementIdHashedString& node, const std::string& sequence) = 0;
    // The image metadata record of one sequence, built from its four created-by texts, as the
    // value stored under "ImageMetaData" (a boost::shared_ptr<ImageMetaData>).
    virtual boost::any createImageMetaData(const std::string& nodeType, const std::string& nodeName,
                                           const std::string& outPort, const std::string& sequence) = 0;
};

#endif

#ifndef IMAGEPUMP_PROCESSOR_H
#define IMAGEPUMP_PROCESSOR_H

#include "NodeCommunication/NodeComChannel.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

#include <map>
#include <string>
#include <utility>

class ImageDefinition;
class NodeComHub;
class OutputGenerator;

// Size of a render target's image after a preflight frame.
struct PreflightResult
{
    int width = 0;
    int height = 0;
    int channels = 0;
};

// What the render manager and the worker pool see of a processor.
class Processor
{
public:
    typedef std::map<std::string, PreflightResult> PreflightResults;

    explicit Processor(NodeComHub* hub);
    virtual ~Processor();

    virtual ErrorValue process(const ImageDefinition& request) = 0;
    virtual ErrorValue executeNodeAction(const ElementIdHashedString& id,
                                         const std::pair<std::string, boost::any>& action) = 0;
    virtual ErrorValue setOutputGenerator(boost::shared_ptr<OutputGenerator> generator) = 0;

    // Not recursive: callers hold it around every call except process, which locks it itself.
    boost::mutex& getProcessingMutex() { return processingMutex; }
    PreflightResults getPreflightResult() const { return preflightResults; }

protected:
    // Keyed by node name "." port name.
    PreflightResults preflightResults;
    boost::mutex processingMutex;
    // The one outgoing message channel of every node this processor creates.
    NodeComChannel channel;

private:
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;
};

#endif

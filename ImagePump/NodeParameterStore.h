#ifndef IMAGEPUMP_NODEPARAMETERSTORE_H
#define IMAGEPUMP_NODEPARAMETERSTORE_H

#include "NodeCommunication/NodeComStorage.h"
#include "foundation/ElementId.h"

#include <boost/any.hpp>
#include <boost/thread/mutex.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

class NodeFactory;

// The last value of every parameter of every node, kept apart from the node objects. Inside,
// names are message names; callers may use parameter names, translated through the factory's
// table of the node's type. Lock order: this store's mutex, then the factory's table lock.
class NodeParameterStore : public NodeComStorage
{
public:
    typedef std::pair<std::string, boost::any> Entry;
    typedef std::vector<Entry> Entries;

    explicit NodeParameterStore(NodeFactory* factory);
    ~NodeParameterStore() override;

    void add(ElementIdHashedString id, Entry entry);
    // Empty when absent.
    boost::any get(ElementIdHashedString id, std::string name);
    void remove(ElementIdHashedString id, std::string name);
    Entries getParametersForNode(ElementIdHashedString id);
    // (parameter name, value) for the processing XML; stored messages without a parameter are left out.
    Entries getXmlParametersForNode(ElementIdHashedString id);
    void clear();
    // The hub's storage is the dispatcher: nothing happens here.
    ErrorValue save(const ElementIdHashedString& id, NodeMessage message) override;

private:
    friend class NodeStorageDispatcher;

    NodeParameterStore(const NodeParameterStore&) = delete;
    NodeParameterStore& operator=(const NodeParameterStore&) = delete;

    // Under the store's mutex.
    std::string translate(const ElementIdHashedString& id, const std::string& name);

    boost::mutex mutex;
    NodeFactory* factory;
    std::map<ElementIdHashedString, Entries> parameters;
};

#endif

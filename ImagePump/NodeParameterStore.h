#ifndef IMAGEPUMP_NODEPARAMETERSTORE_H
#define IMAGEPUMP_NODEPARAMETERSTORE_H

#include "NodeCommunication/NodeComStorage.h"
#include "foundation/ElementId.h"

#include <boost/any.hpp>
#include <boost/thread/mutex.hpp>

#include <functional>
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

    // What the store takes of a value a node reports: the entries (parameter or message names) it
    // then holds for the node, given its stored value of a name (empty when absent); no entries
    // when the report tells the store nothing new.
    typedef std::function<Entries(const ElementIdHashedString& id, const Entry& reported,
                                  const std::function<boost::any(const std::string&)>& stored)>
        ReportRule;

    // While one lives in a thread, the reports of the nodes that thread runs belong to the values
    // the run read when it began: once anyone edited the store since, they tell of values the
    // nodes no longer get, and neither count nor are shown.
    class RunScope
    {
    public:
        // Without a store nothing is marked.
        explicit RunScope(NodeParameterStore* store);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        const NodeParameterStore* m_previousStore;
        unsigned long m_previousGeneration;
    };

    explicit NodeParameterStore(NodeFactory* factory);
    ~NodeParameterStore() override;

    void add(ElementIdHashedString id, Entry entry);
    // A run's own input, such as the file name of its frame: stored as add stores it, but nobody
    // edited anything, so the reports of this run and of the others running stay current.
    void addRunInput(ElementIdHashedString id, Entry entry);
    // Empty when absent.
    boost::any get(ElementIdHashedString id, std::string name);
    void remove(ElementIdHashedString id, std::string name);
    Entries getParametersForNode(ElementIdHashedString id);
    // (parameter name, value) for the processing XML; stored messages without a parameter are left out.
    Entries getXmlParametersForNode(ElementIdHashedString id);
    void clear();
    // The hub's storage is the dispatcher: nothing happens here.
    ErrorValue save(const ElementIdHashedString& id, NodeMessage message) override;

    // How reported values are taken; without a rule a report replaces the value of its name.
    void setReportRule(const ReportRule& rule);
    // Calls f under the store's lock unless the calling thread runs nodes on values the store has
    // changed since; true when it was called.
    bool whileReportCurrent(const std::function<void()>& f);

private:
    friend class NodeStorageDispatcher;

    NodeParameterStore(const NodeParameterStore&) = delete;
    NodeParameterStore& operator=(const NodeParameterStore&) = delete;

    // Under the store's mutex.
    std::string translate(const ElementIdHashedString& id, const std::string& name);
    void storeLocked(const ElementIdHashedString& id, Entry entry);
    bool reportCurrentLocked() const;
    // A node's report, under the store's mutex: updates values the store holds, never adds one;
    // the reported value only the one stored under its own message name.
    void saveReportLocked(const ElementIdHashedString& id, const Entry& reported);

    boost::mutex mutex;
    // Counts the edits made through add, remove and clear; reports and runs' own inputs do not
    // count.
    unsigned long generation = 0;
    ReportRule reportRule;
    NodeFactory* factory;
    std::map<ElementIdHashedString, Entries> parameters;
};

#endif

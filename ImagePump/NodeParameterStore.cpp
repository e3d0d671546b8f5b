/*
 * Keeps the values of nodes under message names, translating incoming names through the factory's
 * table. Edits raise a generation count, and a RunScope notes in thread-local variables which
 * store and generation its thread works on. When a node reports a value, the two counts are
 * compared: a run begun at generation 4 is outdated once an add makes it 5, and its reports are
 * dropped. Values, generation and report rule share one mutex, so the comparison and the update
 * that follows cannot be split by an edit.
 */
#include "ImagePump/NodeParameterStore.h"

#include "ImagePump/NodeFactory.h"

#include <boost/thread/locks.hpp>

namespace
{
// The store whose values the nodes of this thread run on, and its generation when the run began.
thread_local const NodeParameterStore* runStore = nullptr;
thread_local unsigned long runGeneration = 0;
} // namespace

NodeParameterStore::RunScope::RunScope(NodeParameterStore* store)
    : m_previousStore(runStore), m_previousGeneration(runGeneration)
{
    // The previous marking was saved above, so the destructor restores it correctly in this case
    // too. Until then a marking from an outer scope stays in force.
    if (!store)
        return;
    boost::lock_guard<boost::mutex> lock(store->mutex);
    runStore = store;
    runGeneration = store->generation;
}

NodeParameterStore::RunScope::~RunScope()
{
    // Restoring the outer values lets scopes nest. They live in thread-local variables, so a scope
    // must end in the thread that began it, inner ones first.
    runStore = m_previousStore;
    runGeneration = m_previousGeneration;
}

NodeParameterStore::NodeParameterStore(NodeFactory* factory) : factory(factory) {}

NodeParameterStore::~NodeParameterStore() {}

std::string NodeParameterStore::translate(const ElementIdHashedString& id, const std::string& name)
{
    if (!factory)
        return name;
    // The caller must not hold the table lock already, because boost::mutex is not recursive.
    boost::lock_guard<boost::mutex> lock(factory->mappingLock());
    const NodeMessageMapping* mapping = factory->messageMappingLocked(id.type());
    if (mapping)
    {
        NodeMessageMapping::const_iterator it = mapping->find(name);
        if (it != mapping->end())
            return it->second.first;
    }
    // A name the table does not know is kept as it is; this is how message names pass through
    // unchanged.
    return name;
}

void NodeParameterStore::storeLocked(const ElementIdHashedString& id, Entry entry)
{
    // Translated before the search, so that a parameter name and its message name reach the same
    // entry instead of making two.
    entry.first = translate(id, entry.first);
    Entries& entries = parameters[id];
    for (Entry& e : entries)
        if (e.first == entry.first)
        {
            e.second = entry.second;
            return;
        }
    entries.push_back(entry);
}

void NodeParameterStore::add(ElementIdHashedString id, Entry entry)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    // Counts even when the same value is stored again, so reports of runs already going are
    // dropped after that as well.
    ++generation;
    storeLocked(id, entry);
}

void NodeParameterStore::addRunInput(ElementIdHashedString id, Entry entry)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    storeLocked(id, entry);
}

boost::any NodeParameterStore::get(ElementIdHashedString id, std::string name)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    std::map<ElementIdHashedString, Entries>::const_iterator node = parameters.find(id);
    if (node == parameters.end())
        return boost::any();
    name = translate(id, name);
    for (const Entry& e : node->second)
        if (e.first == name)
            return e.second;
    return boost::any();
}

void NodeParameterStore::remove(ElementIdHashedString id, std::string name)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    // Counted before the search: removing something absent also outdates the runs in progress.
    ++generation;
    std::map<ElementIdHashedString, Entries>::iterator node = parameters.find(id);
    if (node == parameters.end())
        return;
    name = translate(id, name);
    for (Entries::iterator it = node->second.begin(); it != node->second.end(); ++it)
        if (it->first == name)
        {
            // Erasing invalidates the iterator, so the loop must not go on after it.
            node->second.erase(it);
            return;
        }
}

NodeParameterStore::Entries NodeParameterStore::getParametersForNode(ElementIdHashedString id)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    std::map<ElementIdHashedString, Entries>::const_iterator node = parameters.find(id);
    return node == parameters.end() ? Entries() : node->second;
}

NodeParameterStore::Entries NodeParameterStore::getXmlParametersForNode(ElementIdHashedString id)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    Entries result;
    std::map<ElementIdHashedString, Entries>::const_iterator node = parameters.find(id);
    if (node == parameters.end() || !factory)
        return result;
    // The factory's table turned round, from message name to parameter name, so that stored
    // entries can be given back under parameter names.
    std::map<std::string, std::string> parameterOf;
    {
        boost::lock_guard<boost::mutex> tableLock(factory->mappingLock());
        const NodeMessageMapping* mapping = factory->messageMappingLocked(id.type());
        if (!mapping)
            return result;
        // Ascending parameter names: of two parameters of one message the smaller name is kept.
        for (const NodeMessageMapping::value_type& entry : *mapping)
            parameterOf.insert(std::make_pair(entry.second.first, entry.first));
    }
    for (const Entry& e : node->second)
    {
        std::map<std::string, std::string>::const_iterator p = parameterOf.find(e.first);
        if (p != parameterOf.end())
            result.push_back(Entry(p->second, e.second));
    }
    return result;
}

void NodeParameterStore::clear()
{
    boost::lock_guard<boost::mutex> lock(mutex);
    ++generation;
    parameters.clear();
}

ErrorValue NodeParameterStore::save(const ElementIdHashedString&, NodeMessage)
{
    return ErrorValue();
}

void NodeParameterStore::setReportRule(const ReportRule& rule)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    reportRule = rule;
}

bool NodeParameterStore::reportCurrentLocked() const
{
    // A thread without a marking, or marked for another store, counts as current; only a run on
    // this store can be outdated.
    return runStore != this || runGeneration == generation;
}

// f runs with the store's mutex held, so it must not call methods such as add or get on this
// store: they would lock the same mutex again.
bool NodeParameterStore::whileReportCurrent(const std::function<void()>& f)
{
    boost::lock_guard<boost::mutex> lock(mutex);
    if (!reportCurrentLocked())
        return false;
    f();
    return true;
}

void NodeParameterStore::saveReportLocked(const ElementIdHashedString& id, const Entry& reported)
{
    std::map<ElementIdHashedString, Entries>::iterator node = parameters.find(id);
    if (node == parameters.end())
        return;
    Entries& entries = node->second;
    // The node names its message: a parameter of that name is another value. The rule's twins
    // may be named either way.
    auto find = [&](const std::string& name) -> Entry*
    {
        const std::string message = name == reported.first ? name : translate(id, name);
        for (Entry& e : entries)
            if (e.first == message)
                return &e;
        return nullptr;
    };
    if (!find(reported.first))
        return;
    Entries taken(1, reported);
    // The rule also runs under the mutex and has to read stored values through the function passed
    // to it, not through get.
    if (reportRule)
        taken = reportRule(id, reported,
                           [&](const std::string& name)
                           {
                               const Entry* e = find(name);
                               return e ? e->second : boost::any();
                           });
    // Names the store does not hold are skipped, and an empty result of the rule changes nothing.
    // The generation stays the same, so one report does not outdate the next.
    for (const Entry& value : taken)
        if (Entry* e = find(value.first))
            e->second = value.second;
}

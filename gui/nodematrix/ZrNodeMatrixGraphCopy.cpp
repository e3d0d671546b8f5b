/*
 * Renames nodes in stored selections and in project XML, and works out which node types are
 * related closely enough to morph into each other. Node names serve as keys in several places at
 * once, so both renaming routines visit each place that refers to a name: the node entries, the
 * connections, and the maps or XML sections beside them. The morph search compares port names and
 * parameter lists and changes nothing.
 */
#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"

#include <QSet>

#include <tinyxml.h>

namespace Zr
{
void GraphCopyInformation::renameNode(const QString& oldName, const QString& newName)
{
    const std::string oldStd = oldName.toStdString();
    const std::string newStd = newName.toStdString();
    for (auto& node : graph.nodes)
    {
        // Only the first matching entry is renamed, as a name is expected to stand for one node.
        if (node.first == oldStd)
        {
            node.first = newStd;
            break;
        }
    }
    for (NodeConnection& connection : graph.connections)
    {
        if (connection.sourceNode == oldStd)
            connection.sourceNode = newStd;
        else if (connection.destinationNode == oldStd)
            connection.destinationNode = newStd;
    }
    // The contains test keeps a node without stored values from gaining an empty entry, which
    // take() on a missing key would produce. An entry already stored under the new name is
    // replaced.
    if (values.contains(oldName))
        values.insert(newName, values.take(oldName));
    if (positions.contains(oldName))
        positions.insert(newName, positions.take(oldName));
    if (processors.contains(oldName))
        processors.insert(newName, processors.take(oldName));
    if (states.contains(oldName))
        states.insert(newName, states.take(oldName));
}

namespace
{
bool sharesName(const QStringList& a, const QStringList& b)
{
    for (const QString& name : a)
    {
        if (b.contains(name))
            return true;
    }
    return false;
}

QSet<QString> asSet(const QStringList& list)
{
    // As sets, two port lists compare equal whatever their order, and duplicates do not count.
    return QSet<QString>(list.begin(), list.end());
}
} // namespace

QStringList morphSet(const QString& nodeType, const QMap<QString, ZrNodeMatrixPortList>& portLists,
                     const QMap<QString, QList<ZrNodeMatrixNodeParam>>& nodeParams)
{
    QStringList result;
    // A type missing from either map yields empty lists here, not an error.
    const ZrNodeMatrixPortList ownPorts = portLists.value(nodeType);
    const QList<ZrNodeMatrixNodeParam> ownParams = nodeParams.value(nodeType);
    for (auto it = portLists.constBegin(); it != portLists.constEnd(); ++it)
    {
        if (it.key() == nodeType)
            continue;
        const QList<ZrNodeMatrixNodeParam> params = nodeParams.value(it.key());
        // Counts parameters equal in both name and type. The two common ones are left out, so they
        // cannot make a pair look related by themselves.
        int shared = 0;
        for (const ZrNodeMatrixNodeParam& own : ownParams)
        {
            // Every node has these two; they say nothing about relatedness.
            if (own.name == QLatin1String("rendermode") || own.name == QLatin1String("disable"))
                continue;
            for (const ZrNodeMatrixNodeParam& other : params)
            {
                if (other.name == own.name && other.type == own.type)
                    ++shared;
            }
        }
        const bool portRelated =
            sharesName(ownPorts.inputs, it.value().inputs) || sharesName(ownPorts.outputs, it.value().outputs);
        // First test: one common port name on the same side plus one common parameter is enough.
        // Two types that both have an input "a" and a parameter "gain" of equal type pass, however
        // much the rest differs.
        if (portRelated && shared >= 1)
        {
            result.append(it.key());
            continue;
        }
        // Second test: identical parameter lists, in the same order, and equal port sets. It
        // accepts pairs the first test misses, such as two types whose only parameters are
        // rendermode and disable: shared stays 0, yet the lists match.
        bool sameParams = ownParams.size() == params.size();
        // The size comparison comes first and ends the loop at once when it fails, so params.at(i)
        // stays within range.
        for (int i = 0; sameParams && i < ownParams.size(); ++i)
            sameParams = ownParams.at(i).name == params.at(i).name && ownParams.at(i).type == params.at(i).type;
        if (asSet(ownPorts.inputs) == asSet(it.value().inputs) &&
            asSet(ownPorts.outputs) == asSet(it.value().outputs) && sameParams)
            result.append(it.key());
    }
    return result;
}

namespace
{
bool attributeEquals(const TiXmlElement* element, const char* attribute, const std::string& value)
{
    const char* current = element->Attribute(attribute);
    // Attribute() returns null when the attribute is absent, and a std::string must not be
    // compared with a null pointer, so the null test has to come first.
    return current && value == current;
}
} // namespace

void rewriteNodeNames(TiXmlElement* graph, TiXmlElement* output, TiXmlElement* masterControl, TiXmlElement* gui,
                      const QList<ZrNodeNameChange>& changes)
{
    if (graph && !graph->NoChildren())
    {
        // Changes are applied one after the other over the whole graph. A new name must therefore
        // not be the old name of a later change: A to B followed by B to C would turn A into C.
        for (const ZrNodeNameChange& change : changes)
        {
            const std::string oldName = change.first.toStdString();
            const std::string newName = change.second.toStdString();
            for (TiXmlElement* node = graph->FirstChildElement("node"); node; node = node->NextSiblingElement("node"))
            {
                // A node without an id is passed over together with its connections.
                if (!node->Attribute("id"))
                    continue;
                if (attributeEquals(node, "id", oldName))
                    node->SetAttribute("id", newName);
                for (TiXmlElement* connection = node->FirstChildElement("connection"); connection;
                     connection = connection->NextSiblingElement("connection"))
                {
                    if (attributeEquals(connection, "parent", oldName))
                        connection->SetAttribute("parent", newName);
                }
            }
        }
    }
    if (output)
    {
        for (const ZrNodeNameChange& change : changes)
        {
            const std::string oldName = change.first.toStdString();
            for (TiXmlElement* target = output->FirstChildElement("target"); target;
                 target = target->NextSiblingElement("target"))
            {
                if (attributeEquals(target, "id", oldName))
                    target->SetAttribute("id", change.second.toStdString());
            }
        }
    }
    // Collects the changes whose old name matched no Node element in the gui section. With a null
    // gui section that is the whole list.
    QList<ZrNodeNameChange> unfinished;
    for (const ZrNodeNameChange& change : changes)
    {
        const std::string oldName = change.first.toStdString();
        const std::string newName = change.second.toStdString();
        if (masterControl)
        {
            for (TiXmlElement* control = masterControl->FirstChildElement("MasterControl"); control;
                 control = control->NextSiblingElement("MasterControl"))
            {
                for (TiXmlElement* connection = control->FirstChildElement("Connection"); connection;
                     connection = connection->NextSiblingElement("Connection"))
                {
                    // Slave references are rewritten for each change, whether or not the gui
                    // section knows the node, since a slave can be an ordinary node.
                    if (attributeEquals(connection, "slave", oldName))
                        connection->SetAttribute("slave", newName);
                }
            }
        }
        bool finished = false;
        if (gui)
        {
            for (TiXmlElement* node = gui->FirstChildElement("Node"); node; node = node->NextSiblingElement("Node"))
            {
                if (attributeEquals(node, "name", oldName))
                {
                    node->SetAttribute("name", newName);
                    finished = true;
                    break;
                }
            }
        }
        if (!finished)
            unfinished.append(change);
    }
    // Master-control nodes have no ipgui entry.
    if (masterControl)
    {
        // Only these leftovers are tried against the control names, so a change already settled by
        // a gui entry does not rename a control as well.
        for (const ZrNodeNameChange& change : unfinished)
        {
            const std::string oldName = change.first.toStdString();
            for (TiXmlElement* control = masterControl->FirstChildElement("MasterControl"); control;
                 control = control->NextSiblingElement("MasterControl"))
            {
                if (attributeEquals(control, "name", oldName))
                {
                    control->SetAttribute("name", change.second.toStdString());
                    break;
                }
            }
        }
    }
}
} // namespace Zr

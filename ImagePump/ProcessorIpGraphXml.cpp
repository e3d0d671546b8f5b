// The <ipgraph> element: reading it into nodes, parameters, connections, LUT-matrix-LUT parts
// and data-source settings, and writing the graph's structure back.

#include "DataSourcePlugins/DataSource.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImagePump/CLocaleNumbers.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "IpGraph/Node.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/StringUtil.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// Builds the processor's nodes and settings from an <ipgraph> element and writes the graph's
// structure back out. parseXml creates the nodes in a first pass, reads their content and the
// sibling elements in a second, and only then builds the graph and sends the first messages.
// Problems are collected in a shared list of error texts and reading goes on, so one load can
// report many of them. Parameters become records on the node entry plus messages in the store; LUT
// files are read as text, checked record by record and registered with the factory under their
// names.
std::string atLine(const TiXmlElement* element)
{
    // TinyXML counts rows from 1 already; an element built in memory reports 0.
    return " at line " + std::to_string(element->Row());
}

// Decides by characters alone: "12" is int, "1.5" is double and "1.2.3" is string. A sign or an
// exponent is neither digit nor dot, so such a value needs an explicit type attribute to count as
// a number.
std::string inferType(const std::string& value)
{
    if (value == "true" || value == "false")
        return "bool";
    if (value.empty())
        return "string";
    int dots = 0;
    for (char c : value)
    {
        if (c == '.')
            ++dots;
        else if (!(c >= '0' && c <= '9'))
            return "string";
    }
    if (dots == 0)
        return "int";
    return dots == 1 ? "double" : "string";
}

// Splits at blanks and line breaks.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Succeeds only if the number fills the whole word. "12x" stops at the x and fails; a word with no
// digits leaves end at its start and fails too.
bool wholeLong(const std::string& word, long& value)
{
    char* end = nullptr;
    value = CLocaleNumbers::toLong(word.c_str(), &end);
    return end && end != word.c_str() && *end == '\0';
}

bool wholeDouble(const std::string& word, double& value)
{
    char* end = nullptr;
    value = CLocaleNumbers::toDouble(word.c_str(), &end);
    return end && end != word.c_str() && *end == '\0';
}

// Reads records of an index and three entries into tables 0 to 2. A record whose index lies
// outside the tables, or whose numbers do not read, is skipped and reported; nothing is ever
// written outside the tables. `readEntry` converts one word, false when it does not fit.
template <class T, class ReadEntry>
long readLutRecords(const std::string& text, ImageLut<T>* luts, ReadEntry readEntry, const std::string& what, int line,
                    std::vector<std::string>& errors)
{
    const std::vector<std::string> w = words(text);
    // One past the index of the last accepted record: a file with indices 0, 1 and 2 returns 3.
    long size = 0;
    // Whole records only. Ten words make two records, and the two words left over are reported
    // after the loop.
    const size_t records = w.size() / 4;
    for (size_t r = 0; r < records; ++r)
    {
        long index = 0;
        T entries[3];
        // The index is checked before any table access, and the entries go into a local array
        // first. A record with a bad third number therefore changes none of the three tables.
        bool ok = wholeLong(w[4 * r], index) && index >= 0 && index < ImageLut<T>::Entries;
        for (int c = 0; ok && c < 3; ++c)
            ok = readEntry(w[4 * r + 1 + c], entries[c]);
        if (!ok)
        {
            errors.push_back(asprintf("Skipped record %zu ('%s %s %s %s') of the %s data file from line %d: the "
                                      "index must be 0 to 65535, followed by three numbers",
                                      r + 1, w[4 * r].c_str(), w[4 * r + 1].c_str(), w[4 * r + 2].c_str(),
                                      w[4 * r + 3].c_str(), what.c_str(), line));
            continue;
        }
        // Record "5 10 20 30" puts 10, 20 and 30 at position 5 of tables 0, 1 and 2. If an index
        // occurs twice, the later record wins.
        for (int c = 0; c < 3; ++c)
            luts[c].table[index] = entries[c];
        size = index + 1;
    }
    if (w.size() % 4 != 0)
        errors.push_back(
            asprintf("Skipped an incomplete record at the end of the %s data file from line %d", what.c_str(), line));
    return size;
}

bool readFloatEntry(const std::string& word, float& value)
{
    double d = 0;
    if (!wholeDouble(word, d))
        return false;
    value = static_cast<float>(d);
    return true;
}

bool readUShortEntry(const std::string& word, unsigned short& value)
{
    long l = 0;
    // The range is checked before the cast, which would otherwise wrap: 65536 would turn into 0
    // without notice.
    if (!wholeLong(word, l) || l < 0 || l > 65535)
        return false;
    value = static_cast<unsigned short>(l);
    return true;
}

template <class T>
void markFromFile(ImageLut<T>* luts)
{
    for (int i = 0; i < ImageLuMaLu::Channels; ++i)
    {
        // Zeroed first, so positions that the file does not mention, or whose record was skipped,
        // read as 0.
        luts[i].table.zero();
        luts[i].kind = ImageLut<T>::KindFile;
        luts[i].index = -1;
    }
}
} // namespace

// The return value tells a missing attribute from an empty one; value is an empty string in both
// cases.
bool ProcessorIpGraph::getAttribute(const TiXmlElement* element, std::string name, std::string& value)
{
    const char* text = element->Attribute(name.c_str());
    value = text ? text : "";
    return text != nullptr;
}

// The form for required attributes: it adds an error with the line number, so callers need not
// report the absence again.
bool ProcessorIpGraph::getAttribute(const TiXmlElement* element, std::string name, std::string& value,
                                    std::vector<std::string>& errors)
{
    if (getAttribute(element, name, value))
        return true;
    errors.push_back("Missing attribute '" + name + "'" + atLine(element));
    return false;
}

// Returns true only if errors is empty at the end, so the caller has to pass in an empty list.
// What was read without trouble stays in place even when the result is false.
bool ProcessorIpGraph::parseXml(TiXmlElement* root, std::vector<std::string>& errors)
{
    // Runs before the null check, so the previous graph is gone even if there is no new root
    // element.
    freeResources();
    if (!root)
    {
        errors.push_back("No root element found.");
        return false;
    }
    // A wrong root name is reported, but its children are still read, which brings their errors
    // into the same list.
    if (std::string(root->Value()) != "ipgraph")
        errors.push_back(std::string("Root element is not <ipgraph>, found <") + root->Value() + "> instead.");

    // First pass: every node exists before the first connection is read.
    for (TiXmlElement* e = root->FirstChildElement("node"); e; e = e->NextSiblingElement("node"))
    {
        std::string id, type;
        if (!getAttribute(e, "id", id))
        {
            errors.push_back("Found node with no id attribute" + atLine(e));
            continue;
        }
        if (!getAttribute(e, "type", type))
        {
            errors.push_back("Node '" + id + "' has no type attribute" + atLine(e));
            continue;
        }
        bool found = false;
        // Names must be unique across all types, because connections and render targets refer to a
        // node by name only.
        getNodeIdByName(id, found);
        if (found)
        {
            errors.push_back("Node ID '" + id + "' is not unique" + atLine(e));
            continue;
        }
        bool isRoot = false;
        Node* node = nullptr;
        ErrorValue created = createNode(type.c_str(), id.c_str(), isRoot, node);
        if (created.isError())
            errors.push_back(created.getMsg() + atLine(e));
    }

    // Second pass: content.
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const std::string name = e->Value();
        if (name == "node")
        {
            std::string id, type;
            // Silent here, because the first pass has already reported the missing attribute.
            if (!getAttribute(e, "id", id) || !getAttribute(e, "type", type))
                continue;
            NodeProperty* entry = findEntry(ElementIdHashedString(type, id));
            // Type and name are compared again after the lookup, so that content is never added to
            // an entry that belongs to another node.
            if (!entry || entry->type != type || entry->node->getId().name() != id)
                continue;
            for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            {
                const std::string child = c->Value();
                if (child == "param")
                    parseParam(e, c, entry, errors);
                else if (child == "connection")
                    parseConnection(e, c, entry, errors);
                else
                    errors.push_back("Node '" + id + "' contains unknown element '" + child + "'" + atLine(c));
            }
        }
        else if (name == "lumalu")
            parseLuMaLu(e, errors);
        else if (name == "datasources")
            parseDataSources(e, errors);
        else
            errors.push_back("Unknown element <" + name + ">" + atLine(e) +
                             ", expected <node>, <lumalu> or <datasources>");
    }

    // Has to follow the second pass, since a connection may point to a node that comes later in
    // the document.
    ErrorValue built = buildGraph();
    if (built.isError())
        errors.push_back(built.getMsg());

    for (auto& n : nodes)
    {
        NodeProperty* entry = n.second;
        for (const Param& p : entry->params)
        {
            // The data sources get their settings only now, because <datasources> may stand after
            // the nodes that use it.
            for (const auto& s : dataSourceParameterStore->getParametersForDataSource(p.dataSourceName))
            {
                // The database password never reaches a log or a message.
                const std::string shown = s.first == "pwd" ? std::string("***") : s.second;
                logDebug("parseXml: Sending '%s'='%s' to datasource '%s'", s.first.c_str(), shown.c_str(),
                         p.dataSourceName.c_str());
                if (!p.dataSource)
                    errors.push_back("missing data source plugin for '" + s.first + "' '" + shown + "'");
                else
                    p.dataSource->sendMessage(s.first, s.second);
            }
        }
        // Counts connections, not distinct children: a child that is connected to two ports of one
        // parent adds 2. sendNodeMessages uses the count to tell whether a node is part of the
        // graph.
        for (const Connection& c : entry->connections)
            if (NodeProperty* parent = findEntry(c.parent))
                ++parent->outConnectionCount;
        if (entry->isRootNode)
        {
            try
            {
                bool ignored = false;
                // Source nodes get their stored parameters at load time, without wildcard messages
                // and with a default request. The change flag is ignored because no frame is being
                // processed.
                sendNodeMessages(entry, Messages(), ImageDefinition(), ignored);
            }
            catch (ErrorValue& e)
            {
                errors.push_back(e.getMsg());
            }
        }
    }
    logDebug("parseXml: Found %ld nodes", static_cast<long>(nodes.size()));
    return errors.empty();
}

// Reads one <param> in three steps: settle its type against the one the plugin declares, store the
// value as a message, then put the record on the node entry. A return before the last step leaves
// an existing record of that name untouched.
void ProcessorIpGraph::parseParam(TiXmlElement* nodeElement, TiXmlElement* element, NodeProperty* entry,
                                  std::vector<std::string>& errors)
{
    std::string name, value, type, dataSourceName;
    getAttribute(element, "name", name, errors);
    getAttribute(element, "value", value, errors);
    getAttribute(element, "type", type);
    getAttribute(element, "datasource", dataSourceName);
    const std::string& nodeType = entry->type;
    const ElementIdHashedString id = entry->node->getId();

    // The type is guessed from the value only when neither a type nor a data source is given; a
    // data source's value is a text to be translated, so its look says nothing about the type.
    if (type.empty() && dataSourceName.empty())
        type = inferType(value);
    auto declared = paramTypes.find(type);
    if (declared == paramTypes.end())
    {
        errors.push_back(asprintf("Unknown type '%s' for parameter '%s' of node '%s'", type.c_str(), name.c_str(),
                                  id.asText().c_str()));
        return;
    }

    NodeMessageMapping mapping;
    const bool hasMapping = nodeFactory->getMessageMapping(nodeType, mapping);
    std::string messageName;
    int typeCode = declared->second;
    if (hasMapping)
    {
        auto m = mapping.find(name);
        if (m == mapping.end())
            return;
        messageName = m->second.first;
        const int expected = m->second.second;
        if (expected != declared->second)
        {
            std::string versionText;
            int x[4] = {0, 0, 0, 0};
            // All four parts must read. "1.2.3" yields only three, so the version counts as
            // unknown and a type mismatch is reported as a plain wrong type.
            const bool haveVersion = getAttribute(nodeElement, "version", versionText) &&
                                     sscanf(versionText.c_str(), "%d.%d.%d.%d", &x[0], &x[1], &x[2], &x[3]) == 4;
            const NodeTypeInfo info = haveVersion ? nodeFactory->getNodeInfo(nodeType) : NodeTypeInfo();
            const int* p = info.version;
            const bool usable = haveVersion && info.valid;
            const bool newer = usable && std::lexicographical_compare(x, x + 4, p, p + 4);
            const bool older = usable && std::lexicographical_compare(p, p + 4, x, x + 4);
            if (newer)
            {
                // A newer plugin may have changed the parameter's type, so an older XML is
                // accepted and its text is converted as the type the plugin expects now.
                type = NodePluginInterface::typeAsText(expected);
                typeCode = expected;
            }
            else if (older && p[3] != x[3])
            {
                errors.push_back(
                    "Plugin for node type '" + nodeType + "' is outdated. " + "The XML has been created from version " +
                    versionText + ", your plugin reports version " + std::to_string(p[0]) + "." + std::to_string(p[1]) +
                    "." + std::to_string(p[2]) + "." + std::to_string(p[3]) + ". " + "Please update the plugin. " +
                    "(Found at line " + std::to_string(nodeElement->Row()) + ")");
                return;
            }
            else
            {
                const char* expectedName = NodePluginInterface::typeAsText(expected);
                errors.push_back(asprintf("Wrong type of parameter '%s' of node '%s': Expected %s, found %s.\n"
                                          "Please use <param name=\"%s\" value=\"...\" type=\"%s\"> in the XML file.",
                                          name.c_str(), nodeType.c_str(), expectedName, type.c_str(), name.c_str(),
                                          expectedName));
                return;
            }
        }
    }
    // The message name is empty when the node type has no mapping at all or maps the parameter to
    // an empty name. Without a name no message could be stored.
    if (messageName.empty())
    {
        errors.push_back(
            asprintf("Node '%s' does not have a parameter with name '%s'", nodeType.c_str(), name.c_str()));
        return;
    }

    Param record;
    record.name = name;
    record.value = value;
    record.dataSourceName = dataSourceName;
    if (!dataSourceName.empty())
    {
        type = "string";
        record.dataSource = dataSourceFactory ? dataSourceFactory->createDataSource(nodeType, name) : nullptr;
        // The text is stored unconverted, because sendNodeMessages hands it to the data source for
        // translation and accepts only a string there.
        if (record.dataSource)
            parameterStore->add(id, Message(messageName, value));
        else
            errors.push_back("No DataSource plugin found for node '" + nodeType + "', parameter '" + name + "'" +
                             atLine(element));
    }
    else
    {
        boost::any typed;
        ErrorValue error;
        if (convertParamValue(typeCode, value, typed, error))
            parameterStore->add(id, Message(messageName, typed));
        else if (error.isError())
        {
            errors.push_back(error.getMsg());
            return;
        }
    }
    record.type = type;

    // The new record replaces one of the same name, such as a default from the node type. The old
    // record holds plain pointers, so its data source is released and its master control deleted
    // before it is erased.
    auto old = std::find(entry->params.begin(), entry->params.end(), name);
    if (old != entry->params.end())
    {
        if (old->dataSource && dataSourceFactory)
            dataSourceFactory->releaseDataSource(old->dataSource);
        delete old->masterControl;
        entry->params.erase(old);
    }
    entry->params.push_back(record);
}

// Only notes the connection on the child's entry; parseXml has buildGraph link the nodes once all
// elements are read.
void ProcessorIpGraph::parseConnection(TiXmlElement* nodeElement, TiXmlElement* element, NodeProperty* entry,
                                       std::vector<std::string>& errors)
{
    Connection c;
    std::string parent;
    if (getAttribute(element, "parent", parent))
    {
        bool found = false;
        // The XML gives the parent by name alone, and the lookup supplies the full id with its
        // type. This relies on the first pass having created the nodes.
        c.parent = getNodeIdByName(parent, found);
    }
    else
    {
        std::string id;
        getAttribute(nodeElement, "id", id);
        errors.push_back("Node '" + id + "' has a <connection> element without parent attribute" + atLine(element));
    }
    // Both ports are optional: a connection that gives only a parent runs from its port "out" to
    // this node's port "in".
    if (!getAttribute(element, "outport", c.outport))
        c.outport = "out";
    if (!getAttribute(element, "inport", c.inport))
        c.inport = "in";
    entry->connections.push_back(c);
}

// Registers the colour map and the two tables first and ties them together by name at the end. A
// part that is absent or fails to load is left out, and the element is still registered.
void ProcessorIpGraph::parseLuMaLu(TiXmlElement* element, std::vector<std::string>& errors)
{
    std::string name;
    if (!getAttribute(element, "name", name))
    {
        errors.push_back("Found lumalu with no name attribute" + atLine(element));
        return;
    }

    std::string colormapName;
    if (TiXmlElement* colormap = element->FirstChildElement("colormap"))
    {
        TiXmlElement* data = colormap->FirstChildElement("data");
        if (!data)
            errors.push_back("Found colormap with no 'data' element" + atLine(element));
        else
        {
            const std::string text = data->GetText() ? data->GetText() : "";
            if (!text.empty())
            {
                Kivo::Memory::StandardMemAllocator standard;
                Ravell::matrix<double> matrix(3, 3, Ravell::Alignment(), standard);
                const char* p = text.c_str();
                int read = 0;
                for (; read < 9; ++read)
                {
                    char* end = nullptr;
                    const double v = CLocaleNumbers::toDouble(p, &end);
                    // The conversion leaves end at its start when it finds no number, which stops
                    // the loop at the end of the text or at the first word that is no number.
                    if (end == p)
                        break;
                    // The numbers come row by row: the fourth one, with read at 3, goes to row 1,
                    // column 0.
                    matrix[read / 3][read % 3] = v;
                    p = end;
                }
                std::string mapName;
                getAttribute(colormap, "name", mapName, errors);
                if (read < 9)
                {
                    // A partly read matrix is never registered.
                    errors.push_back(asprintf("Colormap '%s' needs nine numbers, found %d at line %d", mapName.c_str(),
                                              read, colormap->Row()));
                }
                else
                {
                    // Set only once all nine numbers are there, so setNames below gets an empty
                    // colour map name if the matrix was missing or incomplete.
                    colormapName = mapName;
                    lumaluFactory->addColorMap(colormapName, matrix);
                    // The offset is optional and is registered as 0 when the element is missing or
                    // empty.
                    float offset = 0.0f;
                    if (TiXmlElement* o = colormap->FirstChildElement("offset"))
                        if (o->GetText())
                            offset = static_cast<float>(CLocaleNumbers::toDouble(o->GetText()));
                    lumaluFactory->addColorMapOffset(colormapName, offset);
                }
            }
        }
    }

    std::string preText, preName, postText, postName;
    readLutViaElementToString(element, "lut1", preText, preName, errors);
    readLutViaElementToString(element, "lut2", postText, postName, errors);

    // Goes by the text and not by the return value of the reader: a missing element, a failed read
    // and an empty file all mean that no table is added.
    if (!preText.empty())
    {
        std::vector<ImageLut<float>> luts(ImageLuMaLu::Channels);
        markFromFile(luts.data());
        const long size = readLutRecords(preText, luts.data(), readFloatEntry, "lut1", element->Row(), errors);
        logDebug("size of lut 1: %ld", size);
        lumaluFactory->addPreLut(preName, luts.data());
    }
    if (!postText.empty())
    {
        std::vector<ImageLut<unsigned short>> luts(ImageLuMaLu::Channels);
        markFromFile(luts.data());
        const long size = readLutRecords(postText, luts.data(), readUShortEntry, "lut2", element->Row(), errors);
        logDebug("size of lut 2: %d", static_cast<int>(size));
        lumaluFactory->addPostLut(postName, luts.data());
        TiXmlElement* lut2 = element->FirstChildElement("lut2");
        if (TiXmlElement* scaling = lut2 ? lut2->FirstChildElement("lutscaling") : nullptr)
        {
            std::string min, max;
            // A missing limit is reported and replaced by the end of the unsigned short range, 0
            // or 65535, so a scaling is set in either case.
            const double lo = getAttribute(scaling, "min", min, errors) ? CLocaleNumbers::toDouble(min.c_str()) : 0.0;
            const double hi =
                getAttribute(scaling, "max", max, errors) ? CLocaleNumbers::toDouble(max.c_str()) : 65535.0;
            lumaluFactory->setLutScaling(postName, lo, hi);
        }
    }

    getAttribute(element, "name", name, errors);
    lumaluFactory->setNames(name, colormapName, preName, postName);
}

void ProcessorIpGraph::parseDataSources(TiXmlElement* element, std::vector<std::string>& errors)
{
    for (TiXmlElement* source = element->FirstChildElement("source"); source;
         source = source->NextSiblingElement("source"))
    {
        std::string sourceName;
        if (!getAttribute(source, "name", sourceName, errors))
            continue;
        for (TiXmlElement* p = source->FirstChildElement("param"); p; p = p->NextSiblingElement("param"))
        {
            std::string name, value;
            // Both attributes are read before either is tested, so a parameter that lacks both
            // yields two errors. An empty value is valid, since only its presence counts.
            const bool haveName = getAttribute(p, "name", name, errors);
            const bool haveValue = getAttribute(p, "value", value, errors);
            if (haveName && haveValue)
                dataSourceParameterStore->add(sourceName, std::make_pair(name, value));
        }
    }
}

bool ProcessorIpGraph::readLutViaElementToString(const TiXmlElement* element, const std::string& childName,
                                                 std::string& text, std::string& tableName,
                                                 std::vector<std::string>& errors)
{
    const TiXmlElement* child = element->FirstChildElement(childName.c_str());
    // The element is optional: text stays empty and no error is added.
    if (!child)
        return true;
    if (!getAttribute(child, "name", tableName, errors))
        return false;
    std::string path;
    if (!getAttribute(child, "datafile", path, errors))
        return false;
    // Binary mode keeps the bytes as they are, so the logged size matches the file. Carriage
    // returns do no harm later, because words splits at any white space.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        errors.push_back("Could not open file " + path + " from line " + std::to_string(element->Row()));
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    logDebug("%s file %s with %ld bytes has been read", childName.c_str(), path.c_str(),
             static_cast<long>(text.size()));
    return true;
}

// Writes nodes, versions and connections, but no parameter values, so the result describes the
// structure and not a full set of settings.
void ProcessorIpGraph::createGraphXmlData(TiXmlElement* parent)
{
    for (const auto& n : nodes)
    {
        TiXmlElement node("node");
        node.SetAttribute("id", n.first.name().c_str());
        node.SetAttribute("type", n.second->type.c_str());
        const NodeTypeInfo info = nodeFactory->getNodeInfo(n.second->type);
        // The version is that of the plugin in use now, in the four-part form that parseParam
        // compares when the XML is read again.
        const std::string version = std::to_string(info.version[0]) + "." + std::to_string(info.version[1]) + "." +
                                    std::to_string(info.version[2]) + "." + std::to_string(info.version[3]);
        node.SetAttribute("version", version.c_str());
        for (const Connection& c : n.second->connections)
        {
            TiXmlElement connection("connection");
            connection.SetAttribute("parent", c.parent.name().c_str());
            connection.SetAttribute("outport", c.outport.c_str());
            connection.SetAttribute("inport", c.inport.c_str());
            // TinyXML inserts a copy, so the local elements may go out of scope. For the same
            // reason the connections must be added before the node itself is inserted below; later
            // additions would not reach the copy.
            node.InsertEndChild(connection);
        }
        parent->InsertEndChild(node);
    }
}

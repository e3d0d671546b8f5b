/*
 * Checks how the node types reported by the engine reach the editor, as parameter descriptions, a
 * category tree and tables keyed by type name. The plain tests cover type names, parameter
 * equality and the tree on their own. The fixture tests put an EngineImagePump behind the editor
 * or a data source, let it query the engine, and compare the outcome with engineNodeTypes(), which
 * takes the list past the editor. One of them makes the pump throw, to see that a failed query
 * leaves the earlier tables in place.
 */
#include "tests/gui/nodematrix/editor/EditorFixture.h"
#include "tests/gui/nodematrix/editor/EngineImagePump.h"

#include "gui/nodematrix/NodeCategory.h"
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixNodeTypes.h"

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Follows the path one child at a time and gives up with nullptr at the first element that is
// missing. An empty path gives the root itself, which is where types without a category are filed.
const NodeCategory* walk(const NodeCategory& root, const std::vector<std::string>& path)
{
    const NodeCategory* category = &root;
    for (const std::string& element : path)
    {
        category = category->child(element);
        if (!category)
            return nullptr;
    }
    return category;
}

// Adds up the types of a category and, by recursion, of its whole subtree. A type filed under two
// categories counts twice, so a sum equal to the number of engine types speaks against duplicates.
size_t countTypes(const NodeCategory& category)
{
    size_t n = category.nodes.size();
    for (const NodeCategory* child : category.children)
        n += countTypes(*child);
    return n;
}
} // namespace

TEST(NodeParamTest, TypeNamesPerCode)
{
    // The codes run from 0 to 5, with 100 set apart; the last three entries probe just past the
    // run, below zero and just below 100, where the fallback name is due.
    const std::vector<std::pair<int, const char*>> table = {
        {0, "int"},      {1, "double"},   {2, "bool"},    {3, "string"},   {4, "lumalu"},
        {5, "lut16int"}, {100, "custom"}, {6, "unknown"}, {-1, "unknown"}, {99, "unknown"}};
    for (const auto& entry : table)
        EXPECT_EQ(Zr::ZrNodeMatrixNodeParam::typeName(entry.first), entry.second) << entry.first;
}

TEST(NodeParamTest, EqualByNameAndTypeOnly)
{
    const Zr::ZrNodeMatrixNodeParam a("gain", "double", "red gain", "1.0", QStringList());
    // Differs from a in description, default and value set, and still has to compare equal; c and
    // d each change one of the two fields that count.
    const Zr::ZrNodeMatrixNodeParam b("gain", "double", "other text", "2.0", QStringList() << "x");
    const Zr::ZrNodeMatrixNodeParam c("gain", "int", "red gain", "1.0", QStringList());
    const Zr::ZrNodeMatrixNodeParam d("offset", "double", "red gain", "1.0", QStringList());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == d);
    Zr::ZrNodeMatrixNodeParam copy(b);
    // Since equality ignores these fields, the copy has to be checked for them one by one.
    EXPECT_EQ(copy.defaultValue, "2.0");
    EXPECT_EQ(copy.valueSet, QStringList() << "x");
}

TEST(NodeCategoryTest, PathsBuildOneTreeWithoutDuplicates)
{
    NodeCategory root;
    EXPECT_EQ(root.name, "Root");
    root.addNode({"A", "B"}, "TypeB");
    root.addNode({"A", "C"}, "TypeC");
    root.addNode({}, "Loose");
    // The same path and type a second time: neither the branch nor the entry may double.
    root.addNode({"A", "B"}, "TypeB");
    root.addNode({"A", "B"}, "Another");

    // Four calls went through "A", yet it exists once, with "B" and "C" below it.
    ASSERT_EQ(root.children.size(), 1u);
    const NodeCategory* a = root.child("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->children.size(), 2u);
    EXPECT_EQ((*a->children.begin())->name, "B");
    EXPECT_EQ((*std::next(a->children.begin()))->name, "C");
    EXPECT_EQ(a->child("B")->nodes, (std::set<std::string>{"Another", "TypeB"}));
    EXPECT_EQ(a->child("C")->nodes, (std::set<std::string>{"TypeC"}));
    EXPECT_EQ(root.nodes, (std::set<std::string>{"Loose"}));
    // child() looks at direct children and does not search deeper: "B" exists, but under "A".
    EXPECT_EQ(root.child("B"), nullptr);
}

TEST(NodeCategoryTest, ChildrenOrderBytewise)
{
    NodeCategory root;
    for (const char* name : {"b", "B", "a", "KIVO Cameras"})
        root.addNode({name}, "T");
    std::vector<std::string> names;
    for (const NodeCategory* child : root.children)
        names.push_back(child->name);
    // Upper case sorts before lower case by byte value: B is 0x42, K is 0x4B, a is 0x61 and b is
    // 0x62. The order must come from the names, not from the insertion order or the addresses of
    // the children.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "KIVO Cameras", "a", "b"}));
}

TEST_F(EditorTest, NodeTypesFromTheRealEngine)
{
    EngineImagePump pump;
    ASSERT_TRUE(pump.ready()) << pump.setupError().getMsg();
    editor->setImagePump(&pump);
    ErrorValue e = editor->ipGraphGetAvailableNodeTypes();
    ASSERT_FALSE(e.isError()) << e.getMsg();

    const std::vector<NodeTypeInfo> types = pump.engineNodeTypes();
    // With an empty list the size comparisons and the loop below would pass without having checked
    // anything.
    ASSERT_FALSE(types.empty());
    const auto ports = editor->portListMap();
    const auto params = editor->nodeParamMap();
    const auto infos = editor->nodeInfoMap();
    EXPECT_EQ(ports.size(), int(types.size()));
    EXPECT_EQ(params.size(), int(types.size()));
    EXPECT_EQ(infos.size(), int(types.size()));
    // The sum over the tree matches the list when every type is filed once, whatever its category.
    EXPECT_EQ(countTypes(editor->nodeCategories()), types.size());

    bool sawCategory = false;
    bool sawValueSet = false;
    for (const NodeTypeInfo& type : types)
    {
        const QString name = QString::fromStdString(type.type);
        SCOPED_TRACE(type.type);
        // Asserted before the lookups, because a const Qt map answers a missing key with a default
        // value and the later failures would hide the cause.
        ASSERT_TRUE(ports.contains(name));
        // The sizes are asserted first since the loops index the editor's lists by the engine's
        // counts.
        ASSERT_EQ(ports[name].inputs.size(), int(type.inPorts.size()));
        ASSERT_EQ(ports[name].outputs.size(), int(type.outPorts.size()));
        for (size_t i = 0; i < type.inPorts.size(); ++i)
            EXPECT_EQ(ports[name].inputs[int(i)].toStdString(), type.inPorts[i]);
        for (size_t i = 0; i < type.outPorts.size(); ++i)
            EXPECT_EQ(ports[name].outputs[int(i)].toStdString(), type.outPorts[i]);

        const QList<Zr::ZrNodeMatrixNodeParam> list = params[name];
        ASSERT_EQ(list.size(), int(type.params.size()));
        for (size_t i = 0; i < type.params.size(); ++i)
        {
            const NodeTypeInfo::Param& p = type.params[i];
            const Zr::ZrNodeMatrixNodeParam& q = list[int(i)];
            EXPECT_EQ(q.name.toStdString(), p.name);
            // The engine gives the type as a number, the editor keeps its name; typeName is the
            // link between the two.
            EXPECT_EQ(q.type, Zr::ZrNodeMatrixNodeParam::typeName(p.type));
            EXPECT_EQ(q.description.toStdString(), p.description);
            // The engine's default may be a null pointer, which must not go into std::string; the
            // editor is expected to show it as empty text.
            EXPECT_EQ(q.defaultValue.toStdString(), std::string(p.defaultValue ? p.defaultValue : ""));
            ASSERT_EQ(q.valueSet.size(), int(p.values.size()));
            for (size_t v = 0; v < p.values.size(); ++v)
                EXPECT_EQ(q.valueSet[int(v)].toStdString(), p.values[v]);
            sawValueSet = sawValueSet || !p.values.empty();
        }
        // The engine adds "rendermode" to every type.
        EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                [](const Zr::ZrNodeMatrixNodeParam& q)
                                { return q.name == "rendermode" && q.type == "string"; }));

        EXPECT_EQ(infos[name].canBeDisabled, type.canBeDisabled);
        EXPECT_EQ(infos[name].cpuImplemented, type.cpuImplemented);
        EXPECT_EQ(infos[name].gpuImplemented, type.gpuImplemented);

        // The type's own category list serves as the path, so this finds the type where the engine
        // says it belongs and not just somewhere in the tree.
        const NodeCategory* category = walk(editor->nodeCategories(), type.categories);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->nodes.count(type.type), 1u);
        sawCategory = sawCategory || !type.categories.empty();
    }
    // At least one type must have had a category, otherwise walk() would have returned the root
    // each time and the tree would be untested.
    EXPECT_TRUE(sawCategory);
    (void)sawValueSet;

    // Asked again, the tables stay as they are and the tree gains nothing.
    ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    EXPECT_EQ(editor->portListMap().size(), int(types.size()));
    EXPECT_EQ(countTypes(editor->nodeCategories()), types.size());
}

TEST_F(EditorTest, FailedQueryKeepsTheTables)
{
    EngineImagePump pump;
    ASSERT_TRUE(pump.ready()) << pump.setupError().getMsg();
    editor->setImagePump(&pump);
    ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    const int before = editor->portListMap().size();
    // An empty table before the failure would make the comparisons below pass even if the failed
    // query cleared everything.
    ASSERT_GT(before, 0);

    // The first query filled the tables normally; from here on the pump throws an ErrorValue,
    // which the editor has to catch and hand back as its return value.
    pump.throwOnNodeTypes = true;
    ErrorValue e = editor->ipGraphGetAvailableNodeTypes();
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "node plug-ins are being reloaded");
    EXPECT_EQ(editor->portListMap().size(), before);
    EXPECT_EQ(editor->nodeParamMap().size(), before);
    EXPECT_EQ(editor->nodeInfoMap().size(), before);
}

TEST_F(EditorTest, DataSourceReadsValueSetsFromTheRealEngine)
{
    EngineImagePump pump;
    ASSERT_TRUE(pump.ready()) << pump.setupError().getMsg();
    Zr::ZrNodeMatrixLocalDataSource source(*credentials);
    source.setImagePump(&pump);
    // Counts the comparisons, so the test fails if the engine lists no parameters and the inner
    // loop never runs.
    int checked = 0;
    for (const NodeTypeInfo& type : pump.engineNodeTypes())
    {
        for (const NodeTypeInfo::Param& param : type.params)
        {
            QStringList expected;
            for (const std::string& value : param.values)
                expected << QString::fromStdString(value);
            // Parameters without a value set are included: for them the expected list is empty.
            EXPECT_EQ(source.getNodeValueSet(QString::fromStdString(type.type), QString::fromStdString(param.name)),
                      expected)
                << type.type << "." << param.name;
            ++checked;
        }
        EXPECT_TRUE(source.getNodeValueSet(QString::fromStdString(type.type), "no such parameter").isEmpty());
    }
    EXPECT_GT(checked, 0);
    // The parameter name is one that the engine's types do have, so it is the unknown type that
    // makes the answer empty.
    EXPECT_TRUE(source.getNodeValueSet("NoSuchType", "rendermode").isEmpty());
}

// The editor on the real engine facade over the node plug-ins of the build tree.
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/jobs/support/MessageCapture.h"

#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QLabel>
#include <QMetaMethod>

// Attaches a node matrix editor to a real engine pump and checks that both sides agree. The
// fixture builds a new editor for each test and hands it the pump of the base fixture, so a test
// can act through the editor and then read the pump or its render manager, or emit on the pump and
// read the editor. Two helpers count and search the editor's category tree for comparison with the
// type list of the pump. Setup and teardown mirror each other: the base fixture comes up first and
// goes down last, because the editor works on the raw pump pointer.
FACADE_WINDOW_ENVIRONMENT();

namespace
{
class FacadeEditorTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        // Must run first, since the window and pump used below belong to the base fixture.
        facadetest::FacadeTest::SetUp();
        Zr::ZrCredentials& credentials = *facadetest::window().credentials();
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr,
                                                nullptr, Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName,
                                                new Zr::ZrNodeMatrixProvaDataSource(credentials)));
        editor->setImagePump(pump.get());
    }
    void TearDown() override
    {
        // The editor was given a raw pointer to the pump, so it is destroyed before the base
        // fixture takes its own objects down.
        editor.reset();
        facadetest::FacadeTest::TearDown();
    }

    // Asks the render manager and not the editor, so the count shows what the engine really holds,
    // whatever the editor reported.
    size_t engineNodes(const std::string& type) { return pump->renderManager()->findNodesByType(type).size(); }

    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};

// Adds a category's own types to those of its whole subtree. A category with 2 types and children
// holding 3 and 0 gives 5. A type filed under two categories would count twice, so comparing the
// sum with the number of types also catches duplicates.
size_t countTypes(const NodeCategory& category)
{
    size_t n = category.nodes.size();
    for (const NodeCategory* child : category.children)
        n += countTypes(*child);
    return n;
}

// Goes down one child per path element. An empty path yields the root itself, which is where a
// type without categories is expected; the first element without a matching child ends the search
// with null.
const NodeCategory* walk(const NodeCategory& root, const std::vector<std::string>& path)
{
    const NodeCategory* category = &root;
    for (const std::string& element : path)
    {
        // Assignment and test in one: the pointer moves down a level, and null leaves before it
        // can be dereferenced in the next round.
        if (!(category = category->child(element)))
            return nullptr;
    }
    return category;
}
} // namespace

TEST_F(FacadeEditorTest, TablesFromTheFacade)
{
    // A failed request ends the test here, as the checks below all compare the editor's tables
    // with the pump's own list.
    ErrorValue e = editor->ipGraphGetAvailableNodeTypes();
    ASSERT_FALSE(e.isError()) << e.getMsg();
    const std::vector<NodeTypeInfo> types = pump->getAvailableNodeTypes();
    ASSERT_FALSE(types.empty());
    // The tables are keyed by type name, so equal sizes also mean that no two types collapsed into
    // one entry.
    EXPECT_EQ(editor->portListMap().size(), int(types.size()));
    EXPECT_EQ(editor->nodeParamMap().size(), int(types.size()));
    EXPECT_EQ(editor->nodeInfoMap().size(), int(types.size()));
    EXPECT_EQ(editor->nodeCategories().name, "Root");
    // Together with the search at each type's own path below, an equal total leaves no room for
    // stray or doubled entries in the tree.
    EXPECT_EQ(countTypes(editor->nodeCategories()), types.size());
    bool categorised = false;
    for (const NodeTypeInfo& type : types)
    {
        SCOPED_TRACE(type.type);
        const QString name = QString::fromStdString(type.type);
        // A name missing from the table would read as an entry without ports, so it shows up here
        // for every type that has some.
        EXPECT_EQ(editor->portListMap()[name].inputs.size(), int(type.inPorts.size()));
        EXPECT_EQ(editor->portListMap()[name].outputs.size(), int(type.outPorts.size()));
        const QList<Zr::ZrNodeMatrixNodeParam> params = editor->nodeParamMap()[name];
        // Fatal on a mismatch, because the loop below runs over the editor's list and indexes the
        // engine's; a longer editor list would read past its end.
        ASSERT_EQ(params.size(), int(type.params.size()));
        for (int i = 0; i < params.size(); ++i)
            EXPECT_EQ(params[i].type, Zr::ZrNodeMatrixNodeParam::typeName(type.params[size_t(i)].type));
        EXPECT_EQ(editor->nodeInfoMap()[name].gpuImplemented, type.gpuImplemented);
        const NodeCategory* category = walk(editor->nodeCategories(), type.categories);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->nodes.count(type.type), 1u);
        // Remembers whether some type has a non-empty path. Without one, the search would only
        // ever have returned the root and proved nothing about nested categories.
        categorised = categorised || !type.categories.empty();
    }
    EXPECT_TRUE(categorised);
}

TEST_F(FacadeEditorTest, WrappersCreateAndDestroyNodesInTheFacade)
{
    // Each step is judged twice: by the returned ErrorValue and by the engine's own count, which
    // goes from 1 after creation to 0 after destruction.
    ErrorValue e = editor->ipGraphCreateNode("Saturation", "{sat}");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(engineNodes("Saturation"), 1u);
    EXPECT_TRUE(editor->ipGraphCreateNode("NoSuchType", "{x}").isError());
    e = editor->ipGraphDestroyNode("Saturation", "{sat}");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(engineNodes("Saturation"), 0u);
    // Destroying the same node again must report an error, since the first call already removed
    // it.
    EXPECT_TRUE(editor->ipGraphDestroyNode("Saturation", "{sat}").isError());
}

TEST_F(FacadeEditorTest, FacadeErrorSignalReachesTheEditor)
{
    std::vector<QString> texts;
    // The test runs no event loop of its own, so this timer can only fire in the loop of a box
    // that is open during an emit. Each tick reads the active box and closes it, which lets the
    // blocked emit return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout,
                     [&texts]()
                     {
                         if (auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget()))
                         {
                             texts.push_back(box->textLabel()->text() + "|" + box->detailLabel()->text());
                             box->close();
                         }
                     });
    // Has to run before the first emit; nothing else would close the box that the emit waits for.
    poll.start(20);
    emit pump->IpGraphError("{sat}", "first");
    emit pump->IpGraphError("{sat}", "second");
    poll.stop();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "IpGraphError in Node: {sat}|first");
    EXPECT_EQ(texts[1], "IpGraphError in Node: {sat}|second");
    // Both errors carry the same node name, so the container must keep two values under one key
    // instead of replacing the first.
    EXPECT_EQ(editor->ipGraphErrors().values("{sat}").size(), 2);
}

TEST_F(FacadeEditorTest, DataSourceAsksTheFacade)
{
    Zr::ZrNodeMatrixDataSourceInterface* source = editor->localDataSource();
    source->setImagePump(pump.get());
    // Parameters without values are checked too and expect an empty list. The comparison covers
    // order as well as content.
    for (const NodeTypeInfo& type : pump->getAvailableNodeTypes())
    {
        for (const NodeTypeInfo::Param& param : type.params)
        {
            QStringList expected;
            for (const std::string& value : param.values)
                expected << QString::fromStdString(value);
            EXPECT_EQ(source->getNodeValueSet(QString::fromStdString(type.type), QString::fromStdString(param.name)),
                      expected)
                << type.type << "." << param.name;
        }
    }
}

TEST_F(FacadeEditorTest, EveryEngineSignalTheEditorJoinsIsConnectedOnTheFacade)
{
    const QList<QPair<QByteArray, QByteArray>>& links = Zr::ZrNodeMatrixEditor::imagePumpConnections();
    // Pins the size of the connection table, so an added or dropped entry has to be matched here.
    ASSERT_EQ(links.size(), 6);
    Zr::ZrCredentials& credentials = *facadetest::window().credentials();
    // A second editor is needed because the fixture's own was connected in SetUp(), before its
    // messages could be captured.
    Zr::ZrNodeMatrixEditor fresh(facadetest::window(), credentials, "ZrNodeMatrixEditorFresh", nullptr, nullptr,
                                 Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, nullptr);
    {
        // The block limits the capture to the messages that setImagePump() produces.
        jobstest::MessageCapture messages;
        fresh.setImagePump(pump.get());
        EXPECT_TRUE(messages.warnings().filter("Engine signal").isEmpty()) << messages.warnings().join('\n').toStdString();
    }
    const QMetaObject* facade = pump->metaObject();
    for (const QPair<QByteArray, QByteArray>& link : links)
    {
        // indexOfSignal() compares normalized text, where for instance "const QString &" is
        // reduced to "QString". An entry in another spelling would not be found.
        EXPECT_EQ(QMetaObject::normalizedSignature(link.first.constData()), link.first);
        const int signal = facade->indexOfSignal(link.first.constData());
        const int slot = fresh.metaObject()->indexOfSlot(link.second.constData());
        // An index of -1 yields no valid method, so the disconnect below would have nothing to
        // work on.
        ASSERT_GE(signal, 0) << link.first.constData();
        ASSERT_GE(slot, 0) << link.second.constData();
        // Succeeds only for a connection that was made.
        EXPECT_TRUE(QObject::disconnect(pump.get(), facade->method(signal), &fresh, fresh.metaObject()->method(slot)))
            << link.first.constData();
    }
}

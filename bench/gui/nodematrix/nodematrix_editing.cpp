// Editing a 200-node graph through the real engine facade: copying a 20-node selection in place and
// removing the copies again, and inserting a stored 20-node selection and removing it again.

#include "tests/support/TintwerkTestPaths.h"
#include "bench/gui/engine/BenchWindow.h"
#include "bench/gui/nodematrix/BenchMain.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{
using benchtools::BenchWindow;

// Copies, inserts and removes nodes through the editor's own slots, on one graph of 200 nodes
// shared by both benchmarks. Graph sets up the application, window, image pump and editor in that
// order, since each later one is given an earlier one. graph() makes it on first use, and main
// hands its pointer to runAndRelease, which destroys it. Each iteration adds nodes and then calls
// removeAdded(), which selects whatever `nodes` does not list, so that list must hold the original
// nodes only.
struct Graph
{
    Graph()
    {
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "nodematrix-editing-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("NodeMatrixEditingBench-%1").arg(::getpid()), argc, argv));
        // The process id in the file name keeps two runs at the same time from sharing a database.
        window.reset(new BenchWindow(*app, QStringLiteral("/tmp/nodematrix-editing-bench-%1.sqlite").arg(::getpid())));
        // The environment is set before the pump is created, so that the engine set-up can already
        // see it.
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        setenv("HALVARON_NO_OPENGL", "", 1);
        pump.reset(new Zr::ZrImagePump(*window));
        editor.reset(new Zr::ZrNodeMatrixEditor(*window, *window->credentials(), "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        (void)editor->ipGraphGetAvailableNodeTypes();
        editor->setNodeTypesLoaded(true);
        Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
        // A chain of 200 nodes in rows of 20; the selection is the twenty of the last row.
        for (int i = 0; i < 200; ++i)
        {
            // The number is padded to three digits: node 7 is called "s007". The same name goes to
            // the engine and to the scene, which ties the two sides of a node together.
            const QString nodeName = QString("s%1").arg(i, 3, 10, QChar('0'));
            (void)editor->ipGraphCreateNode("Saturation", nodeName);
            Zr::ZrNode* node = scene->addNode(nodeName, "Saturation", Zr::ProcessingNode);
            // The ports must exist before the wiring loop below, which calls first() on the port
            // lists; that is not allowed on an empty list.
            editor->addPorts(node, "Saturation");
            // Column and row follow from i: node 47 goes to column 7 of row 2.
            node->moveToIndex(QPoint(i % 20, i / 20));
            nodes.append(node);
        }
        for (int i = 0; i + 1 < 200; ++i)
        {
            // slotExecuteAddWire() takes no arguments and works on the selection, so the ports of
            // the previous pair have to be deselected first. The loop joins 199 pairs, from nodes
            // 0 and 1 to nodes 198 and 199.
            scene->resetSelection();
            scene->requestSelection(nodes[i]->outputPorts(Zr::NormalPort).first(), true);
            scene->requestSelection(nodes[i + 1]->inputPorts(Zr::NormalPort).first(), true);
            editor->slotExecuteAddWire();
        }
        // The insert question is answered at once.
        QObject::connect(&answerer, &QTimer::timeout,
                         []
                         {
                             // The cast gives null when no modal widget is open or when it is not
                             // a dialog, and the tick then does nothing. The timer keeps running
                             // after set-up, so it also answers dialogs opened inside the
                             // benchmarks.
                             if (QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                                 dialog->accept();
                         });
        answerer.start(1);
    }
    ~Graph()
    {
        // The editor holds a pointer to the pump and goes first. The pump is shut down before it
        // is deleted, and the application goes after the window and the other objects that were
        // built on it.
        editor.reset();
        pump->shutdown();
        pump.reset();
        window.reset();
        app.reset();
    }
    void selectLastRow()
    {
        editor->scene()->resetSelection();
        for (int i = 180; i < 200; ++i)
            editor->scene()->requestSelection(nodes[i], true);
    }
    // Removes the nodes that are not part of the original graph.
    void removeAdded()
    {
        editor->scene()->resetSelection();
        for (Zr::ZrNode* node : editor->scene()->nodes())
        {
            // Nodes are compared by pointer, so a copy counts as added whatever name it was given.
            if (!nodes.contains(node))
                editor->scene()->requestSelection(node, true);
        }
        editor->slotExecuteRemoveNode();
    }

    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<Zr::ZrImagePump> pump;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    QList<Zr::ZrNode*> nodes;
    QTimer answerer;
};

// Made on first use, destroyed before main returns.
std::unique_ptr<Graph> theGraph;

Graph& graph()
{
    if (!theGraph)
        theGraph.reset(new Graph);
    return *theGraph;
}

void BM_CopyAndRemoveTwentyNodes(benchmark::State& state)
{
    Graph& g = graph();
    for (auto _ : state)
    {
        // The selection is renewed in each pass, because removeAdded() replaces it with the copies
        // and then deletes them.
        g.selectLastRow();
        g.editor->slotExecuteCopyNode();
        g.removeAdded();
    }
    // Read after the last removal, this shows 200 if the copies were all taken out again; a higher
    // number means that the graph grew during the run.
    state.counters["nodes"] = static_cast<double>(g.editor->scene()->nodes().size());
}
BENCHMARK(BM_CopyAndRemoveTwentyNodes)->Unit(benchmark::kMillisecond);

void BM_InsertStoredTwentyNodesAndRemove(benchmark::State& state)
{
    Graph& g = graph();
    g.selectLastRow();
    // The selection is stored once, ahead of the loop. Later passes insert from the stored graph,
    // so they do not need the nodes to be selected again.
    g.editor->slotExecuteSelectionToGraphInfo();
    for (auto _ : state)
    {
        g.editor->slotExecuteCreateFromGraphInfo();
        g.removeAdded();
    }
    state.counters["nodes"] = static_cast<double>(g.editor->scene()->nodes().size());
}
BENCHMARK(BM_InsertStoredTwentyNodesAndRemove)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return nodematrixbench::runAndRelease(argc, argv, theGraph);
}

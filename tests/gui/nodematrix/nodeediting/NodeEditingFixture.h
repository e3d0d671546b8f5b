/*
 * Gives a test a live node-matrix editor in a scratch environment, with helpers to build a graph
 * and to read it back. SetUp() prepares directories, environment variables and node scripts before
 * it makes the pump and the editor, and TearDown() takes them down in the opposite direction. The
 * building helpers go through the editor and so through the forwarding pump, where a test can have
 * calls refused. The reading helpers ask the wrapped pump or the scene directly, so they show what
 * really happened after a refusal. Lists of names and connections come back sorted, so tests can
 * compare them without regard to creation order.
 */
#ifndef TESTS_GUI_NODEMATRIX_NODEEDITING_NODEEDITINGFIXTURE_H
#define TESTS_GUI_NODEMATRIX_NODEEDITING_NODEEDITINGFIXTURE_H

// The editor over the real engine facade (through a forwarding pump that can refuse single calls)
// with the node plug-ins of the build tree, node scripts written per test and the built
// colour-temperature master control; answerers for the modal dialogs and popup menus it opens.

#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/nodeediting/ForwardingPump.h"
#include "tests/gui/nodematrix/support/ModalAnswerers.h"
#include "tests/support/TestFiles.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace nodeeditingtest
{
using nmanswer::Answerer;
using nmanswer::MenuAnswerer;

// The item of a tree that shows exactly this text, or null.
inline QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& text)
{
    // The search covers all levels of the tree. If several items show the same text, the first one
    // found is returned.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

inline void writeText(const QString& path, const QString& text)
{
    testsupport::writeFile(path.toStdString(), text.toStdString());
}

class NodeEditingTest : public facadetest::FacadeTest
{
protected:
    static constexpr const char* MasterControlType = "NorvaColorTemperatureControl";

    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        // A fatal failure here ends SetUp() and the test body is not run. TearDown() still runs
        // and copes with the members that were not set yet.
        ASSERT_TRUE(pump);
        scratch.reset(new testsupport::ScratchDir("nodeediting"));
        scripts = QString::fromStdString(scratch->path()) + "/scripts";
        QDir().mkpath(scripts);
        const QString masterControls = QString::fromStdString(scratch->path()) + "/mastercontrols";
        QDir().mkpath(masterControls);
        const std::string plugin = "libNorvaColorTemperatureControl_ZrNodeMatrixMasterControl.so";
        std::filesystem::copy_file(std::string(TINTWERK_BINARY_DIR) + "/bin/mastercontrolplugins/" + plugin,
                                   masterControls.toStdString() + "/" + plugin);
        for (const char* variable : {Zr::EnvScriptPath, "ZAV_MASTERCONTROL_PLUGINS"})
        {
            // The value is copied at once, because the pointer from getenv may not survive the
            // qputenv calls below. An unset variable is kept as an empty array, which TearDown()
            // turns back into unset.
            const char* before = std::getenv(variable);
            saved.append(qMakePair(QByteArray(variable), before ? QByteArray(before) : QByteArray()));
        }
        // Both variables point into the scratch directory before makeEditor() runs, so the editor
        // never sees the values of the surrounding environment.
        qputenv(Zr::EnvScriptPath, scripts.toLocal8Bit());
        qputenv("ZAV_MASTERCONTROL_PLUGINS", masterControls.toLocal8Bit());
        script("Gain", "var panel = new ParameterWidget();\npanel.addDouble(\"gain\", 4, -10.0, 10.0);\n"
                       "panel.addDouble(\"setImageDataOffsetValue\", 0, 0.0, 100.0);\n");
        script("Brightness", "var panel = new ParameterWidget();\npanel.addDouble(\"brightness\", 4, -1.0, 1.0);\n"
                             "panel.addDouble(\"setImageDataOffsetValue\", 0, 0.0, 100.0);\n");
        script("Gamma", "var panel = new ParameterWidget();\npanel.addDouble(\"gamma\", 4, 0.1, 10.0);\n");
        script("Saturation", "var panel = new ParameterWidget();\npanel.addDouble(\"saturation\", 4, 0.0, 4.0);\n");
        script("ColorBalance", "var panel = new ParameterWidget();\npanel.addDouble(\"red\", 14, -100.0, 100.0);\n"
                               "panel.addDouble(\"green\", 14, -100.0, 100.0);\n"
                               "panel.addDouble(\"blue\", 14, -100.0, 100.0);\n");
        QString matrix = "var panel = new ParameterWidget();\n";
        for (const char* set : {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"})
            matrix += QString("panel.addDouble(\"%1\", 14, -100.0, 100.0);\n").arg(set);
        script("ColorMatrix", matrix);

        Zr::ZrCredentials& credentials = *facadetest::window().credentials();
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        forwarding.reset(new ForwardingPump(*pump));
        // The editor has to exist before the loop below, which takes the node types from it.
        makeEditor(nullptr);
        // Every other type a plain panel, so that no "missing script" box waits for an answer.
        for (const QString& type : editor->nodeInfoMap().keys())
        {
            // Scripts written above, such as Gain.js, are left alone; only types without a script
            // get the empty panel.
            if (!QFile::exists(scripts + "/" + type + ".js"))
                script(type, "var panel = new ParameterWidget();\n");
        }
    }
    void TearDown() override
    {
        // The editor holds a plain pointer to the forwarding pump, and that one wraps the base
        // fixture's pump. So the editor goes first, then the wrapper, and the base class tears
        // down last.
        editor.reset();
        forwarding.reset();
        for (const auto& variable : saved)
        {
            if (variable.second.isEmpty())
                qunsetenv(variable.first.constData());
            else
                qputenv(variable.first.constData(), variable.second);
        }
        scratch.reset();
        facadetest::FacadeTest::TearDown();
    }

    // A fresh editor on the forwarding pump; the editor takes the export view.
    void makeEditor(Zr::ZrNodeMatrixNodeExportInterface* exportView)
    {
        // Emptied first on purpose: reset(new ...) alone would construct the new editor while the
        // old one is still alive.
        editor.reset();
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), *facadetest::window().credentials(),
                                                "ZrNodeMatrixEditor", exportView, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(forwarding.get());
        // On an error this returns from makeEditor() only, leaving the types not marked as loaded;
        // the caller carries on with the failure recorded.
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
        editor->setNodeTypesLoaded(true);
    }

    void script(const QString& type, const QString& text) { writeText(scripts + "/" + type + ".js", text); }

    // A node in the engine and its tile with its type's ports.
    Zr::ZrNode* node(const QString& name, const QString& type, const QPoint& index)
    {
        // EXPECT and not ASSERT, because fatal assertions cannot be used in a function that
        // returns a value. After a failure the tile is still made, so later messages may only be
        // consequences of this one.
        EXPECT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        Zr::ZrNode* n = editor->scene()->addNode(name, type, Zr::ProcessingNode);
        editor->addPorts(n, type);
        editor->addStandardSlavePort(n);
        n->moveToIndex(index);
        editor->slotNodeHasNewPosition(n);
        return n;
    }
    // The same with the panel its node script describes, whose messages reach the engine.
    Zr::ZrNode* panelNode(const QString& name, const QString& type, const QPoint& index)
    {
        Zr::ZrNode* n = node(name, type, index);
        EXPECT_NE(editor->createParameterWidget(*n), nullptr);
        EXPECT_NE(n->parameterWidget(), nullptr);
        return n;
    }
    Zr::ZrNode* masterControl(const QString& name, const QPoint& index)
    {
        Zr::ZrNode* n = editor->addMasterControlNode(index, MasterControlType, name);
        EXPECT_NE(n, nullptr);
        return n;
    }
    // Wires the first normal output of the source to the first normal input of the destination.
    void wire(Zr::ZrNode* source, Zr::ZrNode* destination)
    {
        // The slot works on the current selection, so exactly the two ports are selected. The
        // selection is empty afterwards: call select() after wiring, not before. Both nodes need
        // at least one normal port on the side used.
        Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
        scene->resetSelection();
        scene->requestSelection(source->outputPorts(Zr::NormalPort).first(), true);
        scene->requestSelection(destination->inputPorts(Zr::NormalPort).first(), true);
        editor->slotExecuteAddWire();
        scene->resetSelection();
    }
    // A master port of the master control to the slave port of the node.
    void slave(Zr::ZrNode* master, const QString& masterPort, Zr::ZrNode* slaveNode)
    {
        Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
        scene->resetSelection();
        scene->requestSelection(master->outputPort(masterPort, Zr::MasterPort), true);
        // The slave port is the one node() adds to its tiles, so the slave has to come from node()
        // or panelNode().
        scene->requestSelection(slaveNode->inputPort(Zr::ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME, Zr::SlavePort), true);
        editor->slotExecuteAddWire();
        scene->resetSelection();
    }
    GraphInfo graph()
    {
        GraphInfo info;
        pump->renderManager()->getGraphInfo(info);
        return info;
    }
    QStringList engineNodes()
    {
        QStringList names;
        for (const auto& n : graph().nodes)
            names << QString::fromStdString(n.first);
        names.sort();
        return names;
    }
    QStringList connections()
    {
        QStringList result;
        // An entry reads "a.p>b.q" for a wire from port p of node a to port q of node b. Tests
        // look for node names inside these strings.
        for (const NodeConnection& c : graph().connections)
            result << QString::fromStdString(c.sourceNode + "." + c.sourcePort + ">" + c.destinationNode + "." +
                                             c.destinationPort);
        result.sort();
        return result;
    }
    QStringList guiNames()
    {
        QStringList names;
        TiXmlElement* gui = pump->getGuiXmlHandle();
        // Without a GUI section the loop does not start and the list stays empty.
        for (TiXmlElement* e = gui ? gui->FirstChildElement("Node") : nullptr; e; e = e->NextSiblingElement("Node"))
            names << QString::fromUtf8(e->Attribute("name"));
        names.sort();
        return names;
    }
    TiXmlElement* guiElement(const QString& name)
    {
        TiXmlElement* gui = pump->getGuiXmlHandle();
        for (TiXmlElement* e = gui ? gui->FirstChildElement("Node") : nullptr; e; e = e->NextSiblingElement("Node"))
        {
            // The element found still belongs to the pump's document; callers must not delete it.
            if (QString::fromUtf8(e->Attribute("name")) == name)
                return e;
        }
        return nullptr;
    }
    QStringList sceneNodes()
    {
        QStringList names;
        // Master controls are tiles of the scene as well, so they appear here but not in
        // engineNodes().
        for (Zr::ZrNode* n : editor->scene()->nodes())
            names << n->nodeName();
        names.sort();
        return names;
    }
    void select(const QList<Zr::ZrNode*>& nodes)
    {
        // Replaces the selection instead of adding to it. Tests that check the enabling signals
        // call slotItemSelectionChanged() themselves afterwards.
        editor->scene()->resetSelection();
        for (Zr::ZrNode* n : nodes)
            editor->scene()->requestSelection(n, true);
    }
    static bool isUuidName(const QString& name)
    {
        // 38 characters are 32 hex digits, 4 hyphens and 2 braces. QUuid turns malformed text into
        // the null id, which is rejected too.
        return name.size() == 38 && name.startsWith('{') && !QUuid(name).isNull();
    }

    std::unique_ptr<testsupport::ScratchDir> scratch;
    QString scripts;
    // Name and former value of each variable that SetUp() replaced.
    QList<QPair<QByteArray, QByteArray>> saved;
    // Declared before the editor, so that it outlives the editor in member destruction as well.
    std::unique_ptr<ForwardingPump> forwarding;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};
} // namespace nodeeditingtest

#endif

#pragma once

// The node-matrix editor of a bare main window under a large graph, for the scene and view
// benchmarks: 200 nodes in rows of 20 on a 25 x 25 grid; node i feeds node i + 1 and, for 100 of
// them, node i + 20 (one row down): 300 wires, no cycle.

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QList>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace benchtools
{
struct LargeGraph
{
    // The settings name gets the process id appended.
    LargeGraph(const char* programName, const QString& applicationName)
    {
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static std::string program = programName;
        static int argc = 1;
        static char* argv[] = {program.data(), nullptr};
        app.reset(new KivoApplication(QStringLiteral("%1-%2").arg(applicationName).arg(::getpid()), argc, argv));
        window.reset(new KivoMainWindow(*app));
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(*window, credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        scene = editor->scene();
        for (int i = 0; i < 200; ++i)
        {
            Zr::ZrNode* node = scene->addNode(QString("n%1").arg(i, 3, 10, QChar('0')), "Gain", Zr::ProcessingNode);
            node->addInputPort("in1", Zr::NormalPort);
            node->addInputPort("in2", Zr::NormalPort);
            node->addOutputPort("out", Zr::NormalPort);
            node->moveToIndex(QPoint(i % 20, i / 20));
            nodes.append(node);
        }
        int wires = 0;
        for (int i = 0; i + 1 < 200 && wires < 200; ++i)
        {
            if (scene->addWire(nodes[i]->outputPort("out", Zr::NormalPort),
                               nodes[i + 1]->inputPort("in1", Zr::NormalPort), true, QString("w%1").arg(wires)))
                ++wires;
        }
        for (int i = 0; i + 20 < 200 && wires < 300; ++i)
        {
            if (scene->addWire(nodes[i]->outputPort("out", Zr::NormalPort),
                               nodes[i + 20]->inputPort("in2", Zr::NormalPort), true, QString("w%1").arg(wires)))
                ++wires;
        }
    }

    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<KivoMainWindow> window;
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    Zr::ZrNodeMatrixGraphicsScene* scene = nullptr;
    QList<Zr::ZrNode*> nodes;
};
} // namespace benchtools

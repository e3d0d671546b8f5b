#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_PANELHARNESS_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_PANELHARNESS_H

// A real editor with its scene and view, node tiles on it and their parameter panels.

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QGraphicsView>
#include <QSignalSpy>

#include <memory>

namespace paneltest
{
struct Sent
{
    QString type;
    QString name;
    QString parameter;
    QVariant value;
    bool render;
};

struct PanelHarness
{
    // No master-control plug-ins: the editor looks into the scratch directory.
    explicit PanelHarness(KivoApplication& application = app(), const std::string& scratch = scratchDir())
        : window(application)
    {
        setenv("ZAV_MASTERCONTROL_PLUGINS", scratch.c_str(), 1);
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(window, credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, nullptr));
    }
    ~PanelHarness() { editor.reset(); }

    Zr::ZrNodeMatrixGraphicsScene* scene() const { return editor->scene(); }
    QGraphicsView* view() const { return scene()->views().isEmpty() ? nullptr : scene()->views().first(); }

    // A tile of that name and type with a fresh panel whose messages are recorded.
    Zr::ZrNodeMatrixParameterWidget* panel(const QString& name, const QString& type)
    {
        Zr::ZrNode* node = scene()->addNode(name, type, Zr::ProcessingNode);
        auto* p = new Zr::ZrNodeMatrixParameterWidget(*editor, *node, name, QStringLiteral("panel_") + name);
        p->setTile(qMakePair(type, name));
        QObject::connect(p, &Zr::ZrNodeMatrixParameterWidget::nodeMessage,
                         [this](QPair<QString, QString> tile, QString parameter, QVariant value, bool render) {
                             sent.append({tile.first, tile.second, parameter, value, render});
                         });
        return p;
    }

    KivoMainWindow window;
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    QList<Sent> sent;
};

// The line edit of a parameter on the panel (dest 0) or on its extended widgets.
inline Zr::ZrNodeMatrixLineEdit* edit(Zr::ZrNodeMatrixParameterWidget* p, const QString& name, int dest = 0)
{
    return dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(dest == 0 ? p->childWidget(name) : p->extendedWidgets().value(name));
}
} // namespace paneltest

#endif

/*
 * Builds a vertical tool panel of four buttons and forwards each click to the editor's view, which
 * does the zooming; no scale is kept here. The view is asked for anew on every click and may be
 * null, in which case the click does nothing. The constructor creates the buttons first, because
 * adding them to the layout and connecting them needs the pointers.
 */
#include "gui/nodematrix/ZrNodeMatrixZoomPanel.h"

#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixZoom.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
namespace
{
KivoPushButton* makeButton(QWidget* parent, const QString& pixmap, const QString& text, const QString& tip)
{
    auto* button = new KivoPushButton(parent);
    button->create(KivoPushButton::Bt30x30, pixmap, 1, 0);
    button->setText(text, tip);
    return button;
}
} // namespace

ZrNodeMatrixZoomPanel::ZrNodeMatrixZoomPanel(KivoApplication& application, ZrNodeMatrixEditor& editor)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("ZOOM"), nullptr), m_editor(editor)
{
    setAcceptDrops(false);
    m_zoomIn = makeButton(this, QStringLiteral(":/icoZoomPlus"), tr("Zoom"), tr("Zoom In"));
    m_zoomOut = makeButton(this, QStringLiteral(":/icoZoomMinus"), tr("Zoom"), tr("Zoom Out"));
    m_zoom100 = makeButton(this, QStringLiteral(":/Nav_Zoom100_Panel"), tr("Zoom"), tr("Zoom Reset"));
    m_zoomOver = makeButton(this, QStringLiteral(":/Nav_ZoomMatrix_Panel"), tr("Overview"), tr("Matrix Overview"));
    // The list order is the order in which the buttons enter the layout.
    for (KivoPushButton* button : {m_zoomIn, m_zoomOut, m_zoom100, m_zoomOver})
        mainLayout()->addWidget(button);
    // These string-based connections are resolved at run time: renaming a slot still compiles, but
    // its button then does nothing except for a warning from Qt.
    connect(m_zoomIn, SIGNAL(clicked()), this, SLOT(slotExecuteZoomIn()));
    connect(m_zoomOut, SIGNAL(clicked()), this, SLOT(slotExecuteZoomOut()));
    connect(m_zoom100, SIGNAL(clicked()), this, SLOT(slotExecuteZoom100()));
    connect(m_zoomOver, SIGNAL(clicked()), this, SLOT(slotExecuteZoomOver()));
}

ZrNodeMatrixZoomPanel::~ZrNodeMatrixZoomPanel()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixZoomPanel instance " << objectName();
}

void ZrNodeMatrixZoomPanel::centerView()
{
    if (ZrNodeMatrixGraphicsView* view = m_editor.view())
        view->centerView();
}

void ZrNodeMatrixZoomPanel::slotExecuteZoomIn()
{
    // Unlike the view's own zoom, the button centres even at full size.
    if (ZrNodeMatrixGraphicsView* view = m_editor.view())
    {
        // The result of zoomIn decides: false means centring is still to be done here, so a call
        // that returns true is not followed by a second centring.
        if (!view->zoomIn())
            centerView();
    }
}

void ZrNodeMatrixZoomPanel::slotExecuteZoomOut()
{
    if (ZrNodeMatrixGraphicsView* view = m_editor.view())
        view->zoomOut();
}

void ZrNodeMatrixZoomPanel::slotExecuteZoom100()
{
    // The target is a fixed scale, not a step relative to the present one.
    if (ZrNodeMatrixGraphicsView* view = m_editor.view())
        view->zoomTo(1.0);
}

void ZrNodeMatrixZoomPanel::slotExecuteZoomOver()
{
    if (ZrNodeMatrixGraphicsView* view = m_editor.view())
        view->zoomOverview();
}
} // namespace Zr

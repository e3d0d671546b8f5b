/*
 * Zooms the viewer by button or shortcut and shows the current factor. A press only calls the
 * viewer's control; the number isn't written there but comes back through the control's
 * zoomChanged signal, so it also follows zoom changes made elsewhere. Without a control the
 * presses do nothing.
 */
#include "gui/viewer/widget/ZrViewerZoomPanel.h"

#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
ZrViewerZoomPanel::ZrViewerZoomPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("ZOOM"), nullptr), m_viewer(viewer)
{
    // Placeholder until the first zoomChanged arrives with the real factor.
    setValue(QStringLiteral("1.0"));
}

void ZrViewerZoomPanel::create()
{
    qDebug() << "ZrViewerZoomPanel::create()";
    setAcceptDrops(false);
    // Two sequences each: the bare plus or minus key, and Qt's standard zoom shortcut for the
    // platform.
    setupViewerPanelButton(m_zoomIn, KivoPushButton::Bt30x30, ":/icoZoomPlus", -1, 0, tr("Zoom In"), tr("Zoom In"),
                           {QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)});
    setupViewerPanelButton(m_zoomOut, KivoPushButton::Bt30x30, ":/icoZoomMinus", -1, 0, tr("Zoom Out"), tr("Zoom Out"),
                           {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)});
    // Match and fit answer to their letter alone or with Ctrl or Meta.
    setupViewerPanelButton(
        m_zoomMatch, KivoPushButton::Bt30x30, ":/Nav_Zoom100_Panel", 0, 0, tr("Zoom Match"), tr("Zoom Match (1:1)"),
        {QKeySequence(Qt::Key_M), QKeySequence(Qt::CTRL + Qt::Key_M), QKeySequence(Qt::META + Qt::Key_M)});
    setupViewerPanelButton(
        m_zoomFit, KivoPushButton::Bt30x30, ":/icoZoomFit", 0, 0, tr("Zoom Fit"), tr("Fit Image to Window"),
        {QKeySequence(Qt::Key_F), QKeySequence(Qt::CTRL + Qt::Key_F), QKeySequence(Qt::META + Qt::Key_F)});
    connect(&m_zoomIn, &KivoPushButton::clicked, this, &ZrViewerZoomPanel::onZoomInPressed);
    connect(&m_zoomOut, &KivoPushButton::clicked, this, &ZrViewerZoomPanel::onZoomOutPressed);
    connect(&m_zoomMatch, &KivoPushButton::clicked, this, &ZrViewerZoomPanel::onZoomMatchPressed);
    connect(&m_zoomFit, &KivoPushButton::clicked, this, &ZrViewerZoomPanel::onZoomFitPressed);
    mainLayout()->addWidget(&m_zoomIn);
    mainLayout()->addWidget(&m_zoomOut);
    mainLayout()->addWidget(&m_zoomMatch);
    mainLayout()->addWidget(&m_zoomFit);
    // Connected once, here, so the viewer's control must exist before create() is called for the
    // value to follow the zoom.
    if (KivoViewer* control = m_viewer.control())
        connect(control, &KivoViewer::zoomChanged, this, &ZrViewerZoomPanel::zoomChanged);
}

QString ZrViewerZoomPanel::zoomText(float zoom)
{
    // The extra decimal keeps small factors distinct: 1.5 shows as "1.50" and 0.125 as "0.125".
    // The test uses the unrounded factor, so 0.9999 takes three decimals and shows as "1.000".
    return QString::number(zoom, 'f', zoom >= 1.0f ? 2 : 3);
}

void ZrViewerZoomPanel::onZoomInPressed()
{
    if (KivoViewer* control = m_viewer.control())
        control->zoomIn();
}

void ZrViewerZoomPanel::onZoomOutPressed()
{
    if (KivoViewer* control = m_viewer.control())
        control->zoomOut();
}

void ZrViewerZoomPanel::onZoomFitPressed()
{
    if (KivoViewer* control = m_viewer.control())
    {
        // The mode is set before the fit is requested, so zoomFit() runs with ZoomFitWidth already
        // chosen.
        control->setZoomMode(KivoViewer::ZoomFitWidth);
        control->zoomFit(true);
    }
}

void ZrViewerZoomPanel::onZoomMatchPressed()
{
    if (KivoViewer* control = m_viewer.control())
        control->zoomMatch();
}

void ZrViewerZoomPanel::zoomChanged(float fZoomX, float fZoomY)
{
    // One number is shown, so the vertical factor is left out even where it differs from the
    // horizontal one.
    Q_UNUSED(fZoomY);
    setValue(zoomText(fZoomX));
}
} // namespace Zr

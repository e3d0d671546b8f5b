// The side view of the main window: the tool view with its pages, their first layout and the
// job-control monitor's place on it.
#include "gui/app/ZrApplicationWindow.h"

#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"

namespace Zr
{
namespace
{
const char* const PrinterLightsPage = "PrinterLights & Saturation";
const char* const ColorDecisionPage = "Color Decision";

ZrNodeMatrixToolView* toolViewOf(ZrNodeMatrixEditor* editor)
{
    return editor ? qobject_cast<ZrNodeMatrixToolView*>(editor->secondaryView()) : nullptr;
}
} // namespace

QWidget* ZrApplicationWindow::createSideView()
{
    return new ZrNodeMatrixToolView(QStringLiteral("SecondaryView"), QBoxLayout::TopToBottom, this);
}

void ZrApplicationWindow::addSideViewPages()
{
    ZrNodeMatrixToolView* toolView = toolViewOf(m_nodeMatrixEditor);
    if (!toolView)
        return;
    toolView->addPage(QString::fromLatin1(PrinterLightsPage), QBoxLayout::TopToBottom);
    toolView->addPage(QString::fromLatin1(ColorDecisionPage), QBoxLayout::TopToBottom);
    // The pages keep these shares whenever the window is resized, a page is shown or the panels
    // are exported anew (an image loaded, a processing activated): a field stays under the pointer.
    // Printer lights and tone map share alike, saturation takes the rest; the colour decision panel
    // takes the whole page.
    if (ZrNodeMatrixToolPage* page = toolView->page(QString::fromLatin1(PrinterLightsPage)))
        page->setShares({6, 1, 6});
    if (ZrNodeMatrixToolPage* page = toolView->page(QString::fromLatin1(ColorDecisionPage)))
        page->setShares({1});
}

void ZrApplicationWindow::layoutSideViewPages()
{
    ZrNodeMatrixToolView* toolView = toolViewOf(m_nodeMatrixEditor);
    if (!toolView)
        return;
    for (const char* title : {PrinterLightsPage, ColorDecisionPage})
    {
        if (ZrNodeMatrixToolPage* page = toolView->page(QString::fromLatin1(title)))
            page->applyShares();
    }
}

void ZrApplicationWindow::mountJobControlOnSideView()
{
    ZrNodeMatrixToolView* toolView = toolViewOf(m_nodeMatrixEditor);
    if (!toolView || !m_jobControl)
        return;
    if (ZrNodeMatrixToolPage* page = toolView->page(QStringLiteral("Input/Output")))
        page->addWidget(m_jobControl, QStringLiteral("jobControl"), false, 0);
}
} // namespace Zr

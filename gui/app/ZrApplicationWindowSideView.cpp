// The side view of the main window: the tool view with its pages, their first layout and the
// job-control monitor's place on it.
#include "gui/app/ZrApplicationWindow.h"

#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"

#include <QSplitter>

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
}

void ZrApplicationWindow::layoutSideViewPages()
{
    ZrNodeMatrixToolView* toolView = toolViewOf(m_nodeMatrixEditor);
    if (!toolView)
        return;
    if (ZrNodeMatrixToolPage* page = toolView->page(QString::fromLatin1(PrinterLightsPage)))
    {
        QSplitter* splitter = page->splitter();
        int total = 0;
        for (int size : splitter->sizes())
            total += size;
        const int outer = 6 * total / 13;
        splitter->setSizes({outer, total - 2 * outer, outer});
    }
    if (ZrNodeMatrixToolPage* page = toolView->page(QString::fromLatin1(ColorDecisionPage)))
    {
        QSplitter* splitter = page->splitter();
        QList<int> sizes;
        for (int i = 0; i < splitter->count(); ++i)
            sizes << (i == 0 ? splitter->height() : 0);
        splitter->setSizes(sizes);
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

#ifndef TESTS_GUI_APP_SUPPORT_PANELPLACES_H
#define TESTS_GUI_APP_SUPPORT_PANELPLACES_H

// Where the fields of the panels on the main window's side view stand in the window, page by page,
// as a colourist sees them: each page entered with a click on its title in the page list.

#include "gui/app/ZrApplicationWindow.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QRect>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <string>

namespace panelplaces
{
// "node.parameter" of every shown field to its rectangle in the window.
using Places = QMap<QString, QRect>;

inline Zr::ZrNodeMatrixToolView* toolView(Zr::ZrApplicationWindow& window)
{
    return qobject_cast<Zr::ZrNodeMatrixToolView*>(window.sideView());
}

// Lets posted layout work run out, as the event loop does before the next click is handled.
inline void settle()
{
    for (int round = 0; round < 5; ++round)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// Clicks the page's title in the page list; false when it has none or the page did not come up.
inline bool enterPage(Zr::ZrApplicationWindow& window, int index)
{
    Zr::ZrNodeMatrixToolView* view = toolView(window);
    QListWidgetItem* item = view ? view->pageList()->item(index) : nullptr;
    if (!item)
        return false;
    QListWidget* list = view->pageList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    settle();
    return view->pageStack()->currentIndex() == index && view->page(index)->isVisible();
}

// The fields of the panels on the page now shown.
inline Places shownPlaces(Zr::ZrApplicationWindow& window)
{
    Places places;
    Zr::ZrNodeMatrixToolView* view = toolView(window);
    Zr::ZrNodeMatrixToolPage* page = view ? qobject_cast<Zr::ZrNodeMatrixToolPage*>(view->pageStack()->currentWidget())
                                          : nullptr;
    if (!page)
        return places;
    for (auto* panel : page->findChildren<Zr::ZrNodeMatrixParameterWidget*>())
    {
        for (Zr::ZrNodeMatrixParameterCommInterface* control : panel->childWidgets())
        {
            auto* field = dynamic_cast<QWidget*>(control);
            if (!field || !field->isVisible())
                continue;
            places.insert(panel->node().nodeName() + QLatin1Char('.') + control->parameterName(),
                          QRect(field->mapTo(&window, QPoint(0, 0)), field->size()));
        }
        places.insert(panel->node().nodeName(), QRect(panel->mapTo(&window, QPoint(0, 0)), panel->size()));
    }
    return places;
}

// The fields of the first pages, each entered in turn; the first page is shown again at the end.
inline Places placesOnPages(Zr::ZrApplicationWindow& window, int pages = 2)
{
    Places places;
    for (int index = pages - 1; index >= 0; --index)
    {
        EXPECT_TRUE(enterPage(window, index)) << "page " << index;
        const Places shown = shownPlaces(window);
        for (auto it = shown.constBegin(); it != shown.constEnd(); ++it)
            places.insert(QString::number(index) + QLatin1Char(':') + it.key(), it.value());
    }
    return places;
}

inline std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The fields that stand elsewhere, or are missing on one side, for a failure message.
inline std::string moved(const Places& before, const Places& after)
{
    std::string out;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
    {
        if (!after.contains(it.key()))
            out += it.key().toStdString() + " gone; ";
        else if (after.value(it.key()) != it.value())
            out += it.key().toStdString() + " " + text(it.value()) + " -> " + text(after.value(it.key())) + "; ";
    }
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
    {
        if (!before.contains(it.key()))
            out += it.key().toStdString() + " new at " + text(it.value()) + "; ";
    }
    return out;
}
} // namespace panelplaces

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEWPAGES_H
#define GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEWPAGES_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace Zr
{
// Page bookkeeping of the tool view, apart from its widgets.
namespace ZrNodeMatrixToolViewPages
{
// Where a transferred panel goes in a view with the given page titles.
struct TransferPlan
{
    // Titles of the pages to add first, in order.
    QStringList newTitles;
    // The page that receives the panel, -1 for none.
    int page = -1;
    // The position on the page.
    int position = 0;
};

// Pages "Page %1" are added until the export position's page exists; a title already in use ends the
// adding, and the panel then goes to the last page.
TransferPlan planTransfer(const QStringList& titles, const QPoint& exportPosition);

// "Page %1" = title and "Layout %1" = the splitter state as lower-case hexadecimal text, per page.
QMap<QString, QString> stateMap(const QStringList& titles, const QList<QByteArray>& layouts);

// One page entry of a stored state.
struct RestoredPage
{
    int index = -1;
    QString title;
    // Empty when the state holds no readable layout for the page.
    QByteArray layout;
};

// The page entries of a stored state: keys containing "Page" and digits, with their layouts.
QList<RestoredPage> parseState(const QMap<QString, QString>& state);

// The total shared out among count parts by the shares (all alike when there are none or they sum to
// nothing; parts beyond the shares get 0): each part its share rounded down, what rounding leaves
// to the part of the smallest share above 0.
QList<int> shareOut(int total, int count, const QList<int>& shares);
} // namespace ZrNodeMatrixToolViewPages
} // namespace Zr

#endif

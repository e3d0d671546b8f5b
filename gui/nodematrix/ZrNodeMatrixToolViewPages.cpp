/*
 * Works out where panels go, turns page state into text and back, and divides a length into whole
 * parts. The functions keep no results between calls, so the caller has to apply what they return.
 * stateMap and parseState must agree on the key names, or saved pages are not found again.
 */
#include "gui/nodematrix/ZrNodeMatrixToolViewPages.h"

#include <QRegularExpression>

#include <algorithm>

namespace Zr
{
namespace ZrNodeMatrixToolViewPages
{
TransferPlan planTransfer(const QStringList& titles, const QPoint& exportPosition)
{
    TransferPlan plan;
    // Negative coordinates count as 0. With titles "A" and "Page 2" and x = 3, the next title
    // would be "Page 2", which is taken, so nothing is added and the panel goes to page 1, the
    // last one.
    const int wanted = std::max(0, exportPosition.x());
    plan.position = std::max(0, exportPosition.y());
    QStringList all = titles;
    while (all.size() <= wanted)
    {
        const QString title = QStringLiteral("Page %1").arg(all.size());
        // A renamed page may hold the title already; adding would fail for ever.
        if (all.contains(title))
            break;
        all.append(title);
        plan.newTitles.append(title);
    }
    if (wanted < all.size())
        plan.page = wanted;
    else
        plan.page = all.size() - 1;
    return plan;
}

QMap<QString, QString> stateMap(const QStringList& titles, const QList<QByteArray>& layouts)
{
    QMap<QString, QString> state;
    for (int i = 0; i < titles.size(); ++i)
    {
        state.insert(QStringLiteral("Page %1").arg(i), titles[i]);
        const QByteArray layout = i < layouts.size() ? layouts[i] : QByteArray();
        state.insert(QStringLiteral("Layout %1").arg(i), QString::fromLatin1(layout.toHex()));
    }
    return state;
}

QList<RestoredPage> parseState(const QMap<QString, QString>& state)
{
    static const QRegularExpression pageKey(QStringLiteral("Page\\s*(\\d+)"));
    QList<RestoredPage> pages;
    for (auto entry = state.constBegin(); entry != state.constEnd(); ++entry)
    {
        // The map is sorted by text, so "Page 10" comes before "Page 2" and callers must go by the
        // index, not the order.
        const QRegularExpressionMatch match = pageKey.match(entry.key());
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const int index = match.captured(1).toInt(&ok, 10);
        if (!ok)
            continue;
        RestoredPage page;
        page.index = index;
        page.title = entry.value();
        page.layout = QByteArray::fromHex(state.value(QStringLiteral("Layout %1").arg(index)).toLatin1());
        pages.append(page);
    }
    return pages;
}
QList<int> shareOut(int total, int count, const QList<int>& shares)
{
    QList<int> parts;
    if (count <= 0)
        return parts;
    total = std::max(0, total);
    long long sum = 0;
    for (int i = 0; i < count && i < shares.size(); ++i)
        sum += std::max(0, shares[i]);
    int smallest = -1;
    int given = 0;
    for (int i = 0; i < count; ++i)
    {
        const int share = sum > 0 ? (i < shares.size() ? std::max(0, shares[i]) : 0) : 1;
        const long long whole = sum > 0 ? sum : count;
        // Sharing 100 by 1, 2 and 4 gives 14, 28 and 57; the missing 1 then goes to the first
        // part, making it 15. The product is taken in long long because it can exceed int.
        const int part = int(static_cast<long long>(total) * share / whole);
        parts << part;
        given += part;
        if (share > 0 && (smallest < 0 || share < (sum > 0 ? shares[smallest] : 1)))
            smallest = i;
    }
    if (smallest >= 0)
        parts[smallest] += total - given;
    return parts;
}
} // namespace ZrNodeMatrixToolViewPages
} // namespace Zr

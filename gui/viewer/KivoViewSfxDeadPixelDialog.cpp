/*
 * Fills a tree with the dead pixels grouped by category and turns the selected row into two
 * effects on the overlay: which pixel is inspected and which pixels are marked. Each pixel row
 * carries its position in the overlay's list, counted from 1, and deadPixelSelected() uses that
 * number to find the pixel again. So update() has to run after the list changes. Add and remove
 * requests from the tree are only passed on as signals.
 */
#include "gui/viewer/KivoViewSfxDeadPixelDialog.h"

#include "gui/viewer/KivoViewSfxDeadPixel.h"
#include "gui/viewer/KivoViewSfxDeadPixelTreeWidget.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace
{
const char* const categories[] = {"All", "Correctable", "Uncorrectable", "Red", "Green", "Blue"};

// Categories 0 to 5 index the names above. From 3 on, category - 3 is the colour number, so 4
// (Green) accepts pixels whose color is 1.
bool inCategory(const KivoDeadPixel& p, int category)
{
    switch (category)
    {
        case 0:
            return true;
        case 1:
            return p.correctable;
        case 2:
            return !p.correctable;
        default:
            return p.color == category - 3;
    }
}
} // namespace

KivoViewSfxDeadPixelDialog::KivoViewSfxDeadPixelDialog(KivoView& view, KivoViewSfxDeadPixel& overlay, QWidget* parent)
    : KivoGroupDialog(parent), m_view(view), m_overlay(overlay), m_category(0)
{
    setTitle("Dead Pixel");
    setMinimumSize(800, 500);
    QVBoxLayout* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tree = new KivoViewSfxDeadPixelTreeWidget(view);
    m_tree->setStyleSheet("background-color: #28282A; color: white; border: none;");
    m_tree->setColumnCount(7);
    m_tree->setFocus(Qt::OtherFocusReason);
    // Number, coordinates and neighbour counts sort by value; the other columns sort as text.
    for (int column : {1, 2, 3, 5, 6})
        m_tree->flagNumerical(column);
    layout->addSpacing(5);
    layout->addWidget(m_tree);
    layout->addSpacing(5);
    setLayout(layout);

    // One click can reach the slot through both signals; the second run then finds the category
    // unchanged and stops before marking again.
    connect(m_tree, &QTreeWidget::clicked, this, &KivoViewSfxDeadPixelDialog::deadPixelSelected);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &KivoViewSfxDeadPixelDialog::deadPixelSelected);
    connect(m_tree, &KivoViewSfxDeadPixelTreeWidget::addDeadPixel, this, &KivoViewSfxDeadPixelDialog::addDeadPixel);
    connect(m_tree, &KivoViewSfxDeadPixelTreeWidget::removeDeadPixel, this,
            &KivoViewSfxDeadPixelDialog::removeDeadPixel);
}

void KivoViewSfxDeadPixelDialog::update()
{
    m_tree->clear();
    // Sorting stays off while rows are added, or the tree would keep reordering itself during the
    // filling.
    m_tree->setSortingEnabled(false);
    m_tree->setHeaderLabels({"Category", "No", "X", "Y", "Color", "Bad Neigh.", "Good Neigh.", "Correctable"});
    QTreeWidgetItem* groups[7];
    const char* const names[] = {"All", "Correctable", "Uncorrectable", "Red", "Green", "Blue", "Extra"};
    for (int i = 0; i < 7; ++i)
        groups[i] = new KivoViewSfxDeadPixelTreeWidgetItem(m_tree, QStringList() << names[i]);

    bool anyUncorrectable = false;
    const std::vector<KivoDeadPixel>& pixels = m_overlay.deadPixelList();
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const KivoDeadPixel& p = pixels[i];
        const char* const colours[] = {"Red", "Green", "Blue"};
        const QStringList texts = {" ",
                                   QString::number(i + 1),
                                   QString::number(p.x),
                                   QString::number(p.y),
                                   p.color >= 0 && p.color <= 2 ? colours[p.color] : "Unknown",
                                   QString::number(p.badNeighbours),
                                   QString::number(p.goodNeighbours),
                                   p.correctable ? "yes" : "no"};
        // A pixel gets one row per group it belongs to: an extra, correctable green one appears in
        // groups 0, 1, 6 and 4. A colour outside 0 to 2 is shown as Unknown and gets no colour
        // group.
        new KivoViewSfxDeadPixelTreeWidgetItem(groups[0], texts);
        new KivoViewSfxDeadPixelTreeWidgetItem(groups[p.correctable ? 1 : 2], texts);
        if (p.extra)
            new KivoViewSfxDeadPixelTreeWidgetItem(groups[6], texts);
        if (p.color >= 0 && p.color <= 2)
            new KivoViewSfxDeadPixelTreeWidgetItem(groups[3 + p.color], texts);
        anyUncorrectable = anyUncorrectable || !p.correctable;
    }
    // Opens the uncorrectable pixels if there are any, otherwise the full list.
    groups[anyUncorrectable ? 2 : 0]->setExpanded(true);
    for (int column = 0; column <= 6; ++column)
        m_tree->setColumnWidth(column, 100);
    m_tree->setSortingEnabled(true);
}

void KivoViewSfxDeadPixelDialog::deadPixelSelected()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.first();
    std::vector<KivoDeadPixel>& pixels = m_overlay.deadPixelList();
    bool isNumber = false;
    const int n = item->text(1).toInt(&isNumber);
    // A group row has no number, so it ends the inspection; the range check also stops a number
    // beyond the current list.
    if (isNumber && n >= 1 && n <= (int)pixels.size())
        m_overlay.inspectPixel(pixels[n - 1], true);
    else
    {
        KivoDeadPixel none;
        m_overlay.inspectPixel(none, false);
    }
    const QString name = item->parent() ? item->parent()->text(0) : item->text(0);
    int category = m_category;
    // Extra is not among these names, so selecting there keeps the current marking.
    for (int i = 0; i < 6; ++i)
        if (name == categories[i])
            category = i;
    if (category == m_category)
        return;
    for (KivoDeadPixel& p : pixels)
        p.marked = inCategory(p, category);
    m_overlay.update();
    m_category = category;
}

void KivoViewSfxDeadPixelDialog::accept()
{
    m_overlay.disable();
}

void KivoViewSfxDeadPixelDialog::reject()
{
    m_overlay.disable();
}

#ifndef GUI_VIEWER_KIVOVIEWSFXDEADPIXELTREEWIDGET_H
#define GUI_VIEWER_KIVOVIEWSFXDEADPIXELTREEWIDGET_H

#include "gui/viewer/KivoDeadPixel.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>
#include <set>

class KivoView;
class KivoViewSfxDeadPixelEntryDialog;

// The dead-pixel tree: pixels grouped by category, with menus to add and remove extra pixels.
class KivoViewSfxDeadPixelTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    KivoViewSfxDeadPixelTreeWidget(KivoView& view, QWidget* parent = nullptr);
    ~KivoViewSfxDeadPixelTreeWidget() override;

    const std::set<int>& numericalColumns() const { return m_numericalColumns; }
    void flagNumerical(int column) { m_numericalColumns.insert(column); }
    KivoViewSfxDeadPixelEntryDialog* entryDialog() const { return m_entryDialog.get(); }

    // The menu for an item, opened at a global position (null when the item has none).
    QMenu* menuFor(QTreeWidgetItem* item);
    void openEntryDialog(const QPoint& globalPosition);
    void removeRow(QTreeWidgetItem* item);

signals:
    void addDeadPixel(KivoDeadPixel pixel);
    void removeDeadPixel(KivoDeadPixel pixel);

public slots:
    void deadPixelAdded();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    KivoView& m_view;
    std::set<int> m_numericalColumns;
    std::unique_ptr<KivoViewSfxDeadPixelEntryDialog> m_entryDialog;
};

// A row of the dead-pixel tree; numerical columns sort by value.
class KivoViewSfxDeadPixelTreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override;
};

#endif

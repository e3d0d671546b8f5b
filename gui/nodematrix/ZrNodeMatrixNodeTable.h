#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNODETABLE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNODETABLE_H

#include <QHeaderView>
#include <QTableWidget>
#include <QWidget>

class QHBoxLayout;
class QMenu;

namespace Zr
{
class ZrNode;

// One cell of the node table: holds at most one panel.
class ZrNodeMatrixNodeTableCellProxy : public QWidget
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixNodeTableCellProxy(QWidget* parent = nullptr);

    // The panel it holds, or null.
    QWidget* widget() const;
    // Adds a non-null widget only while the proxy is empty.
    void setWidget(QWidget* widget);
    void removeWidget(QWidget* widget);

private:
    QHBoxLayout* m_layout;
};

// The header of both directions of the node table; its context menu saves the table layout.
class ZrNodeMatrixSecondaryHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixSecondaryHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void saveTableLayout();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The table of cells of the secondary view; every cell holds a cell proxy as its cell widget.
class ZrNodeMatrixNodeTable : public QTableWidget
{
    Q_OBJECT

public:
    ZrNodeMatrixNodeTable(int rows, int columns, QWidget* parent = nullptr);

    ZrNodeMatrixNodeTableCellProxy* proxy(int row, int column) const;

    // The entries of the menus a Control-click would open over the cell; empty when none opens.
    QStringList editingMenuEntries(int row, int column) const;
    QStringList nodeMenuEntries(int row, int column) const;

signals:
    void shiftRight(int row, int column);
    void shiftLeft(int row, int column);
    void shiftUp(int row, int column);
    void shiftDown(int row, int column);
    void rowSpanPlus(int row, int column);
    void rowSpanMinus(int row, int column);
    void colSpanPlus(int row, int column);
    void colSpanMinus(int row, int column);
    void manageRenderPorts(ZrNode* node);
    // The menu that is about to run, for callers that watch it.
    void contextMenuAboutToRun(QMenu* menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void execEditingMenu(int row, int column, const QPoint& globalPos);
    void execNodeMenu(int row, int column, const QPoint& globalPos);
    ZrNode* nodeAt(int row, int column) const;
};
} // namespace Zr

#endif

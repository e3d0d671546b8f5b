#ifndef GUI_NODEMATRIX_ZRNODESELECTIONDIALOG_H
#define GUI_NODEMATRIX_ZRNODESELECTIONDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QPair>
#include <QString>

class NodeCategory;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Zr
{
// Picks node types from the category tree to add nodes.
class ZrNodeSelectionDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrNodeSelectionDialog(const NodeCategory& categories, const QString& objectName, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrNodeSelectionDialog() override;

    // (node type, fresh node name) per selected leaf entry, in selection order; names are made on
    // each call.
    QList<QPair<QString, QString>> selectedTypes() const;
    // The first selected entry's type when it is a leaf, else empty.
    QString selectedType() const;

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* filterEdit() const { return m_filter; }
    QPushButton* clearButton() const { return m_clearButton; }

public slots:
    void filterChanged(const QString& text);
    void doubleclicked(QTreeWidgetItem* item, int column);
    void accept() override;

private:
    void fill(const NodeCategory& category, QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& items);

    QTreeWidget* m_tree;
    QLineEdit* m_filter;
    QPushButton* m_clearButton;
};
} // namespace Zr

#endif

/*
 * Turns a list of favourites into an editable table and reads the table back into a list. The
 * table itself is the working state: the name is the text of column 0, the processing key sits in
 * the user data of column 1 and the action in the combo box of column 2. Clicks arrive in
 * manage(), which adds or deletes rows or opens the processing picker. Nothing is written back to
 * the list passed in, so the caller has to ask favorites() for the result after the dialog is
 * accepted.
 */
#include "gui/engine/ZrManageProcessingFavoritesDialog.h"

#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrProcessingDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Zr
{
namespace
{
// The constructor reads and the destructor writes under this group and key, so both must go on
// using the same pair.
const char* const GeometryGroup = "ZrManageProcessingFavoritesDialog";
const char* const GeometryKey = "window geometry";

// With the enabled flag alone the cell can't be edited or selected, yet a click on it still emits
// cellClicked, which manage() depends on.
QTableWidgetItem* fixedItem(const QString& text)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}
} // namespace

ZrManageProcessingFavoritesDialog::ZrManageProcessingFavoritesDialog(
    const QList<ZrProcessingFavoritesPanel::Favorite>& favorites, ZrJobEditor* jobEditor, const QString& title,
    QWidget* parent)
    : KivoGroupDialog(parent), m_jobEditor(jobEditor), m_table(nullptr)
{
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(true);
    setResizeEnable(true);
    setModal(true);
    setTitle(title);

    QVBoxLayout* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setSortingEnabled(false);
    m_table->setShowGrid(false);
    m_table->setColumnCount(4);
    // One row more than there are favourites; the last one is the entry row, and manage()
    // recognises it by that position.
    m_table->setRowCount(favorites.size() + 1);
    m_table->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Name")));
    m_table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Processing")));
    m_table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Action")));
    m_table->setHorizontalHeaderItem(3, new QTableWidgetItem(QString()));

    for (int row = 0; row < favorites.size(); ++row)
    {
        const ZrProcessingFavoritesPanel::Favorite& favorite = favorites.at(row);
        m_table->setItem(row, 0, new QTableWidgetItem(favorite.name));
        QString name;
        // If the library doesn't hold exactly one row with this key, column 1 stays without an
        // item. favorites() then leaves the row out, and manage() creates the item once a
        // processing is picked.
        if (processingName(favorite.pkey, name))
        {
            QTableWidgetItem* processing = fixedItem(name);
            // The key travels with the cell, because favorites() reads this value and not the
            // displayed name.
            processing->setData(Qt::UserRole, favorite.pkey);
            m_table->setItem(row, 1, processing);
        }
        QComboBox* box = actionBox();
        // An action outside 0 to 2 gives findData() -1 and so an empty selection, which
        // favorites() reads back as 0.
        box->setCurrentIndex(box->findData(favorite.action, Qt::UserRole, Qt::MatchExactly));
        m_table->setCellWidget(row, 2, box);
        m_table->setItem(row, 3, fixedItem(tr("<Delete>")));
    }
    fillEntryRow(favorites.size(), tr("<Add>"), false);

    for (int column = 0; column < 4; ++column)
        m_table->resizeColumnToContents(column);
    connect(m_table, &QTableWidget::cellClicked, this, &ZrManageProcessingFavoritesDialog::manage);
    layout->addWidget(m_table);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* done = new QPushButton(tr(" &Done "), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &ZrManageProcessingFavoritesDialog::accept);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    setLayout(layout);

    // On the first run the stored value is an empty byte array, which restoreGeometry() rejects
    // without changing the window.
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    restoreGeometry(settings.value(QString::fromLatin1(GeometryKey)).toByteArray());
    settings.endGroup();
}

// The geometry is saved here and not in accept(), so it is kept however the dialog was closed.
ZrManageProcessingFavoritesDialog::~ZrManageProcessingFavoritesDialog()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    settings.setValue(QString::fromLatin1(GeometryKey), saveGeometry());
    settings.endGroup();
}

// The processing cell gets no user data, so its key reads as 0 and favorites() ignores the row
// until a processing has been picked. Items already in the row are replaced.
void ZrManageProcessingFavoritesDialog::fillEntryRow(int row, const QString& lastCell, bool lastCellEditable)
{
    m_table->setItem(row, 0, new QTableWidgetItem(tr("Enter name...")));
    m_table->setItem(row, 1, fixedItem(tr("Select processing...")));
    QComboBox* box = actionBox();
    box->setCurrentIndex(box->findData(0, Qt::UserRole, Qt::MatchExactly));
    m_table->setCellWidget(row, 2, box);
    m_table->setItem(row, 3, lastCellEditable ? new QTableWidgetItem(lastCell) : fixedItem(lastCell));
}

bool ZrManageProcessingFavoritesDialog::processingName(int pkey, QString& name) const
{
    // The job editor is held by a QPointer and may be gone by now; that counts as "name not
    // found".
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!model)
        return false;
    const QList<QModelIndex> found =
        model->matchingIndexes(QModelIndex(), QVariant(pkey), ZrProcessingDataModel::IdColumn);
    if (found.size() != 1)
        return false;
    const QModelIndex row = found.first();
    // The match lies in the id column, so the name is fetched from the same row under the same
    // parent. Leaving out the parent would address a top-level row instead of a nested one.
    name = model->index(row.row(), ZrProcessingDataModel::NameColumn, row.parent()).data(Qt::DisplayRole).toString();
    return true;
}

QComboBox* ZrManageProcessingFavoritesDialog::actionBox()
{
    // Created without a parent; setCellWidget() hands it to the table, which deletes it along with
    // its row.
    QComboBox* box = new QComboBox;
    box->setProperty("kivouistyle", QStringLiteral("1"));
    QListView* list = new QListView(box);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    box->setView(list);
    // The numbers are the values stored as a favourite's action, so changing them would alter the
    // meaning of existing favourites.
    box->addItem(tr("None"), 0);
    box->addItem(tr("Start Live View"), 1);
    box->addItem(tr("Start Playback"), 2);
    return box;
}

// Decides by position and not by cell text: column 3 adds or deletes, column 1 picks a processing,
// and other columns are left to the table's own editing.
void ZrManageProcessingFavoritesDialog::manage(int row, int column)
{
    qDebug() << "ZrManageProcessingFavoritesDialog::manage" << row << column;
    const int last = m_table->rowCount() - 1;
    if (column == 3)
    {
        if (row == last)
        {
            // The new row goes in before the entry row. With three favourites the entry row is 3;
            // after a click there the fresh row is 3 and the entry row moves to 4, still last.
            m_table->insertRow(row);
            fillEntryRow(row, tr("<Delete>"), true);
        }
        else
        {
            m_table->removeRow(row);
        }
        return;
    }
    if (column != 1 || !m_jobEditor)
        return;
    QTableWidgetItem* cell = m_table->item(row, 1);
    // Key 0 stands for "nothing chosen yet", both for a missing cell and for one that still shows
    // the prompt.
    const int current = cell ? cell->data(Qt::UserRole).toInt() : 0;
    int picked = 0;
    {
        ZrProcessingDialog dialog(m_jobEditor, current, true, QStringLiteral("ZrProcessingDialog"), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        picked = dialog.getSelectedPkey();
    }
    QString name;
    // A picked key without a unique name in the library leaves the row as it was.
    if (!processingName(picked, name))
        return;
    // A row whose processing had vanished from the library gets its cell back.
    if (!cell)
    {
        cell = fixedItem(name);
        m_table->setItem(row, 1, cell);
    }
    // Text and key change together, otherwise the table would show one processing and return
    // another.
    cell->setText(name);
    cell->setData(Qt::UserRole, picked);
}

// Builds the list in row order and skips rows without a key. The entry row is read as well, so it
// counts as a favourite once a processing was picked in it, even if "<Add>" was not clicked.
// Duplicate rows are not merged.
QList<ZrProcessingFavoritesPanel::Favorite> ZrManageProcessingFavoritesDialog::favorites() const
{
    QList<ZrProcessingFavoritesPanel::Favorite> result;
    for (int row = 0; row < m_table->rowCount(); ++row)
    {
        const QTableWidgetItem* name = m_table->item(row, 0);
        const QTableWidgetItem* processing = m_table->item(row, 1);
        if (!name || !processing || processing->data(Qt::UserRole).toInt() == 0)
            continue;
        ZrProcessingFavoritesPanel::Favorite favorite;
        favorite.name = name->text();
        favorite.pkey = processing->data(Qt::UserRole).toInt();
        const QComboBox* box = qobject_cast<const QComboBox*>(m_table->cellWidget(row, 2));
        favorite.action = box && box->currentIndex() >= 0 ? box->currentData(Qt::UserRole).toInt() : 0;
        result.append(favorite);
    }
    return result;
}
} // namespace Zr

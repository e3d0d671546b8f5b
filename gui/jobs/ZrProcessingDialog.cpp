#include "gui/jobs/ZrProcessingDialog.h"

#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingSortProxyModel.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace Zr
{
namespace
{
const char* const FilterToolTip =
    "<html><p>Enter a processing name or part of a processing name.<br>When a single processing matches the filter, "
    "hit return key to select it</p><table><tr><td><b>?</b></td><td>Matches any single character</td></tr><tr><td>"
    "<b>*</b></td><td>Matches zero or more of any characters.</td></tr><tr><td><b>[...]</b></td><td>Sets of "
    "characters can be represented in square brackets</td></tr></table></html>";
} // namespace

ZrProcessingDialog::ZrProcessingDialog(ZrJobEditor* jobEditor, int preselectedPkey, bool pickOnly, const QString& name,
                                       QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), editor(jobEditor), view(nullptr), proxy(nullptr),
      filter(nullptr), copySource(0)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(name);
    setTitle(tr("Available Processings"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    proxy = new ZrProcessingDataModel::SortProxyModel(this);
    proxy->setSourceModel(library());
    proxy->setDynamicSortFilter(true);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterKeyColumn(0);

    grid->addWidget(new QLabel(QStringLiteral("Filter")), 0, 0);
    filter = new QLineEdit;
    filter->setToolTip(QString::fromLatin1(FilterToolTip));
    connect(filter, &QLineEdit::textChanged, this, &ZrProcessingDialog::filterChanged);
    grid->addWidget(filter, 0, 1);
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    clear->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    connect(clear, &QPushButton::pressed, filter, &QLineEdit::clear);
    grid->addWidget(clear, 0, 2);

    view = new QTreeView;
    view->setModel(proxy);
    view->setAllColumnsShowFocus(true);
    view->setAutoExpandDelay(400);
    for (int column : {1, 6, 4, 3, 2})
        view->hideColumn(column);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setSectionsMovable(false);
    view->setSortingEnabled(true);
    view->setRootIsDecorated(true);
    if (pickOnly)
    {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setDragDropMode(QAbstractItemView::NoDragDrop);
        view->setAcceptDrops(false);
        view->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    else
    {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setAcceptDrops(true);
        view->setDropIndicatorShown(true);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    view->setEditTriggers(QAbstractItemView::SelectedClicked);
    grid->addWidget(view, 1, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    setLayout(grid);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal);
    buttons->addButton(tr("Accept"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    dialogLayout()->addItem(new QSpacerItem(0, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    dialogLayout()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZrProcessingDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZrProcessingDialog::accept);

    struct ActionEntry
    {
        const char* text;
        const char* icon;
        QKeySequence keys;
        void (ZrProcessingDialog::*slot)();
        bool separatorAfter;
    };
    const ActionEntry entries[] = {
        {"New Processing ...", ":icoTreeAdd", QKeySequence(QKeySequence::New), &ZrProcessingDialog::slotAddProcessing,
         false},
        {"New Directoy ...", ":icoTreeInsert", QKeySequence(), &ZrProcessingDialog::slotAddDirectory, false},
        {"Import ...", nullptr, QKeySequence(), &ZrProcessingDialog::slotImportProcessing, true},
        {"Rename", nullptr, QKeySequence(Qt::Key_F2), &ZrProcessingDialog::slotRenameProcessing, false},
        {"Edit Comment", nullptr, QKeySequence(), &ZrProcessingDialog::slotEditComment, false},
        {"Save", ":icoProcessingSave", QKeySequence(QKeySequence::Save), &ZrProcessingDialog::slotSaveProcessing,
         false},
        {"Export ...", nullptr, QKeySequence(), &ZrProcessingDialog::slotExportProcessing, true},
        {"Copy", nullptr, QKeySequence(QKeySequence::Copy), &ZrProcessingDialog::slotCopyProcessing, false},
        {"Paste", nullptr, QKeySequence(QKeySequence::Paste), &ZrProcessingDialog::slotPasteProcessing, true},
        {"Delete ...", ":icoProcessingTrash", QKeySequence(QKeySequence::Delete),
         &ZrProcessingDialog::slotDeleteProcessing, false},
    };
    for (const ActionEntry& entry : entries)
    {
        auto* action = new QAction(tr(entry.text), this);
        if (entry.icon)
            action->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        if (!entry.keys.isEmpty())
            action->setShortcut(entry.keys);
        connect(action, &QAction::triggered, this, entry.slot);
        view->addAction(action);
        if (entry.separatorAfter)
        {
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            view->addAction(separator);
        }
    }

    if (preselectedPkey != 0 && library())
    {
        const QList<QModelIndex> found =
            library()->matchingIndexes(QModelIndex(), QVariant(preselectedPkey), ZrProcessingDataModel::IdColumn);
        if (found.size() == 1)
        {
            const QModelIndex shown = proxy->mapFromSource(found.first().sibling(found.first().row(), 0));
            expand(shown);
            view->setCurrentIndex(shown);
            view->selectionModel()->select(shown, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    connect(view, &QTreeView::doubleClicked, this, &ZrProcessingDialog::doubleClicked);

    show();
    QSettings settings;
    settings.beginGroup(objectName());
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    settings.endGroup();
    filter->setFocus();
}

ZrProcessingDialog::~ZrProcessingDialog()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.endGroup();
}

ZrProcessingDataModel* ZrProcessingDialog::library() const
{
    return editor ? editor->processingModel() : nullptr;
}

void ZrProcessingDialog::accept()
{
    KivoGroupDialog::accept();
}

void ZrProcessingDialog::expand(const QModelIndex& index)
{
    view->expand(index);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        view->expand(up);
}

QModelIndexList ZrProcessingDialog::selectedSourceIndexes() const
{
    return proxy->mapSelectionToSource(view->selectionModel()->selection()).indexes();
}

QModelIndex ZrProcessingDialog::firstSelected() const
{
    const QModelIndexList selected = selectedSourceIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void ZrProcessingDialog::filterChanged(const QString& text)
{
    proxy->setFilterWildcard(text);
    const QList<QModelIndex> matches = proxy->filteredIndices();
    for (const QModelIndex& match : matches)
        expand(proxy->mapFromSource(match));
    if (matches.size() == 1)
        view->setCurrentIndex(proxy->mapFromSource(matches.first()));
}

void ZrProcessingDialog::doubleClicked(const QModelIndex& index)
{
    const QModelIndex first = firstSelected();
    if (index.isValid() && first.isValid() && library() && library()->childCount(first) == 0)
        accept();
}

int ZrProcessingDialog::getSelectedPkey() const
{
    const QModelIndex first = firstSelected();
    if (!first.isValid() || !library() || library()->isDirectory(first) || library()->childCount(first) > 0)
        return 0;
    return first.sibling(first.row(), ZrProcessingDataModel::IdColumn).data(Qt::UserRole).toInt();
}

void ZrProcessingDialog::slotAddProcessing()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Add Processing"), QStringLiteral("Enter name of new processing"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty() || !library())
        return;
    if (name.contains(QLatin1Char('/')))
    {
        KivoMessageBox::warning(this, QStringLiteral("Add Processing"),
                                QStringLiteral("Name contains invalid character '/'"), QString());
        return;
    }
    const QModelIndex first = firstSelected();
    library()->addProcessing(first, name);
    expand(proxy->mapFromSource(first.sibling(first.row(), 0)));
}

void ZrProcessingDialog::slotAddDirectory()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Add Directory"), QStringLiteral("Enter name of new directory"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty() || !library())
        return;
    const QModelIndex first = firstSelected();
    library()->addDirectory(first, name);
    expand(proxy->mapFromSource(first.sibling(first.row(), 0)));
}

void ZrProcessingDialog::slotImportProcessing()
{
    if (!library())
        return;
    QFileDialog dialog(this, QStringLiteral("Import Processings"), QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(QStringList() << QStringLiteral("XML (*.xml)") << QStringLiteral("All Files (*.*)"));
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QModelIndex first = firstSelected();
    const QPersistentModelIndex kept(first);
    for (const QString& file : dialog.selectedFiles())
        library()->importFromXml(first, file);
    expand(proxy->mapFromSource(QModelIndex(kept).sibling(kept.row(), 0)));
}

void ZrProcessingDialog::editColumn(int column)
{
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    view->edit(selected.first().sibling(selected.first().row(), column));
}

void ZrProcessingDialog::slotRenameProcessing()
{
    editColumn(ZrProcessingDataModel::NameColumn);
}

void ZrProcessingDialog::slotEditComment()
{
    editColumn(ZrProcessingDataModel::CommentColumn);
}

void ZrProcessingDialog::slotSaveProcessing()
{
    const int pkey = getSelectedPkey();
    if (pkey != 0 && library())
        library()->saveProcessing(pkey);
}

void ZrProcessingDialog::slotExportProcessing()
{
    const QModelIndexList selected = selectedSourceIndexes();
    if (selected.isEmpty() || !library())
        return;
    QFileDialog dialog(this, QStringLiteral("Export Processings"), QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QStringList() << QStringLiteral("XML (*.xml)") << QStringLiteral("All Files (*.*)"));
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    if (!file.isEmpty())
        library()->exportToXml(selected, file);
}

void ZrProcessingDialog::slotCopyProcessing()
{
    const QModelIndex first = firstSelected();
    copySource =
        first.isValid() ? first.sibling(first.row(), ZrProcessingDataModel::IdColumn).data(Qt::UserRole).toInt() : 0;
}

void ZrProcessingDialog::slotPasteProcessing()
{
    if (copySource == 0 || !library())
        return;
    const QList<QModelIndex> found =
        library()->matchingIndexes(QModelIndex(), QVariant(copySource), ZrProcessingDataModel::IdColumn);
    copySource = 0;
    // A processing deleted or reloaded away since the copy is simply gone.
    if (found.size() != 1)
        return;
    library()->copyProcessing(found.first().sibling(found.first().row(), 0), firstSelected());
}

void ZrProcessingDialog::slotDeleteProcessing()
{
    if (!library())
        return;
    const QList<int> removed = library()->removeProcessings(selectedSourceIndexes(), false);
    ZrJobEditorDataModel* jobs = editor ? editor->model() : nullptr;
    if (!jobs)
        return;
    // The table already points those jobs at the default processing: the loaded rows are read again.
    for (int pkey : removed)
    {
        for (const QModelIndex& cell : jobs->matchingIndexes(QModelIndex(), QVariant(pkey), 11))
            jobs->refreshSingleRow(cell.sibling(cell.row(), 0));
    }
}
} // namespace Zr

/*
 * Shows exported panels on titled pages, with a row of titles above a stack of pages; a title's
 * row number is also its page's index in the stack. Adding or removing a page therefore changes
 * both at the same position, and lookups by title go through the row. A transferred panel is
 * placed by a plan made from the current titles and its export index, and is found again later by
 * its node name. Splitter moves and accepted title edits emit titles and layouts as text, which
 * restoreState applies to pages that already exist.
 */
#include "gui/nodematrix/ZrNodeMatrixToolView.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewMenuEditDialog.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewPages.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Zr
{
ZrNodeMatrixToolViewMenu::ZrNodeMatrixToolViewMenu(QWidget* parent) : QListWidget(parent) {}

// Runs the menu modally and asks for the editor only when its entry was picked; a dismissed menu
// returns null, which never equals the action. Accepting the event keeps it from going on to the
// parent widget.
void ZrNodeMatrixToolViewMenu::contextMenuEvent(QContextMenuEvent* event)
{
    ZrNodeMatrixPopupMenu menu;
    QAction* settings = menu.addAction(QStringLiteral("Settings ..."));
    if (menu.exec(QCursor::pos()) == settings)
        emit editUserSettings();
    event->accept();
}

ZrNodeMatrixToolView::ZrNodeMatrixToolView(const QString& objectName, QBoxLayout::Direction direction, QWidget* parent)
    : QWidget(parent), m_pageList(nullptr), m_pageStack(nullptr), m_direction(direction), m_locked(false),
      m_groupBoxMode(false)
{
    m_pageList = new ZrNodeMatrixToolViewMenu(this);
    m_pageStack = new QStackedWidget(this);
    setObjectName(objectName);

    m_pageList->setViewMode(QListView::IconMode);
    m_pageList->setFlow(QListView::LeftToRight);
    // Icon mode lets items be dragged by default; static movement keeps the titles in place.
    m_pageList->setMovement(QListView::Static);
    m_pageList->setResizeMode(QListView::Adjust);
    m_pageList->setWrapping(true);
    m_pageList->setMaximumHeight(40);
    m_pageList->setSpacing(10);
    m_pageList->setStyleSheet(
        QStringLiteral("QListView { margin-top: 3 px; max-height: 28 px; border-radius: 3px; border: none; "
                       "background: #43414b; color: rgb(150, 150, 160);} QListView::item:selected:active { "
                       "border: none; color #43414b; }QListView::item:!active { border: none;  color: rgb(150, "
                       "150, 160);}"));
    m_pageList->setMouseTracking(true);

    QVBoxLayout* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_pageList, 0);
    box->addWidget(m_pageStack, 1);

    connect(m_pageList, &QListWidget::itemClicked, this, &ZrNodeMatrixToolView::slotEnterToolPage);
    connect(m_pageList, &ZrNodeMatrixToolViewMenu::editUserSettings, this, &ZrNodeMatrixToolView::slotEditUserSettings);
}

ZrNodeMatrixToolView::~ZrNodeMatrixToolView()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixToolView instance " << objectName();
}

// Renaming does not check for duplicates, so two rows can carry one title. Such a title counts as
// not found, because the row would not say which page is meant.
QListWidgetItem* ZrNodeMatrixToolView::uniqueItem(const QString& title) const
{
    const QList<QListWidgetItem*> found = m_pageList->findItems(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? found.first() : nullptr;
}

int ZrNodeMatrixToolView::pageCount() const
{
    return m_pageStack->count();
}

void ZrNodeMatrixToolView::addPage(const QString& title, QBoxLayout::Direction direction)
{
    // Titles are compared with case, so "grade" may stand beside "Grade". Returning here leaves
    // both list and stack untouched, which keeps rows and indexes paired.
    if (title.isEmpty() || !m_pageList->findItems(title, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    QListWidgetItem* item = new QListWidgetItem(title);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_pageList->addItem(item);
    ZrNodeMatrixToolPage* newPage = new ZrNodeMatrixToolPage(title, direction, this);
    m_pageStack->addWidget(newPage);
    connect(newPage, &ZrNodeMatrixToolPage::splitterMoved, this, &ZrNodeMatrixToolView::slotPageSplitterMoved);
}

ZrNodeMatrixToolPage* ZrNodeMatrixToolView::removePage(const QString& title, QWidget* newParent)
{
    QListWidgetItem* item = uniqueItem(title);
    if (!item)
        return nullptr;
    // The row is read while the item still exists, as it is the link to the page. The stack has
    // not changed yet, so the same number still finds the page after the item is gone.
    const int row = m_pageList->row(item);
    delete m_pageList->takeItem(row);
    ZrNodeMatrixToolPage* removed = page(row);
    if (removed)
    {
        // The stack lets go of the page without deleting it; with a null newParent the page has no
        // parent and the caller must delete it.
        m_pageStack->removeWidget(removed);
        removed->setParent(newParent);
    }
    return removed;
}

ZrNodeMatrixToolPage* ZrNodeMatrixToolView::page(int index) const
{
    return qobject_cast<ZrNodeMatrixToolPage*>(m_pageStack->widget(index));
}

ZrNodeMatrixToolPage* ZrNodeMatrixToolView::page(const QString& title) const
{
    QListWidgetItem* item = uniqueItem(title);
    return item ? page(m_pageList->row(item)) : nullptr;
}

void ZrNodeMatrixToolView::slotEnterToolPage(QListWidgetItem* item)
{
    if (!item)
        return;
    m_pageList->setCurrentItem(item);
    m_pageStack->setCurrentIndex(m_pageList->row(item));
}

void ZrNodeMatrixToolView::lockEditing(bool lock)
{
    for (int p = 0; p < m_pageStack->count(); ++p)
    {
        ZrNodeMatrixToolPage* each = page(p);
        if (!each)
            continue;
        QSplitter* splitter = each->splitter();
        // A QSplitter has one handle per part, counting the hidden handle 0, so this reaches them
        // all.
        for (int i = 0; i < splitter->count(); ++i)
            splitter->handle(i)->setEnabled(!lock);
    }
    m_locked = lock;
}

bool ZrNodeMatrixToolView::isLocked()
{
    return m_locked;
}

void ZrNodeMatrixToolView::restoreSpans(const QList<Zr::SpansQuadrupel>&) {}

void ZrNodeMatrixToolView::transfer(ZrNodeMatrixParameterWidget* panel)
{
    if (!panel)
        return;
    QStringList titles;
    for (int i = 0; i < m_pageList->count(); ++i)
        titles << m_pageList->item(i)->text();
    // With the single title "A" and export index (2, 1), the plan adds "Page 1" and "Page 2" and
    // names page 2, position 1. The new pages must be added in order before the lookup, because
    // the page number is an index into the enlarged stack.
    const ZrNodeMatrixToolViewPages::TransferPlan plan =
        ZrNodeMatrixToolViewPages::planTransfer(titles, panel->node().exportIndex);
    for (const QString& title : plan.newTitles)
        addPage(title, QBoxLayout::TopToBottom);
    ZrNodeMatrixToolPage* target = page(plan.page);
    if (!target)
        return;
    target->addWidget(panel, panel->node().nodeName(), m_groupBoxMode, plan.position);
    panel->showHandles(false);
    // The page may have made a new handle; a locked view keeps every handle disabled.
    if (m_locked)
        lockEditing(true);
}

void ZrNodeMatrixToolView::reclaim(ZrNodeMatrixParameterWidget* panel)
{
    if (!panel)
        return;
    // The panel was added under its node name in transfer, so the name must still be the same now.
    // The search ends at the first page that has it; when none does, the panel is left as it is.
    const QString name = panel->node().nodeName();
    for (int i = 0; i < m_pageStack->count(); ++i)
    {
        ZrNodeMatrixToolPage* each = page(i);
        if (each && each->hasWidget(name))
        {
            each->removeWidget(name, nullptr);
            panel->showHandles(true);
            return;
        }
    }
}

QMap<QString, QString> ZrNodeMatrixToolView::state() const
{
    QStringList titles;
    QList<QByteArray> layouts;
    for (int i = 0; i < m_pageStack->count(); ++i)
    {
        ZrNodeMatrixToolPage* each = page(i);
        // A stack entry that is no tool page still adds an empty title and layout, so later
        // entries keep their own index.
        titles << (each ? each->name() : QString());
        layouts << (each ? each->splitter()->saveState() : QByteArray());
    }
    return ZrNodeMatrixToolViewPages::stateMap(titles, layouts);
}

void ZrNodeMatrixToolView::slotPageSplitterMoved(int, int)
{
    emit saveState(state());
}

void ZrNodeMatrixToolView::slotEditUserSettings()
{
    QMap<int, QString> titles;
    for (int i = 0; i < m_pageList->count(); ++i)
        titles.insert(i, m_pageList->item(i)->text());
    ZrNodeMatrixToolViewMenuEditDialog dialog(titles, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QMap<QString, QString> changed;
    // The result keys are list rows, since the titles were numbered from 0 without gaps. The list
    // text and the page's name change together, and the keys sent are the ones state() uses.
    const QMap<int, QString> result = dialog.result();
    for (auto entry = result.constBegin(); entry != result.constEnd(); ++entry)
    {
        const int i = entry.key();
        if (QListWidgetItem* item = m_pageList->item(i))
            item->setText(entry.value());
        ZrNodeMatrixToolPage* each = page(i);
        if (each)
            each->rename(entry.value());
        changed.insert(QStringLiteral("Page %1").arg(i), entry.value());
        changed.insert(QStringLiteral("Layout %1").arg(i),
                       QString::fromLatin1(each ? each->splitter()->saveState().toHex() : QByteArray()));
    }
    emit saveState(changed);
}

void ZrNodeMatrixToolView::restoreState(const QMap<QString, QString>& state)
{
    for (const ZrNodeMatrixToolViewPages::RestoredPage& entry : ZrNodeMatrixToolViewPages::parseState(state))
    {
        // No page is created here: an index the view does not have finds neither item nor page,
        // and its entry is passed over.
        if (QListWidgetItem* item = m_pageList->item(entry.index))
            item->setText(entry.title);
        ZrNodeMatrixToolPage* each = page(entry.index);
        if (!each)
            continue;
        each->rename(entry.title);
        // A state of another Qt version may not restore; the splitter then stays as it is.
        // The restored sizes are the colourist's choice: the page keeps their shares.
        if (!entry.layout.isEmpty() && each->splitter()->restoreState(entry.layout))
            each->keepSizes();
    }
}
} // namespace Zr

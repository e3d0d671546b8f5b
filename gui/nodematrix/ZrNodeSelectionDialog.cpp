/*
 * Shows the node categories as a tree with a wildcard filter and hands back the node types the
 * user selects. The constructor fills and sorts the tree, then restores the dialog size and the
 * last chosen entry from QSettings; accept() writes both back under the same object name. Each
 * change of the filter text walks the whole tree, hides types that do not match and selects a
 * single match. After acceptance the caller reads selectedTypes() or selectedType(), which both
 * count an entry without children as a type.
 */
#include "gui/nodematrix/ZrNodeSelectionDialog.h"

#include "gui/nodematrix/NodeCategory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QSettings>
#include <QSpacerItem>
#include <QStack>
#include <QTreeWidget>
#include <QUuid>

namespace Zr
{
namespace
{
QString trNodeSelection(const char* text)
{
    return QCoreApplication::translate("ZrNodeSelectionDialog", text);
}

const char* const FilterToolTip =
    "<html><p>Enter a node name or part of a node name.<br>Whan a single node matches the filter, hit return key "
    "to insert it</p><table><tr><td><b>?</b></td><td>Matches any single character</td></tr><tr><td><b>*</b></td>"
    "<td>Matches zero or more of any characters.</td></tr><tr><td><b>[...]</b></td><td>Sets of characters can be "
    "represented in square brackets</td></tr></table></html>";

// Items carry no mark of their kind, so the child count alone tells a type from a category. A null
// item is not a leaf.
bool isLeaf(const QTreeWidgetItem* item)
{
    return item && item->childCount() == 0;
}
} // namespace

ZrNodeSelectionDialog::ZrNodeSelectionDialog(const NodeCategory& categories, const QString& objectName, QWidget* parent,
                                             Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_tree(nullptr), m_filter(nullptr),
      m_clearButton(nullptr)
{
    setWindowModality(Qt::ApplicationModal);
    // The object name is also the QSettings group, so a caller has to pass the same name each time
    // for the size and entry to be found again.
    setObjectName(objectName);
    setTitle(trNodeSelection("Available Node Types"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);

    QGridLayout* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Filter"), this), 0, 0);
    m_filter = new QLineEdit(this);
    m_filter->setToolTip(QString::fromLatin1(FilterToolTip));
    connect(m_filter, &QLineEdit::textChanged, this, &ZrNodeSelectionDialog::filterChanged);
    grid->addWidget(m_filter, 0, 1);
    m_clearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_clearButton->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    // Clearing the field emits textChanged, so filterChanged() runs with an empty text and resets
    // the tree as well.
    connect(m_clearButton, &QPushButton::pressed, m_filter, &QLineEdit::clear);
    grid->addWidget(m_clearButton, 0, 2);

    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setHeaderLabel(QStringLiteral("Nodes"));
    grid->addWidget(m_tree, 1, 0, 1, 3);

    QList<QTreeWidgetItem*> items;
    fill(categories, nullptr, items);
    for (QTreeWidgetItem* item : items)
    {
        // The list holds the items of all levels. Those with a parent are already in the tree
        // through it, so only the parentless ones are added, and the tree takes ownership of them.
        if (!item->parent())
            m_tree->addTopLevelItem(item);
    }
    // Sorts every level by its text, so the order in which fill() creates the items does not show.
    m_tree->sortItems(0, Qt::AscendingOrder);

    grid->setSizeConstraint(QLayout::SetMinimumSize);
    QDialogButtonBox* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* acceptButton = new QPushButton(trNodeSelection("Accept"), this);
    acceptButton->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    QPushButton* cancelButton = new QPushButton(trNodeSelection("Cancel"), this);
    cancelButton->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    buttons->addButton(acceptButton, QDialogButtonBox::AcceptRole);
    grid->addItem(new QSpacerItem(0, 5, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0, 1, 3);
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZrNodeSelectionDialog::accept);
    setLayout(grid);

    QSettings settings;
    settings.beginGroup(objectName);
    // Without a saved size, as on first use, the dialog starts at 200 by 200.
    resize(settings.value(QStringLiteral("size"), QSize(200, 200)).toSize());
    const QString current = settings.value(QStringLiteral("current"), QString()).toString();
    settings.endGroup();
    // Searches all levels for the exact name. If several entries share it, the first one found is
    // used; it is brought into view but not selected.
    const QList<QTreeWidgetItem*> found =
        m_tree->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive, 0);
    if (!found.isEmpty())
    {
        // Open the way to it: an item shows only below expanded categories.
        for (QTreeWidgetItem* up = found.first()->parent(); up; up = up->parent())
            up->setExpanded(true);
        found.first()->setExpanded(true);
        m_tree->scrollToItem(found.first());
    }

    // Lets the user type a filter as soon as the dialog opens.
    m_filter->setFocus();
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ZrNodeSelectionDialog::doubleclicked);
}

ZrNodeSelectionDialog::~ZrNodeSelectionDialog()
{
    qDebug().noquote().nospace() << "~ZrNodeSelectionDialog instance " << objectName();
}

// Adds an item for the category, then its types, then its child categories by recursion. The
// category named "Root" gets no item, so its content moves up to the level of the parent. A Root
// with type a and a child B that holds type c gives a and B at the top level and c below B, with
// the list in the order a, B, c.
void ZrNodeSelectionDialog::fill(const NodeCategory& category, QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& items)
{
    QTreeWidgetItem* current = parent;
    if (category.name != "Root")
    {
        current = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        current->setText(0, QString::fromStdString(category.name));
        current->setIcon(0, QIcon(QStringLiteral(":/icoFolder")));
        items.append(current);
    }
    for (const std::string& type : category.nodes)
    {
        QTreeWidgetItem* item = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem();
        item->setText(0, QString::fromStdString(type));
        items.append(item);
    }
    // The child pointers are followed without a test, so a category must not hold null children.
    for (const NodeCategory* child : category.children)
        fill(*child, current, items);
}

QList<QPair<QString, QString>> ZrNodeSelectionDialog::selectedTypes() const
{
    QList<QPair<QString, QString>> types;
    for (QTreeWidgetItem* item : m_tree->selectedItems())
    {
        // Extended selection can take in categories along with types; they are skipped here.
        if (isLeaf(item))
            types.append(qMakePair(item->text(0), QUuid::createUuid().toString()));
    }
    return types;
}

QString ZrNodeSelectionDialog::selectedType() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty() || !isLeaf(selected.first()))
        return QString();
    return selected.first()->text(0);
}

// The pattern may match anywhere in the name and ignores case, so "n?d" finds "MyNode". The walk
// uses a stack of its own in place of recursion and starts at the invisible root, whose children
// are the top-level items.
void ZrNodeSelectionDialog::filterChanged(const QString& text)
{
    const QRegExp pattern(text, Qt::CaseInsensitive, QRegExp::Wildcard);
    int matches = 0;
    QTreeWidgetItem* last = nullptr;
    QStack<QTreeWidgetItem*> pending;
    pending.push(m_tree->invisibleRootItem());
    while (!pending.isEmpty())
    {
        QTreeWidgetItem* parent = pending.pop();
        for (int i = 0; i < parent->childCount(); ++i)
        {
            QTreeWidgetItem* item = parent->child(i);
            // An empty filter shows every item again and collapses the tree, which also closes the
            // branches opened for the restored entry.
            if (text.isEmpty())
            {
                item->setHidden(false);
                item->setExpanded(false);
            }
            else if (pattern.indexIn(item->text(0)) >= 0)
            {
                item->setHidden(false);
                item->setExpanded(true);
                // Scrolling to an item also expands its collapsed parents, so a match deep in the
                // tree comes into view. With several matches the view ends at the one visited
                // last.
                m_tree->scrollToItem(item);
                ++matches;
                // Categories count as matches too: a text found in one category and one type gives
                // 2, and then nothing is selected.
                last = item;
            }
            else if (isLeaf(item))
            {
                item->setHidden(true);
            }
            pending.push(item);
        }
    }
    if (matches == 1 && last)
        last->setSelected(true);
}

void ZrNodeSelectionDialog::doubleclicked(QTreeWidgetItem* item, int)
{
    // A double click on a category does not accept, which leaves it to the tree's usual expanding
    // and collapsing.
    if (isLeaf(item))
        accept();
}

// Saves before the base class closes the dialog. Cancel does not come through here, so the earlier
// size and entry then stay stored.
void ZrNodeSelectionDialog::accept()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("size"), QSize(width(), height()));
    settings.setValue(QStringLiteral("current"), selectedType());
    settings.endGroup();
    KivoGroupDialog::accept();
}
} // namespace Zr

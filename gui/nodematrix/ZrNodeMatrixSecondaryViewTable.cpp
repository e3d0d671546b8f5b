/*
 * Places parameter panels in a grid of cell proxies and lets the user move them, change cell spans
 * and resize the sections. transfer puts a panel into a free cell and reclaim empties that cell
 * again; shift combines the two to move or swap panels and announces their new indexes. A span
 * change by the user runs through changeSpan and newSpan to slotNewSpan, which sends out the
 * complete list to store. Header layouts leave as text through saveState and come back through
 * restoreState, while the splitter position is kept in QSettings by the constructor and the
 * destructor.
 */
#include "gui/nodematrix/ZrNodeMatrixSecondaryViewTable.h"

#include "gui/nodematrix/ZrMetaDataExcerpt.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixNodeTable.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixSplitter.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSettings>
#include <QSpacerItem>

#include <algorithm>

namespace Zr
{
namespace
{
// headerState writes its map under these two keys and restoreState reads them back. After a
// rename, states stored under the old key are not found and that header keeps its current layout.
const char* const HorizontalKey = "HorizontalHeaderLayout";
const char* const VerticalKey = "VerticalHeaderLayout";
// Key inside the QSettings group named after the object; it is not part of the header state map.
const char* const SplitterKey = "application_view_splitter_state";

QLabel* titleLabel(const char* text, QWidget* parent)
{
    QLabel* label = new QLabel(QString::fromLatin1(text), parent);
    label->setStyleSheet(QString::fromLatin1(ZrMetaDataExcerpt::TitleStyle));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return label;
}

// Header texts are shown as they are, never as markup.
QLabel* valueLabel(QWidget* parent)
{
    // The placeholder stays until the first setMetaData call replaces it.
    QLabel* label = new QLabel(QStringLiteral("-N/A-"), parent);
    label->setStyleSheet(QString::fromLatin1(ZrMetaDataExcerpt::ValueStyle));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Null for a missing proxy, an empty cell or a widget of another kind, so callers can pass the
// result of proxy() unchecked.
ZrNodeMatrixParameterWidget* panelIn(ZrNodeMatrixNodeTableCellProxy* proxy)
{
    return proxy ? qobject_cast<ZrNodeMatrixParameterWidget*>(proxy->widget()) : nullptr;
}
} // namespace

// The order of the steps matters: cells, headers and both splitter panes must exist before the
// view is locked and the saved splitter state is applied.
ZrNodeMatrixSecondaryViewTable::ZrNodeMatrixSecondaryViewTable(QWidget* parent, int rows, int columns, int stretching)
    : QWidget(parent), m_layout(nullptr), m_table(nullptr), m_splitter(nullptr), m_metaDataPanel(nullptr),
      m_metaDataGrid(nullptr), m_reelSceneTakeLabel(nullptr), m_timeCodeLabel(nullptr), m_imageContentLabel(nullptr),
      m_locked(false), m_stretching(stretching)
{
    // The name must match the parameter type of saveSpans as written there, since Qt looks the
    // type up by that text when it queues a signal's arguments.
    qRegisterMetaType<QList<Zr::SpansQuadrupel>>("QList<Zr::SpansQuadrupel>");
    m_layout = new QHBoxLayout(this);
    m_table = new ZrNodeMatrixNodeTable(rows, columns, this);
    // The object name is also the settings group of the splitter state, so it has to be set before
    // that state is read below.
    setObjectName(QStringLiteral("SecondaryNodeView"));
    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_splitter = new ZrNodeMatrixSplitter(Qt::Horizontal, this);
    m_splitter->setContentsMargins(0, 0, 0, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, &ZrNodeMatrixSecondaryViewTable::slotSplitterMoved);
    // The table becomes pane 0 and the metadata panel pane 1. The handle between them therefore
    // has index 1, which resizeEvent relies on.
    m_splitter->addWidget(m_table);
    m_splitter->setCollapsible(0, false);

    m_metaDataPanel = new QWidget(this);
    m_metaDataGrid = new QGridLayout(m_metaDataPanel);
    m_metaDataGrid->addWidget(titleLabel("Reel\tScene\tTake", m_metaDataPanel), 0, 0, 1, 2);
    KivoPushButton* details = new KivoPushButton(m_metaDataPanel);
    details->create(KivoPushButton::eType(9), QString(), 0, 0);
    details->setLabel(QStringLiteral("Details"));
    // A signal connected to a signal: the click is passed on and the view itself does nothing with
    // it.
    connect(details, SIGNAL(clicked()), this, SIGNAL(showMetaData()));
    m_metaDataGrid->addWidget(details, 0, 2);
    m_reelSceneTakeLabel = valueLabel(m_metaDataPanel);
    m_metaDataGrid->addWidget(m_reelSceneTakeLabel, 1, 0, 1, 3);
    m_metaDataGrid->addWidget(titleLabel("Time Code Information", m_metaDataPanel), 2, 0, 1, 3);
    m_timeCodeLabel = valueLabel(m_metaDataPanel);
    m_timeCodeLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_metaDataGrid->addWidget(m_timeCodeLabel, 3, 0, 1, 3);
    QLabel* content = titleLabel("Image Content Information\t\tChange", m_metaDataPanel);
    content->setLineWidth(1);
    m_metaDataGrid->addWidget(content, 4, 0, 1, 3);
    m_imageContentLabel = valueLabel(m_metaDataPanel);
    m_imageContentLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_metaDataGrid->addWidget(m_imageContentLabel, 5, 0, 1, 3);
    // The expanding spacer in the last row takes up the spare height and keeps the labels together
    // at the top.
    m_metaDataGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0, 1, 3);
    m_metaDataPanel->setFixedWidth(332);
    m_splitter->addWidget(m_metaDataPanel);
    m_layout->addWidget(m_splitter);

    // Every cell gets an empty proxy up front. transfer looks for proxies without a widget, so a
    // cell lacking one could not take a panel.
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
            m_table->setCellWidget(r, c, new ZrNodeMatrixNodeTableCellProxy());
    }

    // With this off, Tab moves the keyboard focus on to the next widget instead of to the next
    // cell.
    m_table->setTabKeyNavigation(false);
    ZrNodeMatrixSecondaryHeaderView* horizontal = new ZrNodeMatrixSecondaryHeaderView(Qt::Horizontal, m_table);
    horizontal->setCascadingSectionResizes(true);
    m_table->setHorizontalHeader(horizontal);
    ZrNodeMatrixSecondaryHeaderView* vertical = new ZrNodeMatrixSecondaryHeaderView(Qt::Vertical, m_table);
    m_table->setVerticalHeader(vertical);
    // Both headers lead to the same slot, which always sends the state of the two together.
    connect(horizontal, &ZrNodeMatrixSecondaryHeaderView::saveTableLayout, this,
            &ZrNodeMatrixSecondaryViewTable::slotSaveHeaderState);
    connect(vertical, &ZrNodeMatrixSecondaryHeaderView::saveTableLayout, this,
            &ZrNodeMatrixSecondaryViewTable::slotSaveHeaderState);

    connect(m_table, &ZrNodeMatrixNodeTable::shiftRight, this, &ZrNodeMatrixSecondaryViewTable::slotShiftRight);
    connect(m_table, &ZrNodeMatrixNodeTable::shiftLeft, this, &ZrNodeMatrixSecondaryViewTable::slotShiftLeft);
    connect(m_table, &ZrNodeMatrixNodeTable::shiftUp, this, &ZrNodeMatrixSecondaryViewTable::slotShiftUp);
    connect(m_table, &ZrNodeMatrixNodeTable::shiftDown, this, &ZrNodeMatrixSecondaryViewTable::slotShiftDown);
    connect(m_table, &ZrNodeMatrixNodeTable::rowSpanPlus, this, &ZrNodeMatrixSecondaryViewTable::slotRowSpanPlus);
    connect(m_table, &ZrNodeMatrixNodeTable::rowSpanMinus, this, &ZrNodeMatrixSecondaryViewTable::slotRowSpanMinus);
    connect(m_table, &ZrNodeMatrixNodeTable::colSpanPlus, this, &ZrNodeMatrixSecondaryViewTable::slotColSpanPlus);
    connect(m_table, &ZrNodeMatrixNodeTable::colSpanMinus, this, &ZrNodeMatrixSecondaryViewTable::slotColSpanMinus);
    connect(m_table, &ZrNodeMatrixNodeTable::manageRenderPorts, this,
            &ZrNodeMatrixSecondaryViewTable::slotManageRenderPorts);
    // The view listens to its own signal, so emitting newSpan is enough to have the whole span
    // list collected and sent by saveSpans.
    connect(this, &ZrNodeMatrixSecondaryViewTable::newSpan, this, &ZrNodeMatrixSecondaryViewTable::slotNewSpan);

    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view starts locked. This has to follow the header replacement, because lockEditing hides
    // whichever headers the table has at that moment.
    lockEditing(true);

    QSettings settings;
    settings.beginGroup(objectName());
    const QByteArray splitterState = settings.value(QString::fromLatin1(SplitterKey)).toByteArray();
    settings.endGroup();
    // Nothing is stored before the first run; the splitter then keeps its default sizes.
    if (!splitterState.isEmpty())
        m_splitter->restoreState(splitterState);
}

// The splitter is a child that QWidget's destructor deletes later, so its state can still be read
// in this body.
ZrNodeMatrixSecondaryViewTable::~ZrNodeMatrixSecondaryViewTable()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QString::fromLatin1(SplitterKey), m_splitter->saveState());
    settings.endGroup();
    qDebug().noquote().nospace() << "~ZrNodeMatrixSecondaryViewTable instance " << objectName();
}

QSplitter* ZrNodeMatrixSecondaryViewTable::splitter() const
{
    return m_splitter;
}

// Each byte becomes one Latin-1 character. The lengths are passed along, so the texts need no
// terminating zero.
void ZrNodeMatrixSecondaryViewTable::setMetaData(const std::string& timeCode, const std::string& comparison,
                                                 const std::string& clip)
{
    m_timeCodeLabel->setText(QString::fromLatin1(timeCode.data(), int(timeCode.size())));
    m_imageContentLabel->setText(QString::fromLatin1(comparison.data(), int(comparison.size())));
    m_reelSceneTakeLabel->setText(QString::fromLatin1(clip.data(), int(clip.size())));
}

// Tries the cell named by the node's exportIndex first, then the first free cell row by row. In a
// 3 by 3 table with index (1, 2) taken and (0, 0) free, the panel lands in (0, 0). The index
// itself is not updated and newIndex is not emitted. With no free cell the panel is not placed.
void ZrNodeMatrixSecondaryViewTable::transfer(ZrNodeMatrixParameterWidget* panel)
{
    if (!panel)
        return;
    const QPoint p = panel->node().exportIndex;
    ZrNodeMatrixNodeTableCellProxy* target = nullptr;
    // exportIndex holds the row in x and the column in y. An index outside the table, such as (3,
    // 0) with three rows, goes straight to the search below.
    if (p.x() >= 0 && p.x() < m_table->rowCount() && p.y() >= 0 && p.y() < m_table->columnCount())
    {
        ZrNodeMatrixNodeTableCellProxy* cell = m_table->proxy(p.x(), p.y());
        if (cell && !cell->widget())
            target = cell;
    }
    // Both loop conditions test target, so the search stops at the first free cell.
    for (int r = 0; !target && r < m_table->rowCount(); ++r)
    {
        for (int c = 0; !target && c < m_table->columnCount(); ++c)
        {
            ZrNodeMatrixNodeTableCellProxy* cell = m_table->proxy(r, c);
            if (cell && !cell->widget())
                target = cell;
        }
    }
    if (target)
        target->setWidget(panel);
}

// Searches by widget and not by exportIndex, because transfer may have put the panel into another
// cell than its index names. A panel that is not in the table is ignored.
void ZrNodeMatrixSecondaryViewTable::reclaim(ZrNodeMatrixParameterWidget* panel)
{
    if (!panel)
        return;
    for (int r = 0; r < m_table->rowCount(); ++r)
    {
        for (int c = 0; c < m_table->columnCount(); ++c)
        {
            ZrNodeMatrixNodeTableCellProxy* cell = m_table->proxy(r, c);
            if (cell && cell->widget() == panel)
            {
                cell->removeWidget(panel);
                return;
            }
        }
    }
}

void ZrNodeMatrixSecondaryViewTable::restoreState(const QMap<QString, QString>& state)
{
    // A state written by another Qt version may not restore; the header then stays as it is.
    const QByteArray horizontal = QByteArray::fromHex(state.value(QString::fromLatin1(HorizontalKey)).toLatin1());
    // A missing key yields an empty array, so one header can be restored without the other.
    if (!horizontal.isEmpty())
        m_table->horizontalHeader()->restoreState(horizontal);
    const QByteArray vertical = QByteArray::fromHex(state.value(QString::fromLatin1(VerticalKey)).toLatin1());
    if (!vertical.isEmpty())
        m_table->verticalHeader()->restoreState(vertical);
}

// Replaces the spans of the table by the given list. newSpan is not emitted, so restoring does not
// trigger another save.
void ZrNodeMatrixSecondaryViewTable::restoreSpans(const QList<Zr::SpansQuadrupel>& spans)
{
    m_table->clearSpans();
    for (const SpansQuadrupel& span : spans)
    {
        // Stored spans come from the processing XML: keep them inside the table.
        if (span.row < 0 || span.column < 0 || span.row >= m_table->rowCount() ||
            span.column >= m_table->columnCount() || span.rowSpan < 1 || span.columnSpan < 1)
            continue;
        // A span that reaches past the edge is cut to what fits: row 2 with a row span of 4 in a
        // three-row table leaves min(4, 3 - 2) = 1.
        const int rows = std::min(span.rowSpan, m_table->rowCount() - span.row);
        const int columns = std::min(span.columnSpan, m_table->columnCount() - span.column);
        // A cell covers one row and one column anyway, and Qt adds no span for a single cell.
        if (rows == 1 && columns == 1)
            continue;
        m_table->setSpan(span.row, span.column, rows, columns);
    }
}

bool ZrNodeMatrixSecondaryViewTable::isLocked()
{
    return m_locked;
}

// Locked means no headers, no grid and no selection. The three go together here, and m_locked
// remembers the last request.
void ZrNodeMatrixSecondaryViewTable::lockEditing(bool lock)
{
    m_table->horizontalHeader()->setVisible(!lock);
    m_table->verticalHeader()->setVisible(!lock);
    m_table->setShowGrid(!lock);
    m_table->setSelectionMode(lock ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    m_locked = lock;
}

// Moves the panel of one cell to another and swaps it with a panel already there. Nothing happens
// when the source cell holds no panel. Both cells must lie inside the table, which the slotShift
// methods check beforehand. Spans stay with their cells.
void ZrNodeMatrixSecondaryViewTable::shift(int row, int column, int targetRow, int targetColumn)
{
    ZrNodeMatrixNodeTableCellProxy* source = m_table->proxy(row, column);
    ZrNodeMatrixNodeTableCellProxy* target = m_table->proxy(targetRow, targetColumn);
    ZrNodeMatrixParameterWidget* moving = panelIn(source);
    if (!source || !target || !moving)
        return;
    if (ZrNodeMatrixParameterWidget* resident = panelIn(target))
    {
        // Both panels leave their cells before either is placed. Otherwise transfer would find the
        // wanted cell occupied and fall back to the first free one.
        reclaim(moving);
        reclaim(resident);
        // The indexes are set before the transfers because transfer reads its target from them.
        // Moving (0, 1) to (0, 2) gives the resident (0, 1).
        resident->node().exportIndex = QPoint(row, column);
        moving->node().exportIndex = QPoint(targetRow, targetColumn);
        transfer(moving);
        transfer(resident);
        // Emitted once both panels are in place, so receivers see the finished swap.
        emit newIndex(moving, moving->node().exportIndex);
        emit newIndex(resident, resident->node().exportIndex);
    }
    else
    {
        reclaim(moving);
        moving->node().exportIndex = QPoint(targetRow, targetColumn);
        transfer(moving);
        emit newIndex(moving, moving->node().exportIndex);
    }
    // The selection goes along with the moved panel instead of staying on the cell it left.
    m_table->selectionModel()->select(m_table->model()->index(targetRow, targetColumn),
                                      QItemSelectionModel::ClearAndSelect);
}

// At the last column the request is dropped; there is no wrap to the next row. The other three
// directions treat their edges the same way.
void ZrNodeMatrixSecondaryViewTable::slotShiftRight(int row, int column)
{
    if (column < m_table->columnCount() - 1)
        shift(row, column, row, column + 1);
}

void ZrNodeMatrixSecondaryViewTable::slotShiftLeft(int row, int column)
{
    if (column > 0)
        shift(row, column, row, column - 1);
}

void ZrNodeMatrixSecondaryViewTable::slotShiftUp(int row, int column)
{
    if (row > 0)
        shift(row, column, row - 1, column);
}

void ZrNodeMatrixSecondaryViewTable::slotShiftDown(int row, int column)
{
    if (row < m_table->rowCount() - 1)
        shift(row, column, row + 1, column);
}

// The callers change one direction at a time, with a delta of 1 or -1, and the other delta is 0.
void ZrNodeMatrixSecondaryViewTable::changeSpan(int row, int column, int rowDelta, int columnDelta)
{
    const int rows = m_table->rowSpan(row, column) + rowDelta;
    const int columns = m_table->columnSpan(row, column) + columnDelta;
    // A span covers at least its own cell: reducing 2 gives 1, and reducing again would give 0 and
    // is ignored.
    if (rows < 1 || columns < 1)
        return;
    m_table->setSpan(row, column, rows, columns);
    // Growing the section by a pixel and back makes the table lay the cells out again.
    QHeaderView* header = rowDelta != 0 ? m_table->verticalHeader() : m_table->horizontalHeader();
    const int section = rowDelta != 0 ? row : column;
    const int size = header->sectionSize(section);
    header->resizeSection(section, size + 1);
    header->resizeSection(section, size);
    // Leads through slotNewSpan to saveSpans, so it must come after the span is set.
    emit newSpan();
}

void ZrNodeMatrixSecondaryViewTable::slotRowSpanPlus(int row, int column)
{
    changeSpan(row, column, 1, 0);
}

void ZrNodeMatrixSecondaryViewTable::slotRowSpanMinus(int row, int column)
{
    changeSpan(row, column, -1, 0);
}

void ZrNodeMatrixSecondaryViewTable::slotColSpanPlus(int row, int column)
{
    changeSpan(row, column, 0, 1);
}

void ZrNodeMatrixSecondaryViewTable::slotColSpanMinus(int row, int column)
{
    changeSpan(row, column, 0, -1);
}

// Collects the whole list anew each time, so the receiver can replace what it stored and
// restoreSpans can take it as it is.
void ZrNodeMatrixSecondaryViewTable::slotNewSpan()
{
    QList<SpansQuadrupel> spans;
    for (int r = 0; r < m_table->rowCount(); ++r)
    {
        for (int c = 0; c < m_table->columnCount(); ++c)
        {
            const int rowSpan = m_table->rowSpan(r, c);
            const int columnSpan = m_table->columnSpan(r, c);
            // Spans over cells without a panel are left out. Qt reports a span for the cells it
            // covers as well, and the panel test also filters out covered cells that are empty.
            if ((rowSpan > 1 || columnSpan > 1) && panelIn(m_table->proxy(r, c)))
                spans.append(SpansQuadrupel(r, c, rowSpan, columnSpan));
        }
    }
    emit saveSpans(spans);
}

// The header states are binary, and hexadecimal text lets them travel in a map of strings;
// restoreState decodes them with fromHex.
QMap<QString, QString> ZrNodeMatrixSecondaryViewTable::headerState() const
{
    QMap<QString, QString> state;
    state.insert(QString::fromLatin1(HorizontalKey),
                 QString::fromLatin1(m_table->horizontalHeader()->saveState().toHex()));
    state.insert(QString::fromLatin1(VerticalKey), QString::fromLatin1(m_table->verticalHeader()->saveState().toHex()));
    return state;
}

void ZrNodeMatrixSecondaryViewTable::slotSaveHeaderState()
{
    emit saveState(headerState());
}

// Fits one column to the new splitter position and leaves the other widths alone. With
// NoStretching no column changes, yet the layout is still sent for saving.
void ZrNodeMatrixSecondaryViewTable::slotSplitterMoved(int pos, int)
{
    QHeaderView* header = m_table->horizontalHeader();
    const int columns = m_table->columnCount();
    if (columns > 0)
    {
        if (m_stretching == StretchLastColumn)
        {
            // The last column gets the space from its left edge to the handle: position 600 and an
            // edge at 400 give a width of 200.
            const int last = columns - 1;
            header->resizeSection(last, pos - header->sectionPosition(last));
        }
        else if (m_stretching == StretchFirstColumn)
        {
            // The first column gets what the others leave: position 600 and two others of 150 each
            // give 300.
            int others = 0;
            for (int c = 1; c < columns; ++c)
                others += header->sectionSize(c);
            header->resizeSection(0, pos - others);
        }
    }
    slotSaveHeaderState();
}

void ZrNodeMatrixSecondaryViewTable::slotManageRenderPorts(ZrNode* node)
{
    emit manageRenderPorts(node);
}

// Lets the handle follow when the view grows, so the added width goes to the table. Widening from
// 900 to 950 moves a handle at 500 to 550.
void ZrNodeMatrixSecondaryViewTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Handle 1 sits between the table and the metadata panel. The first resize has an old width of
    // -1 and gives no usable difference, so it is skipped below.
    ZrNodeMatrixSplitterHandle* handle = qobject_cast<ZrNodeMatrixSplitterHandle*>(m_splitter->handle(1));
    if (!handle || !handle->isVisible() || event->oldSize().width() < 0)
        return;
    const int d = event->size().width() - event->oldSize().width();
    if (d > 0)
    {
        int minimum = 0;
        int maximum = 0;
        m_splitter->getRange(1, &minimum, &maximum);
        if (handle->x() + d >= maximum)
        {
            // The metadata pane is barred from collapsing just for this move, then made
            // collapsible again so that the user can still fold it away.
            m_splitter->setCollapsible(1, false);
            handle->moveTo(maximum);
            m_splitter->setCollapsible(1, true);
        }
        else
        {
            handle->moveTo(handle->x() + d);
        }
    }
    else if (d < 0)
    {
        handle->moveTo(handle->x() - 1);
    }
}

// Ctrl with the right button shows or hides both headers. The lock flag, the grid and the
// selection mode stay as they are.
void ZrNodeMatrixSecondaryViewTable::mousePressEvent(QMouseEvent* event)
{
    // The modifiers must match exactly, so Ctrl+Shift does not count.
    if (event->modifiers() != Qt::ControlModifier || event->button() != Qt::RightButton)
        return;
    if (m_table->horizontalHeader()->isHidden())
    {
        m_table->horizontalHeader()->show();
        m_table->verticalHeader()->show();
    }
    else
    {
        // The section sizes are sent for saving when the headers are put away, which ends the
        // resizing.
        slotSaveHeaderState();
        m_table->horizontalHeader()->hide();
        m_table->verticalHeader()->hide();
    }
}
} // namespace Zr

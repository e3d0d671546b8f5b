#include "gui/nodematrix/ZrNodeMatrixToolPage.h"

#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewPages.h"
#include "gui/toolkit/KivoCollapsableGroupBox.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Zr
{
const char* const ZrNodeMatrixToolPage::FillerName = "__dummy__";

ZrNodeMatrixToolPageSplitterHandle::ZrNodeMatrixToolPageSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : ZrNodeMatrixSplitterHandle(orientation, parent)
{
}

QRect ZrNodeMatrixToolPageSplitterHandle::markRect() const
{
    const int w = width();
    const int h = height();
    if (orientation() == Qt::Vertical)
    {
        // A horizontal bar: a short mark at its right end.
        const int middle = h / 2;
        const int extent = h / 8;
        return QRect(QPoint(w - 20, middle - extent), QPoint(w, middle + extent));
    }
    // A vertical bar: its middle column around the vertical middle.
    const int middle = h / 2;
    return QRect(QPoint(w / 2, middle - 4 * w), QPoint(w / 2, middle + 4 * w));
}

void ZrNodeMatrixToolPageSplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(markRect(), QColor(QStringLiteral("#c39607")));
}

QStringList ZrNodeMatrixToolPageSplitterHandle::menuEntries() const
{
    QStringList entries;
    QSplitter* owner = splitter();
    if (!owner)
        return entries;
    const int index = owner->indexOf(const_cast<ZrNodeMatrixToolPageSplitterHandle*>(this));
    auto entry = [owner, &entries](int i, bool skipFiller)
    {
        QWidget* widget = owner->widget(i);
        if (!widget)
            return;
        if (skipFiller && widget->objectName() == QLatin1String(ZrNodeMatrixToolPage::FillerName))
            return;
        entries << QStringLiteral("Move %1...").arg(widget->objectName());
    };
    if (index <= 1)
    {
        entry(0, false);
        entry(1, true);
    }
    else
    {
        entry(index, false);
    }
    return entries;
}

void ZrNodeMatrixToolPageSplitterHandle::contextMenuEvent(QContextMenuEvent* event)
{
    // The entries only name the neighbours; moving them is not offered yet.
    ZrNodeMatrixPopupMenu menu;
    for (const QString& entry : menuEntries())
        menu.addAction(entry);
    menu.exec(event->globalPos());
    event->accept();
}

ZrNodeMatrixToolPageSplitter::ZrNodeMatrixToolPageSplitter(Qt::Orientation orientation, QWidget* parent)
    : ZrNodeMatrixSplitter(orientation, parent)
{
    // Only a drag reports a move; what the colourist chose is kept from then on.
    connect(this, &QSplitter::splitterMoved, this, &ZrNodeMatrixToolPageSplitter::keepSizes);
}

QSplitterHandle* ZrNodeMatrixToolPageSplitter::createHandle()
{
    return new ZrNodeMatrixToolPageSplitterHandle(orientation(), this);
}

void ZrNodeMatrixToolPageSplitter::setShares(const QList<int>& shares)
{
    m_given = shares;
    m_shares = shares;
    applyShares();
}

void ZrNodeMatrixToolPageSplitter::forgetKeptSizes()
{
    m_shares = m_given;
}

void ZrNodeMatrixToolPageSplitter::keepSizes()
{
    const QList<int> present = sizes();
    int total = 0;
    for (int size : present)
        total += size;
    // Sizes of a splitter not laid out yet say nothing.
    if (total > 0)
        m_shares = present;
}

void ZrNodeMatrixToolPageSplitter::applyShares()
{
    const int parts = count();
    if (parts == 0)
        return;
    // The length the parts share: the splitter's less its shown handles. The sum of the sizes would
    // not do: a part just added has a size of its own choosing.
    int total = orientation() == Qt::Vertical ? contentsRect().height() : contentsRect().width();
    for (int i = 0; i < parts; ++i)
    {
        if (!handle(i)->isHidden())
            total -= handleWidth();
    }
    if (total <= 0)
        return;
    const QList<int> wanted = ZrNodeMatrixToolViewPages::shareOut(total, parts, m_shares);
    if (wanted != sizes())
        setSizes(wanted);
}

bool ZrNodeMatrixToolPageSplitter::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool handled = ZrNodeMatrixSplitter::event(event);
    // The splitter shares its length out anew on these, after its own fashion: by the sizes it was
    // last given, which on a hidden page were given for no real length.
    if (type == QEvent::Show || type == QEvent::ShowToParent || type == QEvent::LayoutRequest)
        applyShares();
    return handled;
}

void ZrNodeMatrixToolPageSplitter::resizeEvent(QResizeEvent* event)
{
    ZrNodeMatrixSplitter::resizeEvent(event);
    applyShares();
}

ZrNodeMatrixToolPage::ZrNodeMatrixToolPage(const QString& name, QBoxLayout::Direction direction, QWidget* parent)
    : QWidget(parent), m_boxLayout(nullptr), m_name(name), m_splitter(nullptr)
{
    m_boxLayout = new QBoxLayout(direction, this);
    m_boxLayout->setContentsMargins(0, 0, 0, 0);
    const bool vertical = direction == QBoxLayout::TopToBottom || direction == QBoxLayout::BottomToTop;
    m_splitter = new ZrNodeMatrixToolPageSplitter(vertical ? Qt::Vertical : Qt::Horizontal, this);
    m_boxLayout->addWidget(m_splitter);
    connect(m_splitter, &QSplitter::splitterMoved, this, &ZrNodeMatrixToolPage::splitterMoved);
    setStyleSheet(QStringLiteral("QWidget { background-color: #28282A;}"));
}

ZrNodeMatrixToolPage::~ZrNodeMatrixToolPage()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixToolPage instance " << objectName();
}

void ZrNodeMatrixToolPage::addWidget(QWidget* widget, const QString& name, bool inGroupBox, int index)
{
    if (!widget)
        return;
    if (inGroupBox && !m_groupBoxes.contains(name))
    {
        KivoCollapsableGroupBox* box = new KivoCollapsableGroupBox(name, m_splitter);
        QVBoxLayout* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(widget);
        m_splitter->insertWidget(index < 0 ? -1 : index, box);
        m_groupBoxes.insert(name, box);
        m_widgets.insert(name, widget);
        m_splitter->forgetKeptSizes();
    }
    else if (!m_widgets.contains(name))
    {
        widget->setParent(m_splitter);
        m_splitter->insertWidget(index < 0 ? -1 : index, widget);
        m_widgets.insert(name, widget);
        m_splitter->forgetKeptSizes();
    }

    tidyFiller();
    placeAtOnce(m_groupBoxes.value(name, widget));
}

void ZrNodeMatrixToolPage::placeAtOnce(QWidget* widget)
{
    // Controls laid out while their panel was shown elsewhere are shown from the event loop, and
    // placed later still; meanwhile a click aimed at one lands on the panel behind it.
    if (!widget || !m_splitter->isVisible())
        return;
    QList<QWidget*> level{widget};
    while (!level.isEmpty())
    {
        QList<QWidget*> next;
        for (QWidget* each : level)
        {
            if (each->isHidden() && !each->testAttribute(Qt::WA_WState_ExplicitShowHide) && !each->isWindow())
                each->show();
            if (!each->isVisible())
                continue;
            if (QLayout* layout = each->layout())
                layout->activate();
            for (QObject* child : each->children())
            {
                if (child->isWidgetType())
                    next << static_cast<QWidget*>(child);
            }
        }
        level = next;
    }
}

void ZrNodeMatrixToolPage::tidyFiller()
{
    // A single widget shares the page with the filler, whatever came and went before, so that it
    // has the same place each time it is the only one.
    const QString filler = QString::fromLatin1(FillerName);
    const bool hasFiller = m_widgets.contains(filler);
    const int real = m_widgets.size() - (hasFiller ? 1 : 0);
    if (real == 1 && !hasFiller)
    {
        QWidget* dummy = new QWidget(m_splitter);
        dummy->setObjectName(filler);
        m_splitter->addWidget(dummy);
        m_widgets.insert(filler, dummy);
    }
    else if (real != 1 && hasFiller)
    {
        delete m_widgets.take(filler);
    }
    m_splitter->applyShares();
}

QWidget* ZrNodeMatrixToolPage::removeWidget(const QString& name, QWidget* newParent)
{
    QWidget* widget = m_widgets.value(name);
    if (!widget)
        return nullptr;
    if (QWidget* box = m_groupBoxes.value(name))
    {
        box->setParent(nullptr);
        if (box->layout())
            box->layout()->removeWidget(widget);
        widget->setParent(newParent);
        delete box;
        m_groupBoxes.remove(name);
    }
    else
    {
        widget->setParent(newParent);
    }
    m_widgets.remove(name);
    if (name != QLatin1String(FillerName))
    {
        m_splitter->forgetKeptSizes();
        tidyFiller();
    }
    return widget;
}

bool ZrNodeMatrixToolPage::hasWidget(const QString& name) const
{
    return m_widgets.contains(name);
}

void ZrNodeMatrixToolPage::rename(const QString& name)
{
    m_name = name;
}

void ZrNodeMatrixToolPage::setShares(const QList<int>& shares)
{
    m_splitter->setShares(shares);
}

void ZrNodeMatrixToolPage::applyShares()
{
    m_splitter->applyShares();
}

void ZrNodeMatrixToolPage::keepSizes()
{
    m_splitter->keepSizes();
}
} // namespace Zr

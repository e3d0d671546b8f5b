#include "gui/nodematrix/ZrNodeMatrixToolPage.h"

#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/toolkit/KivoCollapsableGroupBox.h"

#include <QContextMenuEvent>
#include <QDebug>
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
}

QSplitterHandle* ZrNodeMatrixToolPageSplitter::createHandle()
{
    return new ZrNodeMatrixToolPageSplitterHandle(orientation(), this);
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
    }
    else if (!m_widgets.contains(name))
    {
        widget->setParent(m_splitter);
        m_splitter->insertWidget(index < 0 ? -1 : index, widget);
        m_widgets.insert(name, widget);
    }

    const QString filler = QString::fromLatin1(FillerName);
    if (m_splitter->count() == 1)
    {
        QWidget* dummy = new QWidget(m_splitter);
        dummy->setObjectName(filler);
        m_splitter->addWidget(dummy);
        m_widgets.insert(filler, dummy);
    }
    else if (m_splitter->count() > 1 && m_widgets.contains(filler))
    {
        delete removeWidget(filler, nullptr);
    }

    const int count = m_splitter->count();
    if (count > 0)
    {
        QList<int> sizes;
        for (int i = 0; i < count; ++i)
            sizes << height() / count;
        m_splitter->setSizes(sizes);
    }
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
} // namespace Zr

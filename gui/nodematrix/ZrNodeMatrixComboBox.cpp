/*
 * Shows a parameter as a list selection and reports a changed selection as a node message.
 * Incoming values pass through preset(), which looks for a matching item and moves the current
 * index; that change reaches slotCurrentIndexChanged(), which builds the outgoing value from the
 * item's text or user data. display() takes the same path with signals blocked, so it shows a
 * value without sending it. The list-editing methods need a QStringListModel as the combo box's
 * model and do nothing with another kind.
 */
#include "gui/nodematrix/ZrNodeMatrixComboBox.h"

#include "gui/toolkit/KivoMessageBox.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QFontMetrics>
#include <QStringListModel>

namespace Zr
{
ZrNodeMatrixComboBox::ZrNodeMatrixComboBox(const QString& parameterName, QWidget* parent)
    : QComboBox(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
    setObjectName(QStringLiteral("ZrNodeMatrixComboBox"));
    view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrame(false);
    // The signature in the string form picks the int version where Qt overloads this signal.
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(slotCurrentIndexChanged(int)));
}

ZrNodeMatrixComboBox::~ZrNodeMatrixComboBox()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixComboBox instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixComboBox::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

// A Bool parameter is true for the texts "true" and "yes" and false for the rest, no selection
// included. Other types give the text shown, even where the message would carry the item's user
// data.
QVariant ZrNodeMatrixComboBox::currentSetting() const
{
    if (returnType() == QVariant::Bool)
    {
        const QString t = currentText();
        return QVariant(t == QLatin1String("true") || t == QLatin1String("yes"));
    }
    return QVariant(currentText());
}

// A text that is not in the list clears the selection, because findText() then gives -1; append()
// and remove() check for the text first.
void ZrNodeMatrixComboBox::selectText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Moves the selection to the item for the value; if there is none, the selection is cleared and
// the value is kept in m_pendingValue. Bool values are reduced to the items "yes" and "no", so the
// list has to use those spellings.
void ZrNodeMatrixComboBox::preset(const QVariant& value)
{
    m_pendingValue = QVariant();
    if (returnType() == QVariant::Bool)
    {
        const QString t = value.toString();
        const QString chosen =
            (t == QLatin1String("true") || t == QLatin1String("yes")) ? QStringLiteral("yes") : QStringLiteral("no");
        if (!value.isValid())
        {
            KivoMessageBox::warning(
                nullptr, QStringLiteral("ZrNodeMatrixComboBox::preset"),
                tr("Unknown boolean setting ('%1') for node parameter '%2'. Using [false|no] as default.")
                    .arg(t, parameterName()),
                QString());
        }
        const int index = findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(index);
        if (index < 0)
            m_pendingValue = value;
        return;
    }
    if (returnType() == QVariant::Int)
    {
        // Messages carry the item's key, so a value from the engine is looked up by key first;
        // only lists without that key take it as an index.
        const int key = value.toInt();
        // With keys 10, 20 and 30 the value 20 selects row 1; in a list without keys the value 2
        // selects row 2. Text that is no number counts as 0.
        int index = findData(QVariant(key), Qt::UserRole, Qt::MatchExactly);
        if (index < 0)
            index = key;
        setCurrentIndex(index);
        if (index < 0 || index >= count())
            m_pendingValue = value;
        return;
    }
    const int index = findText(value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    if (index < 0)
        m_pendingValue = value;
}

void ZrNodeMatrixComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
}

void ZrNodeMatrixComboBox::sendMessage(bool render)
{
    // The flag serves one message: the slot sets it back to true after sending.
    m_render = render;
    slotCurrentIndexChanged(currentIndex());
}

void ZrNodeMatrixComboBox::addNodeActionName(const QString&) {}

void ZrNodeMatrixComboBox::display(const QVariant& value)
{
    // The former blocking state is restored, so a caller that had already blocked signals keeps
    // them blocked. The slot does not run meanwhile, so the tooltip stays as it was.
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixComboBox::slotCurrentIndexChanged(int index)
{
    setToolTip(currentText());
    if (index == -1)
    {
        if (!m_pendingValue.isValid())
            return;
        emit nodeMessage(parameterName(), m_pendingValue, m_render);
        m_render = true;
    }
    QVariant value;
    if (m_sendUserData && returnType() == QVariant::Bool)
    {
        value = QVariant(itemText(index) == QLatin1String("yes"));
    }
    else if (m_sendUserData)
    {
        value = itemData(index, Qt::UserRole);
        if (!value.isValid())
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixComboBox::slotCurrentIndexChanged"),
                                     QStringLiteral("internal error: no user data for index %1").arg(index), QString());
        }
    }
    else
    {
        value = QVariant(itemText(index));
    }
    // A passive box only announces that something changed; itemChanged carries no value.
    if (m_passive)
        emit itemChanged();
    else
        emit nodeMessage(parameterName(), value, m_render);
    m_render = true;
}

QStringListModel* ZrNodeMatrixComboBox::listModel() const
{
    return qobject_cast<QStringListModel*>(model());
}

// Hides QComboBox::clear(), which is not virtual, so a call through a QComboBox pointer does not
// come here.
void ZrNodeMatrixComboBox::clear()
{
    if (QStringListModel* m = listModel())
        m->setStringList(QStringList());
}

void ZrNodeMatrixComboBox::append(const QString& text)
{
    QStringListModel* m = listModel();
    if (!m || text.isEmpty() || m->stringList().contains(text))
        return;
    // Read before the insertion so that the same text can be selected again afterwards; an empty
    // or already listed text never gets this far.
    const QString current = currentText();
    const int row = m->rowCount();
    m->insertRows(row, 1);
    m->setData(m->index(row), text);
    if (findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        selectText(current);
}

void ZrNodeMatrixComboBox::prepend(const QString& text)
{
    QStringListModel* m = listModel();
    if (!m || text.isEmpty() || m->stringList().contains(text))
        return;
    m->insertRows(0, 1);
    m->setData(m->index(0), text);
    // Unlike append(), this moves the selection to the new entry.
    setCurrentIndex(0);
}

void ZrNodeMatrixComboBox::remove(const QString& text)
{
    QStringListModel* m = listModel();
    if (!m || text.isEmpty())
        return;
    const QString current = currentText();
    const int row = m->stringList().indexOf(text);
    if (row >= 0)
        m->removeRows(row, 1);
    // If the selected text itself was removed, the new selection is left to QComboBox.
    if (m->stringList().contains(current))
        selectText(current);
}

// An empty list is ignored; clear() empties the box. With "b" selected and the new list a, b, c,
// index -1 keeps "b", index 2 selects "c" and index 9 falls back to "a".
void ZrNodeMatrixComboBox::set(const QStringList& list, int index)
{
    QStringListModel* m = listModel();
    if (!m || list.isEmpty())
        return;
    // setStringList() resets the model and the selection with it, so the text has to be saved
    // first.
    const QString current = currentText();
    m->setStringList(list);
    if (list.contains(current) && index == -1)
    {
        selectText(current);
        return;
    }
    const QString chosen = (index >= 0 && index < list.size()) ? list.at(index) : list.first();
    const int found = findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        setCurrentIndex(found);
}

void ZrNodeMatrixComboBox::showPopup()
{
    QString longest;
    for (int i = 0; i < count(); ++i)
    {
        // Length is compared in characters, and only the winner is measured in pixels.
        if (itemText(i).size() > longest.size())
            longest = itemText(i);
    }
    view()->setMinimumWidth(static_cast<int>(QFontMetrics(font()).horizontalAdvance(longest) + 10));
    QComboBox::showPopup();
}
} // namespace Zr

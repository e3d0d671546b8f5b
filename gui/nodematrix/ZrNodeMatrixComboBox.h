/*
 * Declares a combo box that is also a parameter control, so a panel can handle it through
 * ZrNodeMatrixParameterCommInterface. Values enter by preset() or display() and leave by the
 * nodeMessage signal, or as a bare itemChanged in passive mode. The Q_INVOKABLE methods can also
 * be called by name through Qt's meta-object system.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXCOMBOBOX_H
#define GUI_NODEMATRIX_ZRNODEMATRIXCOMBOBOX_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QComboBox>
#include <QStringList>

class QStringListModel;

namespace Zr
{
// Selection list of a parameter panel: yes/no, an integer chosen by name, or one text of a list.
class ZrNodeMatrixComboBox : public QComboBox, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixComboBox(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixComboBox() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    // For lists that show names but send keys: messages then carry the item's user data, or true
    // and false for a Bool parameter.
    void sendUserData(bool send) { m_sendUserData = send; }
    Q_INVOKABLE void setPassive(bool passive) { m_passive = passive; }
    // A preset value that no item could show, kept until the next preset.
    QVariant pendingValue() const { return m_pendingValue; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void append(const QString& text);
    Q_INVOKABLE void prepend(const QString& text);
    Q_INVOKABLE void remove(const QString& text);
    Q_INVOKABLE void set(const QStringList& list, int index = -1);

    void showPopup() override;

signals:
    // The body generated by moc implements the interface's virtual function.
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();
    void itemChanged();

public slots:
    void slotCurrentIndexChanged(int index);

private:
    QStringListModel* listModel() const;
    void selectText(const QString& text);

    bool m_sendUserData = false;
    QVariant m_pendingValue;
    // While set, slotCurrentIndexChanged() emits itemChanged instead of nodeMessage for a selected
    // item.
    bool m_passive = false;
};
} // namespace Zr

#endif

/*
 * Declares an integer parameter control that is itself the spin box, so its own valueChanged
 * signal drives the messages to the node.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSPINBOX_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSPINBOX_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QSpinBox>

namespace Zr
{
// Integer spin box of a parameter panel; every value change is a node message.
class ZrNodeMatrixSpinBox : public QSpinBox, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixSpinBox(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixSpinBox() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    // Warns and keeps the old value if the variant is not an integer. An accepted new value is
    // sent to the node; use display() to set one silently.
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    // Also called by sendMessage() with the current value.
    void slotValueChanged(int value);
};
} // namespace Zr

#endif

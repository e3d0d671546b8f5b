#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDIAL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDIAL_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QDial>

namespace Zr
{
// Integer parameter set by turning a dial; every value change is sent.
class ZrNodeMatrixDial : public QDial, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixDial(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixDial() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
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
    void slotEditingFinished();
};
} // namespace Zr

#endif

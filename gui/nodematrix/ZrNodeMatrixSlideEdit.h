/*
 * Declares a numeric parameter control around one combined slider row. Limits go to the row's
 * slider, while values are read from and written to its number field, and changes leave through
 * nodeMessage.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSLIDEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSLIDEEDIT_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

namespace Zr
{
class ZrSliderEditCombiWidget;

// A numeric parameter as one slider row with its number field.
class ZrNodeMatrixSlideEdit : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixSlideEdit(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixSlideEdit() override;

    // Takes the limits and step as doubles, but the fraction of pageSize is dropped.
    Q_INVOKABLE void setRange(double min, double max, double step, double pageSize);

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    // Has no effect.
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    // Has no effect; the name is not stored.
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    ZrSliderEditCombiWidget* row() const { return m_row; }

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();

protected slots:
    // Ignores its argument: the value sent is read again from the number field, so it agrees with
    // currentSetting().
    void slotValueChanged(double value);

private:
    // Child of this widget, which deletes it.
    ZrSliderEditCombiWidget* m_row;
};
} // namespace Zr

#endif

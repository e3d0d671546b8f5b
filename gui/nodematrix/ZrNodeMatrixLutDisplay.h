/*
 * Declares a widget that shows a lookup table as curves and acts as a pure receiver of parameter
 * values: they come in through preset or display, while the editing and sending calls do nothing.
 * preset rewrites the three data members together and paintEvent reads them together, so they must
 * stay in step.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLUTDISPLAY_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLUTDISPLAY_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "lut/ZRlut.h"

#include <QWidget>

#include <vector>

namespace Zr
{
// Draws the curves of the 16-bit table a node publishes; sends nothing.
class ZrNodeMatrixLutDisplay : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    // Posted to itself by preset; answered with one repaint.
    static const int RepaintEventType = 1000;

    ZrNodeMatrixLutDisplay(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixLutDisplay() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZRlut<unsigned short> m_lut;
    // One element per channel, each the entry count minus 1; empty until preset accepts a table.
    std::vector<unsigned short> m_fullScale;
    unsigned long m_entries = 0;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXBALLROWS_H
#define GUI_NODEMATRIX_ZRNODEMATRIXBALLROWS_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <vector>

class QLabel;

namespace Zr
{
class ZrColorBallControl;
class ZrSliderEditCombiWidget;

// RGB triplet parameter: a colour ball over R, G, B and Lum rows, with the rows of a kind of
// panel between B and Lum; sends R+Lum, G+Lum, B+Lum. The colour sphere and the lift control.
class ZrNodeMatrixBallRows : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    Q_INVOKABLE void setRgbScaleShift(double shift = 0.0);
    Q_INVOKABLE void setRgbStepFactor(double factor = 1.0);
    Q_INVOKABLE void setRgbRange(double min, double max, double step, double pageSize, double decimals);
    Q_INVOKABLE void setRgbLabels(const QString& red, const QString& green, const QString& blue);
    Q_INVOKABLE void setLumRange(double min, double max, double step, double pageSize, double decimals);
    Q_INVOKABLE void setLumLabel(const QString& lum);
    Q_INVOKABLE void setLuminance(double value);
    Q_INVOKABLE void hideControl(const QString& name, bool val = true);

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    ZrColorBallControl* ball() const { return m_ball; }
    ZrSliderEditCombiWidget* row(const QString& name) const;
    // R, G, B and Lum only.
    QLabel* label(const QString& name) const;

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();
    void reset();

public slots:
    void slotEditingFinished();

protected slots:
    void slotValueChanged(double value);
    void slotColorChanged(QColor color);
    void slotLuminanceChanged(double value);

protected:
    struct ExtraRow
    {
        const char* name;
        double min, max, step, page;
    };
    // The extra rows stand between B and Lum, in the order given; hideControl reaches them too.
    ZrNodeMatrixBallRows(const QString& parameterName, QWidget* parent, const std::vector<ExtraRow>& extraRows);

    // Runs after the rows took the ball's colour or a preset.
    virtual void showBallExtras() {}

    ZrColorBallControl* m_ball;
    ZrSliderEditCombiWidget* m_rRow;
    ZrSliderEditCombiWidget* m_bRow;
    ZrSliderEditCombiWidget* m_gRow;
    ZrSliderEditCombiWidget* m_lumRow;
    QList<ZrSliderEditCombiWidget*> m_extraRows;
    QList<ZrSliderEditCombiWidget*> m_sliders;
    QList<QLabel*> m_labels;
    bool m_ballUpdate = false;
    bool m_rowUpdate = false;
    double m_rgbScaleShift = 0.0;
    double m_rgbStepFactor = 1.0;
    QLabel* m_rLabel;
    QLabel* m_gLabel;
    QLabel* m_bLabel;
    QLabel* m_lumLabel;
};
} // namespace Zr

#endif

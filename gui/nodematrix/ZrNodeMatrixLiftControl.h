#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLIFTCONTROL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLIFTCONTROL_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;

namespace Zr
{
class ZrColorBallControl;
class ZrSliderEditCombiWidget;

// RGB triplet parameter steered by a colour ball and its temperature and tint rows; the R, G and B
// rows start hidden. Sends R+Lum, G+Lum, B+Lum.
class ZrNodeMatrixLiftControl : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixLiftControl(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixLiftControl() override;

    Q_INVOKABLE void setRgbScaleShift(double shift = 0.0);
    Q_INVOKABLE void setRgbStepFactor(double factor = 1.0);
    Q_INVOKABLE void setRgbRange(double min, double max, double step, double pageSize, double decimals);
    Q_INVOKABLE void setRgbLabels(const QString& red, const QString& green, const QString& blue);
    Q_INVOKABLE void setLumRange(double min, double max, double step, double pageSize, double decimals);
    Q_INVOKABLE void setLumLabel(const QString& lum);
    Q_INVOKABLE void setLuminance(double value);
    Q_INVOKABLE void hideControl(const QString& name, bool val = true);
    Q_INVOKABLE void setColorBallTitle(const QString& title);
    Q_INVOKABLE void setTempTint(double temp, double tint);
    Q_INVOKABLE void setHandleMovementDivisor(double div);

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    ZrColorBallControl* ball() const { return m_ball; }
    ZrSliderEditCombiWidget* row(const QString& name) const;
    QLabel* label(const QString& name) const;

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();
    void reset();
    void colorBallReleased();

public slots:
    void slotEditingFinished();

protected slots:
    void slotValueChanged(double value);
    void slotColorChanged(QColor color);
    void slotLuminanceChanged(double value);
    void slotSetTint(double value);
    void slotSetTemp(double value);

private:
    // Temp and Tint show the handle's projections without moving the ball.
    void showTempTint();

    ZrColorBallControl* m_ball;
    ZrSliderEditCombiWidget* m_rRow;
    ZrSliderEditCombiWidget* m_bRow;
    ZrSliderEditCombiWidget* m_gRow;
    ZrSliderEditCombiWidget* m_lumRow;
    ZrSliderEditCombiWidget* m_tempRow;
    ZrSliderEditCombiWidget* m_tintRow;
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

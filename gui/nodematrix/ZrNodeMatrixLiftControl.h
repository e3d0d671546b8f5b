#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLIFTCONTROL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLIFTCONTROL_H

#include "gui/nodematrix/ZrNodeMatrixBallRows.h"

namespace Zr
{
// RGB triplet parameter steered by a colour ball and its temperature and tint rows; the R, G and B
// rows start hidden. Sends R+Lum, G+Lum, B+Lum.
class ZrNodeMatrixLiftControl : public ZrNodeMatrixBallRows
{
    Q_OBJECT

public:
    ZrNodeMatrixLiftControl(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixLiftControl() override;

    Q_INVOKABLE void setColorBallTitle(const QString& title);
    Q_INVOKABLE void setTempTint(double temp, double tint);
    Q_INVOKABLE void setHandleMovementDivisor(double div);

signals:
    void colorBallReleased();

protected slots:
    void slotSetTint(double value);
    void slotSetTemp(double value);

protected:
    // Temp and Tint show the handle's projections without moving the ball.
    void showBallExtras() override;

private:
    ZrSliderEditCombiWidget* m_tempRow;
    ZrSliderEditCombiWidget* m_tintRow;
};
} // namespace Zr

#endif

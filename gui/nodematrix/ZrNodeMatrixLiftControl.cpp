/*
 * Couples a colour ball with a Temp and a Tint row in both directions. A row that changes reaches
 * the ball through slotSetTemp() or slotSetTint(), and showBallExtras() brings the ball's values
 * back into the rows. m_rowUpdate separates the two paths: while it is set, both slots ignore what
 * the rows report.
 */
#include "gui/nodematrix/ZrNodeMatrixLiftControl.h"

#include "gui/nodematrix/ZrColorBallControl.h"
#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"

#include <QDebug>
#include <QLabel>

namespace Zr
{
// Indices 0 and 1 rely on the order of the list given to the base, Temp before Tint.
ZrNodeMatrixLiftControl::ZrNodeMatrixLiftControl(const QString& parameterName, QWidget* parent)
    : ZrNodeMatrixBallRows(parameterName, parent, {{"Temp", -1, 1, 0.01, 0}, {"Tint", -1, 1, 0.01, 0}}),
      m_tempRow(m_extraRows.at(0)), m_tintRow(m_extraRows.at(1))
{
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow})
        r->hide();
    for (QLabel* l : {m_rLabel, m_gLabel, m_bLabel})
        l->hide();
    connect(m_tempRow, SIGNAL(valueChanged(double)), this, SLOT(slotSetTemp(double)));
    connect(m_tintRow, SIGNAL(valueChanged(double)), this, SLOT(slotSetTint(double)));
    for (ZrSliderEditCombiWidget* r : {m_tempRow, m_tintRow})
    {
        connect(r->slider(), SIGNAL(sliderPressed()), m_ball, SLOT(slotSetTempTintBase()));
        connect(r->slider(), SIGNAL(sliderReleased()), m_ball, SLOT(slotSetTempTintBase()));
    }
}

ZrNodeMatrixLiftControl::~ZrNodeMatrixLiftControl()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixLiftControl instance %1 parameter %2").arg(objectName(), parameterName());
}

void ZrNodeMatrixLiftControl::showBallExtras()
{
    // The earlier flag is put back rather than cleared, so a call made inside another guarded
    // update does not lift that guard too early.
    const bool guarded = m_rowUpdate;
    m_rowUpdate = true;
    m_tintRow->edit()->setValue(m_ball->getTint());
    m_tempRow->edit()->setValue(m_ball->getTemp());
    m_rowUpdate = guarded;
}

void ZrNodeMatrixLiftControl::setColorBallTitle(const QString& title)
{
    m_ball->setTitle(title);
}

void ZrNodeMatrixLiftControl::setTempTint(double temp, double tint)
{
    // The guard keeps slotSetTemp() and slotSetTint() from passing these two values on to the
    // ball.
    const bool guarded = m_rowUpdate;
    m_rowUpdate = true;
    m_tempRow->edit()->setValue(temp);
    m_tintRow->edit()->setValue(tint);
    m_rowUpdate = guarded;
}

void ZrNodeMatrixLiftControl::setHandleMovementDivisor(double div)
{
    m_ball->setHandleMovementDivisor(div);
}

void ZrNodeMatrixLiftControl::slotSetTemp(double value)
{
    if (!m_rowUpdate)
        m_ball->slotSetTemp(value);
}

void ZrNodeMatrixLiftControl::slotSetTint(double value)
{
    if (!m_rowUpdate)
        m_ball->slotSetTint(value);
}
} // namespace Zr

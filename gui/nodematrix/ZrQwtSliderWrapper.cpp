/*
 * Styles a horizontal Qwt slider as a bare groove and keeps the last two values it reported. The
 * constructor's own connection shifts the current value into the previous one on each
 * valueChanged.
 */
#include "gui/nodematrix/ZrQwtSliderWrapper.h"

#include <cmath>

namespace Zr
{
ZrQwtSliderWrapper::ZrQwtSliderWrapper(QWidget* parent) : QwtSlider(Qt::Horizontal, parent)
{
    setScalePosition(QwtSlider::NoScale);
    setTrough(false);
    setGroove(true);
    setWrapping(false);
    QPalette pal = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        pal.setBrush(QPalette::ColorGroup(group), QPalette::Dark, QBrush(QColor(QStringLiteral("#28282A"))));
    setPalette(pal);
    m_current = value();
    m_previous = m_current;
    connect(this, SIGNAL(valueChanged(double)), this, SLOT(remember(double)));
}

void ZrQwtSliderWrapper::setRange(double min, double max, double step, int pageSize)
{
    setScale(min, max);
    // The step becomes a count over the range: 0 to 255 by 1 gives 255 steps; a step of 0 or less
    // keeps the old count.
    if (step > 0)
        setTotalSteps(static_cast<uint>(std::lround((max - min) / step)));
    setPageSteps(static_cast<uint>(qMax(pageSize, 0)));
}

void ZrQwtSliderWrapper::remember(double value)
{
    m_previous = m_current;
    m_current = value;
}
} // namespace Zr

/*
 * Joins a slider and a number field so that a change in either one moves the other and is reported
 * once. Each slot raises its flag before it sets the other control; a valueChanged that comes back
 * meanwhile finds the flag up and is ignored.
 */
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"

#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"

#include <QHBoxLayout>

namespace Zr
{
ZrSliderEditCombiWidget::ZrSliderEditCombiWidget(QWidget* parent)
    : QWidget(parent), m_slider(nullptr), m_edit(nullptr), m_name(QStringLiteral("unnamed"))
{
    auto* layout = new QHBoxLayout;
    m_slider = new ZrQwtSliderWrapper(this);
    m_slider->setHandleSize(QSize(4, 15));
    m_slider->setRange(0, 255, 1, 5);
    layout->addWidget(m_slider, 0);
    m_edit = new ZrDoubleLineEdit;
    m_edit->setMaximumWidth(50);
    layout->addWidget(m_edit);
    connect(m_slider, SIGNAL(valueChanged(double)), this, SLOT(slotSliderChanged(double)));
    connect(m_edit, SIGNAL(valueChanged(double)), this, SLOT(slotEditChanged(double)));
    setMaximumHeight(35);
    setLayout(layout);
}

void ZrSliderEditCombiWidget::setReadOnly(bool readOnly)
{
    m_slider->setReadOnly(readOnly);
    m_edit->setReadOnly(readOnly);
}

void ZrSliderEditCombiWidget::setRange(double min, double max, double step, double pageSize, double)
{
    // The page size is cut to a whole number: 5.9 becomes 5.
    m_slider->setRange(min, max, step, static_cast<int>(pageSize));
}

void ZrSliderEditCombiWidget::slotSliderChanged(double value)
{
    if (m_editToSlider)
        return;
    m_sliderToEdit = true;
    m_edit->setValue(value);
    // Receivers run while the flag is still up, so a change they make to the field itself is not
    // passed on to the slider.
    emit valueChanged(value);
    m_sliderToEdit = false;
}

void ZrSliderEditCombiWidget::slotEditChanged(double value)
{
    if (m_sliderToEdit)
        return;
    m_editToSlider = true;
    m_slider->setValue(value);
    emit valueChanged(value);
    m_editToSlider = false;
}
} // namespace Zr

#ifndef GUI_NODEMATRIX_ZRQWTSLIDERWRAPPER_H
#define GUI_NODEMATRIX_ZRQWTSLIDERWRAPPER_H

#include <qwt_slider.h>

namespace Zr
{
// Horizontal Qwt slider in the program's slot colour; remembers the value before the last change.
class ZrQwtSliderWrapper : public QwtSlider
{
    Q_OBJECT

public:
    // Groove only, no trough and no scale; the handle is 4 along the groove and 15 across.
    explicit ZrQwtSliderWrapper(QWidget* parent = nullptr);

    // Range, step and page in the old range-object terms.
    void setRange(double min, double max, double step, int pageSize);
    double previousValue() const { return m_previous; }

private slots:
    void remember(double value);

private:
    double m_previous = 0.0;
    double m_current = 0.0;
};
} // namespace Zr

#endif

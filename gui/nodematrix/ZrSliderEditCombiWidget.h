#ifndef GUI_NODEMATRIX_ZRSLIDEREDITCOMBIWIDGET_H
#define GUI_NODEMATRIX_ZRSLIDEREDITCOMBIWIDGET_H

#include <QWidget>

namespace Zr
{
class ZrDoubleLineEdit;
class ZrQwtSliderWrapper;

// A slider with a number field beside it, kept in step; reports one value per change.
class ZrSliderEditCombiWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSliderEditCombiWidget(QWidget* parent = nullptr);

    ZrDoubleLineEdit* edit() const { return m_edit; }
    ZrQwtSliderWrapper* slider() const { return m_slider; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    void setReadOnly(bool readOnly);
    // decimals has no effect.
    void setRange(double min, double max, double step, double pageSize, double decimals);

signals:
    void valueChanged(double val);

protected slots:
    void slotSliderChanged(double value);
    void slotEditChanged(double value);

private:
    ZrQwtSliderWrapper* m_slider;
    ZrDoubleLineEdit* m_edit;
    QString m_name;
    bool m_editToSlider = false;
    bool m_sliderToEdit = false;
};
} // namespace Zr

#endif

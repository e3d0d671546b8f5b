#ifndef PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURCONTROLMAINWINDOW_H
#define PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURCONTROLMAINWINDOW_H

#include <QMainWindow>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QSlider;
class QSpinBox;

// Shared by both lists of the window.
extern const QString comboBoxStyle;

// The colour-temperature control's window: temperature and tint sliders with their fields, the
// colour-space list and the hidden data-set list. Every change is reported with posting = true.
class NorvaColorTemperaturControlMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    NorvaColorTemperaturControlMainWindow();
    ~NorvaColorTemperaturControlMainWindow() override;

    void createControls();
    QString createRainbowSliderStyle() const;
    QString createTintSliderStyle() const;
    // Fits the colour-space list to the data set and reports the selected entry.
    void adjustForColorProcessing(const QString& dataSet);

    QComboBox* dataSetList() const { return m_dataSetList; }
    QComboBox* colorSpaceList() const { return m_colorSpaceList; }
    QSpinBox* temperatureField() const { return m_temperatureField; }
    QSlider* temperatureSlider() const { return m_temperatureSlider; }
    QDoubleSpinBox* tintField() const { return m_tintField; }
    QSlider* tintSlider() const { return m_tintSlider; }

signals:
    void colorTemperatureValueChanged(int value, bool posting);
    void tintValueChanged(double value, bool posting);
    void versionChanged(QString version, bool posting);
    void colorSpaceChanged(QString space, bool posting);

private slots:
    void slotColorTemperatureSliderChanged(int position);
    void slotTemperatureFieldChanged(int value);
    void slotTintSliderChanged(int position);
    void slotMapTintSpinBox(double value);
    void slotVersionChanged(QString version);
    void slotColorSpaceChanged(QString space);

private:
    QGridLayout* m_mainLayout = nullptr;
    QComboBox* m_dataSetList = nullptr;
    QComboBox* m_colorSpaceList = nullptr;
    QSpinBox* m_temperatureField = nullptr;
    QSlider* m_temperatureSlider = nullptr;
    QDoubleSpinBox* m_tintField = nullptr;
    QSlider* m_tintSlider = nullptr;
};

#endif

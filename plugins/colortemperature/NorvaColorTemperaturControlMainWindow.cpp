#include "plugins/colortemperature/NorvaColorTemperaturControlMainWindow.h"

#include <QColor>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

const QString comboBoxStyle = QStringLiteral(
    "        QComboBox {border: none; font: 10px; background: #28282A; }        QComboBox::drop-down {            "
    "subcontrol-origin: padding;            width: 15px;            border: none;        }         "
    "QComboBox::down-arrow:on { top: 1px; left: 1px; }        QComboBox QAbstractItemView {             "
    "background: rgb(0, 0, 0);             border-width: 3px;             border-top: none;             color: "
    "rgb(150, 150, 160);             selection-color: rgb(255, 255, 255);             selection-background-color: "
    "rgb(0, 0, 0);        }");

namespace
{
const QStringList allColorSpaces{"ITU709", "ITU709_26Jan11", "P3", "P3_26Jan11", "Film", "-unity-"};
} // namespace

NorvaColorTemperaturControlMainWindow::NorvaColorTemperaturControlMainWindow() : QMainWindow(nullptr)
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setWindowTitle(QStringLiteral("NorvaColorTemperaturControl"));
    m_mainLayout = new QGridLayout(central);
    createControls();
}

NorvaColorTemperaturControlMainWindow::~NorvaColorTemperaturControlMainWindow()
{
    qDebug().noquote() << "~NorvaColorTemperaturControlMainWindow";
}

void NorvaColorTemperaturControlMainWindow::createControls()
{
    auto* inner = new QWidget(this);
    auto* grid = new QGridLayout(inner);
    grid->setVerticalSpacing(2);

    auto* dataSetLabel = new QLabel(QStringLiteral("Data Set"), inner);
    grid->addWidget(dataSetLabel, 0, 0);
    m_dataSetList = new QComboBox(inner);
    m_dataSetList->setStyleSheet(comboBoxStyle);
    m_dataSetList->setMaximumHeight(20);
    m_dataSetList->addItems({"Norva 31Oct10", "Norva 02Jun10", "Norva 25Mar10", "Norva Orel3", "R52", "R52 2010"});
    grid->addWidget(m_dataSetList, 0, 1);

    grid->addWidget(new QLabel(QStringLiteral("Color Space"), inner), 1, 0);
    m_colorSpaceList = new QComboBox(inner);
    m_colorSpaceList->setStyleSheet(comboBoxStyle);
    m_colorSpaceList->setMaximumHeight(20);
    m_colorSpaceList->addItems(allColorSpaces);
    grid->addWidget(m_colorSpaceList, 1, 1);

    auto* temperatureLabel = new QLabel(QStringLiteral("Temperature K"), inner);
    temperatureLabel->setMaximumHeight(15);
    grid->addWidget(temperatureLabel, 2, 0);
    m_temperatureField = new QSpinBox(inner);
    m_temperatureField->setRange(2000, 11500);
    m_temperatureField->setSingleStep(50);
    m_temperatureField->setMaximumHeight(15);
    grid->addWidget(m_temperatureField, 2, 1);

    m_temperatureSlider = new QSlider(Qt::Horizontal, inner);
    m_temperatureSlider->setRange(2000, 10000);
    m_temperatureSlider->setTickPosition(QSlider::TicksBelow);
    m_temperatureSlider->setTickInterval(100);
    m_temperatureSlider->setSingleStep(50);
    m_temperatureSlider->setPageStep(100);
    m_temperatureSlider->setMaximumHeight(10);
    m_temperatureSlider->setStyleSheet(createRainbowSliderStyle());
    grid->addWidget(m_temperatureSlider, 3, 0, 1, 2);

    auto* tintLabel = new QLabel(QStringLiteral("G/M Tint"), inner);
    tintLabel->setMaximumHeight(15);
    grid->addWidget(tintLabel, 4, 0);
    m_tintField = new QDoubleSpinBox(inner);
    m_tintField->setRange(-8.0, 8.0);
    m_tintField->setSingleStep(0.1);
    m_tintField->setDecimals(1);
    m_tintField->setMaximumHeight(15);
    grid->addWidget(m_tintField, 4, 1);

    m_tintSlider = new QSlider(Qt::Horizontal, inner);
    m_tintSlider->setRange(-80, 80);
    m_tintSlider->setTickPosition(QSlider::TicksBelow);
    m_tintSlider->setTickInterval(1);
    m_tintSlider->setSingleStep(1);
    m_tintSlider->setPageStep(10);
    m_tintSlider->setMaximumHeight(10);
    m_tintSlider->setStyleSheet(createTintSliderStyle());
    grid->addWidget(m_tintSlider, 5, 0, 1, 2);

    // The data set changes only through stored settings.
    dataSetLabel->hide();
    m_dataSetList->hide();

    // Connected last, so that building the window reports nothing.
    connect(m_dataSetList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { slotVersionChanged(m_dataSetList->currentText()); });
    connect(m_colorSpaceList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { slotColorSpaceChanged(m_colorSpaceList->currentText()); });
    connect(m_temperatureSlider, &QSlider::valueChanged, this,
            &NorvaColorTemperaturControlMainWindow::slotColorTemperatureSliderChanged);
    connect(m_temperatureSlider, &QSlider::valueChanged, m_temperatureField, &QSpinBox::setValue);
    connect(m_temperatureField, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NorvaColorTemperaturControlMainWindow::slotTemperatureFieldChanged);
    connect(m_tintSlider, &QSlider::valueChanged, this, &NorvaColorTemperaturControlMainWindow::slotTintSliderChanged);
    connect(m_tintField, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &NorvaColorTemperaturControlMainWindow::slotMapTintSpinBox);

    m_mainLayout->addWidget(inner, 0, 0);
}

QString NorvaColorTemperaturControlMainWindow::createRainbowSliderStyle() const
{
    QString style =
        QStringLiteral("QFrame ,  QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0 ");
    double hue = 0.0;
    for (int i = 0; i < 32; ++i)
    {
        const double t = i / 31.0;
        double saturation = 1.0;
        if (t <= 0.378)
            hue = (t / 0.378) * 60.0 / 360.0;
        else
            saturation = (1.0 - t) / 0.622;
        const double value = 0.4 * t + 0.6;
        const QColor color = QColor::fromHsvF(hue, saturation, value, 1.0);
        style += QString::asprintf(", stop:%0.2f ", t) + color.name();
    }
    style += QStringLiteral(" ); }");
    return style;
}

QString NorvaColorTemperaturControlMainWindow::createTintSliderStyle() const
{
    return QStringLiteral("QFrame ,  QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                          "stop:0.0 #ca1f7b, stop:0.5 #cacaca, stop:1 #00ff00); }");
}

void NorvaColorTemperaturControlMainWindow::adjustForColorProcessing(const QString& dataSet)
{
    const QString remembered = m_colorSpaceList->currentText();
    m_colorSpaceList->clear();
    const QStringList entries =
        dataSet == QLatin1String("Norva 31Oct10") ? allColorSpaces : QStringList{"ITU709", "P3"};
    m_colorSpaceList->insertItems(0, entries);
    const int found = entries.indexOf(remembered);
    m_colorSpaceList->setCurrentIndex(found >= 0 ? found : 0);
    emit colorSpaceChanged(m_colorSpaceList->currentText(), true);
}

void NorvaColorTemperaturControlMainWindow::slotColorTemperatureSliderChanged(int position)
{
    emit colorTemperatureValueChanged(position, true);
}

void NorvaColorTemperaturControlMainWindow::slotTemperatureFieldChanged(int value)
{
    m_temperatureSlider->setValue(value);
    // The field reaches beyond the slider: it shows the value in use, not one that was clamped away.
    if (m_temperatureField->value() != m_temperatureSlider->value())
        m_temperatureField->setValue(m_temperatureSlider->value());
}

void NorvaColorTemperaturControlMainWindow::slotTintSliderChanged(int position)
{
    const double tint = position / 10.0;
    m_tintField->setValue(tint);
    emit tintValueChanged(tint, true);
}

void NorvaColorTemperaturControlMainWindow::slotMapTintSpinBox(double value)
{
    // Halves go to the even neighbour (the default rounding mode).
    m_tintSlider->setValue(static_cast<int>(std::nearbyint(value * 10.0)));
}

void NorvaColorTemperaturControlMainWindow::slotVersionChanged(QString version)
{
    emit versionChanged(version, true);
}

void NorvaColorTemperaturControlMainWindow::slotColorSpaceChanged(QString space)
{
    emit colorSpaceChanged(space, true);
}

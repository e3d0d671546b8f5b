#include "gui/nodematrix/ZrNodeMatrixLiftControl.h"

#include "gui/nodematrix/ZrColorBallControl.h"
#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrRgbTriplet.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"
#include "gui/toolkit/KivoApplication.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace Zr
{
namespace
{
QFont labelFont()
{
    auto* app = qobject_cast<KivoApplication*>(QCoreApplication::instance());
    QFont font = app ? app->getTitleFontCopy() : QFont();
    font.setPointSize(10);
    return font;
}
} // namespace

ZrNodeMatrixLiftControl::ZrNodeMatrixLiftControl(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_ball(nullptr), m_rRow(nullptr),
      m_bRow(nullptr), m_gRow(nullptr), m_lumRow(nullptr), m_tempRow(nullptr), m_tintRow(nullptr), m_rLabel(nullptr),
      m_gLabel(nullptr), m_bLabel(nullptr), m_lumLabel(nullptr)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    m_ball = new ZrColorBallControl(this, QString());
    m_ball->createBall(150, QColor(QStringLiteral("#28282A")), 0.32, 0.0, true, 8);
    connect(m_ball, SIGNAL(colorChanged(QColor)), this, SLOT(slotColorChanged(QColor)));
    connect(m_ball, SIGNAL(reset()), this, SIGNAL(reset()));
    auto* top = new QHBoxLayout;
    top->addWidget(m_ball, 0, Qt::AlignRight);
    grid->addLayout(top, 0, 0, 1, 2);

    struct RowSpec
    {
        const char* name;
        double min, max, step, page;
        ZrSliderEditCombiWidget** row;
        QLabel** label;
    };
    QLabel* tempLabel = nullptr;
    QLabel* tintLabel = nullptr;
    const RowSpec rows[] = {
        {"R", 0, 1, 0.01, 0, &m_rRow, &m_rLabel},         {"G", 0, 1, 0.01, 0, &m_gRow, &m_gLabel},
        {"B", 0, 1, 0.01, 1, &m_bRow, &m_bLabel},         {"Temp", -1, 1, 0.01, 0, &m_tempRow, &tempLabel},
        {"Tint", -1, 1, 0.01, 0, &m_tintRow, &tintLabel}, {"Lum", -25, 25, 1, 5, &m_lumRow, &m_lumLabel}};
    int gridRow = 1;
    for (const RowSpec& spec : rows)
    {
        auto* label = new QLabel(QString::fromLatin1(spec.name), this);
        auto* row = new ZrSliderEditCombiWidget(this);
        row->setName(label->text());
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        row->slider()->setRange(spec.min, spec.max, spec.step, static_cast<int>(spec.page));
        grid->addWidget(label, gridRow, 0);
        grid->addWidget(row, gridRow, 1);
        *spec.row = row;
        *spec.label = label;
        ++gridRow;
    }
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow})
        r->hide();
    for (QLabel* l : {m_rLabel, m_gLabel, m_bLabel})
        l->hide();
    m_sliders << m_rRow << m_gRow << m_bRow << m_tempRow << m_tintRow;
    m_labels << m_rLabel << m_gLabel << m_bLabel;
    for (ZrSliderEditCombiWidget* row : {m_rRow, m_gRow, m_bRow})
        connect(row, SIGNAL(valueChanged(double)), this, SLOT(slotValueChanged(double)));
    connect(m_tempRow, SIGNAL(valueChanged(double)), this, SLOT(slotSetTemp(double)));
    connect(m_tintRow, SIGNAL(valueChanged(double)), this, SLOT(slotSetTint(double)));
    connect(m_lumRow, SIGNAL(valueChanged(double)), this, SLOT(slotLuminanceChanged(double)));
    for (ZrSliderEditCombiWidget* r : {m_tempRow, m_tintRow})
    {
        connect(r->slider(), SIGNAL(sliderPressed()), m_ball, SLOT(slotSetTempTintBase()));
        connect(r->slider(), SIGNAL(sliderReleased()), m_ball, SLOT(slotSetTempTintBase()));
    }
    const QFont font = labelFont();
    for (QLabel* label : {m_rLabel, m_gLabel, m_bLabel, tempLabel, tintLabel, m_lumLabel})
        label->setFont(font);
    setLayout(grid);
}

ZrNodeMatrixLiftControl::~ZrNodeMatrixLiftControl()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixLiftControl instance %1 parameter %2").arg(objectName(), parameterName());
}

ZrSliderEditCombiWidget* ZrNodeMatrixLiftControl::row(const QString& name) const
{
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow, m_lumRow, m_tempRow, m_tintRow})
        if (r->name() == name)
            return r;
    return nullptr;
}

QLabel* ZrNodeMatrixLiftControl::label(const QString& name) const
{
    if (name == QLatin1String("R"))
        return m_rLabel;
    if (name == QLatin1String("G"))
        return m_gLabel;
    if (name == QLatin1String("B"))
        return m_bLabel;
    if (name == QLatin1String("Lum"))
        return m_lumLabel;
    return nullptr;
}

void ZrNodeMatrixLiftControl::setRgbScaleShift(double shift)
{
    m_rgbScaleShift = shift;
}

void ZrNodeMatrixLiftControl::setRgbStepFactor(double factor)
{
    m_rgbStepFactor = factor;
}

void ZrNodeMatrixLiftControl::setRgbRange(double min, double max, double step, double pageSize, double decimals)
{
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow})
        r->setRange(min, max, step, pageSize, decimals);
}

void ZrNodeMatrixLiftControl::setRgbLabels(const QString& red, const QString& green, const QString& blue)
{
    m_rLabel->setText(red.trimmed());
    m_gLabel->setText(green.trimmed());
    m_bLabel->setText(blue.trimmed());
}

void ZrNodeMatrixLiftControl::setLumRange(double min, double max, double step, double pageSize, double decimals)
{
    m_lumRow->setRange(min, max, step, pageSize, decimals);
}

void ZrNodeMatrixLiftControl::setLumLabel(const QString& lum)
{
    m_lumLabel->setText(lum.trimmed());
}

void ZrNodeMatrixLiftControl::setLuminance(double value)
{
    m_lumRow->edit()->setValue(value);
}

void ZrNodeMatrixLiftControl::hideControl(const QString& name, bool val)
{
    for (ZrSliderEditCombiWidget* r : m_sliders)
    {
        if (r->name() != name)
            continue;
        r->setVisible(!val);
        for (QLabel* l : m_labels)
            if (l->text() == name)
                l->setVisible(!val);
        return;
    }
}

QObject* ZrNodeMatrixLiftControl::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixLiftControl::currentSetting() const
{
    const double lum = m_lumRow->edit()->value();
    return QVariant(
        formatRgbTriplet(m_rRow->edit()->value() + lum, m_gRow->edit()->value() + lum, m_bRow->edit()->value() + lum));
}

void ZrNodeMatrixLiftControl::preset(const QVariant& value)
{
    if (value.type() != QVariant::String)
        return;
    double a = 0, b = 0, c = 0;
    if (!parseRgbTriplet(value.toString(), a, b, c))
        return;
    const double m = (a + b + c) / 3.0;
    m_rRow->edit()->setValue(a - m);
    m_gRow->edit()->setValue(b - m);
    m_bRow->edit()->setValue(c - m);
    m_lumRow->edit()->setValue(m);
    showTempTint();
}

void ZrNodeMatrixLiftControl::showTempTint()
{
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

void ZrNodeMatrixLiftControl::setEditable(bool editable)
{
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow, m_lumRow, m_tempRow, m_tintRow})
        r->setReadOnly(!editable);
}

void ZrNodeMatrixLiftControl::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixLiftControl::addNodeActionName(const QString&) {}

void ZrNodeMatrixLiftControl::display(const QVariant& value)
{
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixLiftControl::slotEditingFinished()
{
    emit nodeMessage(parameterName(), currentSetting(), m_render);
    m_render = true;
}

void ZrNodeMatrixLiftControl::slotColorChanged(QColor color)
{
    if (m_ballUpdate)
        return;
    m_rowUpdate = true;
    m_rRow->edit()->setValue(color.redF() * m_rgbStepFactor - m_rgbScaleShift);
    m_gRow->edit()->setValue(color.greenF() * m_rgbStepFactor - m_rgbScaleShift);
    m_bRow->edit()->setValue(color.blueF() * m_rgbStepFactor - m_rgbScaleShift);
    m_tintRow->edit()->setValue(m_ball->getTint());
    m_tempRow->edit()->setValue(m_ball->getTemp());
    m_rowUpdate = false;
    slotEditingFinished();
}

void ZrNodeMatrixLiftControl::slotValueChanged(double)
{
    if (m_rowUpdate)
        return;
    m_ballUpdate = true;
    if (auto* row = qobject_cast<ZrSliderEditCombiWidget*>(sender()))
    {
        const double s = row->edit()->value();
        // Before the ball's first colour the rows start from black.
        QColor colour = m_ball->color().isValid() ? m_ball->color() : QColor::fromRgbF(0, 0, 0);
        const double c = qBound(0.0, (s + m_rgbScaleShift) / m_rgbStepFactor, 1.0);
        if (row->name() == QLatin1String("R"))
            colour.setRedF(c);
        else if (row->name() == QLatin1String("G"))
            colour.setGreenF(c);
        else if (row->name() == QLatin1String("B"))
            colour.setBlueF(c);
        m_ball->setColor(colour);
    }
    m_ballUpdate = false;
    slotEditingFinished();
}

void ZrNodeMatrixLiftControl::slotLuminanceChanged(double)
{
    slotEditingFinished();
}
} // namespace Zr

/*
 * Builds the control for an RGB triplet, in which a colour ball and the R, G and B rows edit the
 * same colour and a Lum row adds a common offset. A move of the ball goes to the rows through
 * slotColorChanged(), a move of a row goes to the ball through slotValueChanged(), and two flags
 * stop a change from running back to where it began. These paths end in slotEditingFinished(),
 * which sends the combined triplet. In the other direction, preset() splits a triplet into its
 * mean and three differences. Extra rows are laid out here but do not enter the triplet.
 */
#include "gui/nodematrix/ZrNodeMatrixBallRows.h"

#include "gui/nodematrix/ZrColorBallControl.h"
#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrRgbTriplet.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"
#include "gui/toolkit/KivoApplication.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace Zr
{
namespace
{
// The cast gives null if the application object is of another class, and Qt's default font is used
// then. The size is 10 points either way.
QFont labelFont()
{
    auto* app = qobject_cast<KivoApplication*>(QCoreApplication::instance());
    QFont font = app ? app->getTitleFontCopy() : QFont();
    font.setPointSize(10);
    return font;
}
} // namespace

ZrNodeMatrixBallRows::ZrNodeMatrixBallRows(const QString& parameterName, QWidget* parent,
                                           const std::vector<ExtraRow>& extraRows)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_ball(nullptr), m_rRow(nullptr),
      m_bRow(nullptr), m_gRow(nullptr), m_lumRow(nullptr), m_rLabel(nullptr), m_gLabel(nullptr), m_bLabel(nullptr),
      m_lumLabel(nullptr)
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

    // The two pointers say which members receive the created row and label. Extra rows carry null
    // for both and go into m_extraRows instead.
    struct RowSpec
    {
        ExtraRow row;
        ZrSliderEditCombiWidget** widget;
        QLabel** label;
    };
    std::vector<RowSpec> rows = {{{"R", 0, 1, 0.01, 0}, &m_rRow, &m_rLabel},
                                 {{"G", 0, 1, 0.01, 0}, &m_gRow, &m_gLabel},
                                 {{"B", 0, 1, 0.01, 1}, &m_bRow, &m_bLabel}};
    for (const ExtraRow& extra : extraRows)
        rows.push_back({extra, nullptr, nullptr});
    rows.push_back({{"Lum", -25, 25, 1, 5}, &m_lumRow, &m_lumLabel});
    const QFont font = labelFont();
    // Row 0 of the grid holds the ball. With two extra rows, R, G and B take rows 1 to 3, the
    // extras 4 and 5, and Lum row 6.
    int gridRow = 1;
    for (const RowSpec& spec : rows)
    {
        auto* label = new QLabel(QString::fromLatin1(spec.row.name), this);
        auto* row = new ZrSliderEditCombiWidget(this);
        // row() and slotValueChanged() identify a row by this name, and setRgbLabels() changes the
        // label text alone, so the name stays as it is.
        row->setName(label->text());
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        row->slider()->setRange(spec.row.min, spec.row.max, spec.row.step, static_cast<int>(spec.row.page));
        grid->addWidget(label, gridRow, 0);
        grid->addWidget(row, gridRow, 1);
        if (spec.widget)
        {
            *spec.widget = row;
            *spec.label = label;
        }
        else
        {
            m_extraRows << row;
        }
        label->setFont(font);
        ++gridRow;
    }
    // Has to follow the loop, which fills the member pointers; they are copied here and would
    // still be null before it. hideControl() searches this list, and Lum is not in it.
    m_sliders << m_rRow << m_gRow << m_bRow << m_extraRows;
    m_labels << m_rLabel << m_gLabel << m_bLabel;
    // Extra rows get no connection here, so their changes send nothing through this constructor's
    // wiring.
    for (ZrSliderEditCombiWidget* row : {m_rRow, m_gRow, m_bRow})
        connect(row, SIGNAL(valueChanged(double)), this, SLOT(slotValueChanged(double)));
    connect(m_lumRow, SIGNAL(valueChanged(double)), this, SLOT(slotLuminanceChanged(double)));
    setLayout(grid);
}

ZrSliderEditCombiWidget* ZrNodeMatrixBallRows::row(const QString& name) const
{
    for (ZrSliderEditCombiWidget* r : QList<ZrSliderEditCombiWidget*>{m_rRow, m_gRow, m_bRow, m_lumRow} + m_extraRows)
        if (r->name() == name)
            return r;
    return nullptr;
}

// Goes by the fixed names rather than the text shown, so label("R") still finds its label after
// setRgbLabels().
QLabel* ZrNodeMatrixBallRows::label(const QString& name) const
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

void ZrNodeMatrixBallRows::setRgbScaleShift(double shift)
{
    // A ball channel c from 0 to 1 appears in its row as c * factor - shift. With factor 2 and
    // shift 1 the rows run from -1 to 1, and 0.5 on the ball reads 0.
    m_rgbScaleShift = shift;
}

void ZrNodeMatrixBallRows::setRgbStepFactor(double factor)
{
    // slotValueChanged() divides by this factor, so it must not be 0.
    m_rgbStepFactor = factor;
}

void ZrNodeMatrixBallRows::setRgbRange(double min, double max, double step, double pageSize, double decimals)
{
    for (ZrSliderEditCombiWidget* r : {m_rRow, m_gRow, m_bRow})
        r->setRange(min, max, step, pageSize, decimals);
}

void ZrNodeMatrixBallRows::setRgbLabels(const QString& red, const QString& green, const QString& blue)
{
    m_rLabel->setText(red.trimmed());
    m_gLabel->setText(green.trimmed());
    m_bLabel->setText(blue.trimmed());
}

void ZrNodeMatrixBallRows::setLumRange(double min, double max, double step, double pageSize, double decimals)
{
    m_lumRow->setRange(min, max, step, pageSize, decimals);
}

void ZrNodeMatrixBallRows::setLumLabel(const QString& lum)
{
    m_lumLabel->setText(lum.trimmed());
}

void ZrNodeMatrixBallRows::setLuminance(double value)
{
    m_lumRow->edit()->setValue(value);
}

void ZrNodeMatrixBallRows::hideControl(const QString& name, bool val)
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

QObject* ZrNodeMatrixBallRows::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixBallRows::currentSetting() const
{
    // Lum is added to the three channels alike: rows 0.1, -0.1 and 0 with Lum 0.5 give 0.6, 0.4
    // and 0.5.
    const double lum = m_lumRow->edit()->value();
    return QVariant(
        formatRgbTriplet(m_rRow->edit()->value() + lum, m_gRow->edit()->value() + lum, m_bRow->edit()->value() + lum));
}

void ZrNodeMatrixBallRows::preset(const QVariant& value)
{
    // A value that is not a string, or does not parse as a triplet, leaves the rows untouched.
    if (value.type() != QVariant::String)
        return;
    double a = 0, b = 0, c = 0;
    if (!parseRgbTriplet(value.toString(), a, b, c))
        return;
    // The mean goes to Lum and the rest to the rows. For 0.6, 0.4, 0.5 the mean is 0.5 and the
    // rows get 0.1, -0.1 and 0, which currentSetting() adds up to the same triplet.
    const double m = (a + b + c) / 3.0;
    m_rRow->edit()->setValue(a - m);
    m_gRow->edit()->setValue(b - m);
    m_bRow->edit()->setValue(c - m);
    m_lumRow->edit()->setValue(m);
    showBallExtras();
}

void ZrNodeMatrixBallRows::setEditable(bool editable)
{
    for (ZrSliderEditCombiWidget* r : QList<ZrSliderEditCombiWidget*>{m_rRow, m_gRow, m_bRow, m_lumRow} + m_extraRows)
        r->setReadOnly(!editable);
}

// The render flag holds for this one message; slotEditingFinished() sets it back to true after
// sending.
void ZrNodeMatrixBallRows::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixBallRows::addNodeActionName(const QString&) {}

void ZrNodeMatrixBallRows::display(const QVariant& value)
{
    // While signals are blocked, setting the rows cannot send a nodeMessage from this widget. The
    // earlier state is restored rather than simply cleared, so a caller that had blocked signals
    // itself keeps them blocked.
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixBallRows::slotEditingFinished()
{
    emit nodeMessage(parameterName(), currentSetting(), m_render);
    m_render = true;
}

void ZrNodeMatrixBallRows::slotColorChanged(QColor color)
{
    // The colour came from slotValueChanged(), which sends the message itself.
    if (m_ballUpdate)
        return;
    // Keeps the three assignments below from each changing the ball and sending a half-updated
    // triplet; a single message follows once all rows are set.
    m_rowUpdate = true;
    m_rRow->edit()->setValue(color.redF() * m_rgbStepFactor - m_rgbScaleShift);
    m_gRow->edit()->setValue(color.greenF() * m_rgbStepFactor - m_rgbScaleShift);
    m_bRow->edit()->setValue(color.blueF() * m_rgbStepFactor - m_rgbScaleShift);
    showBallExtras();
    m_rowUpdate = false;
    slotEditingFinished();
}

void ZrNodeMatrixBallRows::slotValueChanged(double)
{
    if (m_rowUpdate)
        return;
    m_ballUpdate = true;
    // sender() is set while a signal from a row is being handled. On a direct call it is null, and
    // then the ball stays as it is but the message still goes out.
    if (auto* row = qobject_cast<ZrSliderEditCombiWidget*>(sender()))
    {
        const double s = row->edit()->value();
        // Before the ball's first colour the rows start from black.
        QColor colour = m_ball->color().isValid() ? m_ball->color() : QColor::fromRgbF(0, 0, 0);
        // The inverse of the mapping in slotColorChanged(), limited to the range a QColor channel
        // accepts. With factor 2 and shift 1, a row at 0.5 gives 0.75, and a row at 1.4 gives 1.2,
        // which is cut to 1.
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

void ZrNodeMatrixBallRows::slotLuminanceChanged(double)
{
    // The ball is left alone, as it shows the R, G and B rows without the Lum offset.
    slotEditingFinished();
}
} // namespace Zr

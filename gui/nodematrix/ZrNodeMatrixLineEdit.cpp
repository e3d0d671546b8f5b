#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"

#include "gui/toolkit/KivoFieldEdit.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoNumberText.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>

#include <cmath>
#include <limits>

namespace Zr
{
namespace
{
// Nearest integer, halves upward.
double roundHalfUp(double v)
{
    return std::floor(v + 0.5);
}

// Text the user puts into a field is not judged change by change: the base would drop a keystroke
// its validator calls Invalid ("3" on the way to "30" in 10..20). The validator is asked when the
// value is stored.
class UnjudgedInput
{
public:
    explicit UnjudgedInput(QLineEdit* edit) : m_edit(edit), m_validator(edit->validator())
    {
        m_edit->setValidator(nullptr);
    }
    ~UnjudgedInput() { m_edit->setValidator(m_validator); }
    UnjudgedInput(const UnjudgedInput&) = delete;
    UnjudgedInput& operator=(const UnjudgedInput&) = delete;

private:
    QLineEdit* m_edit;
    QPointer<const QValidator> m_validator;
};
} // namespace

bool ZrNodeMatrixDragRange::start(double minimum, double maximum, double value, bool integer)
{
    // An infinite bound (a validator without a range) would make the bar position NaN.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum == maximum)
        return false;
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    m_integer = integer;
    m_scale = 100.0 / (maximum - minimum);
    return std::isfinite(m_scale) && m_scale != 0.0;
}

bool ZrNodeMatrixDragRange::move(int dx, int dy, double sliderStep)
{
    const int h = dx / 4;
    const int v = dy / 4;
    if (std::abs(h) > std::abs(v))
    {
        m_value += h / m_scale;
        if (sliderStep > 0)
            m_value = roundHalfUp(m_value / sliderStep) * sliderStep;
    }
    else if (m_integer)
    {
        const double step = std::trunc(sliderStep);
        m_value += v * (sliderStep == 0 ? 1.0 : step);
    }
    else
    {
        m_value += v * (sliderStep == 0 ? 0.1 : sliderStep);
    }
    if (m_value < m_minimum)
        m_value = m_minimum;
    if (m_value > m_maximum)
        m_value = m_maximum;
    return h != 0 || v != 0;
}

int ZrNodeMatrixDragRange::barPosition(bool atStart) const
{
    const double pos = m_scale * (m_value - m_minimum);
    if (atStart && m_integer)
        return static_cast<int>(roundHalfUp(pos));
    return static_cast<int>(std::trunc(pos));
}

QString ZrNodeMatrixDragRange::text() const
{
    if (m_integer)
        return QString::number(static_cast<qlonglong>(roundHalfUp(m_value)));
    // Six significant digits, so that steps of 0.1 add up to 0.3 and not to 0.30000000000000004.
    return KivoNumberText::shown(QString::number(m_value, 'g', 6).toDouble());
}

ZrNodeMatrixLineEdit::ZrNodeMatrixLineEdit(const QString& parameterName, QWidget* parent)
    : QLineEdit(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
    setFrame(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setToolTip(
        QStringLiteral("Press right mouse button for adjusting values.<br>Move up/down for fine-grained control."));
    connect(this, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    // Only what the user types begins an edit; a text written by the program does not.
    connect(this, SIGNAL(textEdited(QString)), this, SLOT(slotTextEdited()));
    m_unitLabel = new QLabel(this);
    m_unitLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_unitLabel->hide();
}

ZrNodeMatrixLineEdit::~ZrNodeMatrixLineEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixLineEdit instance %1 parameter %2").arg(objectName(), parameterName());
    delete m_dragBar;
}

QObject* ZrNodeMatrixLineEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixLineEdit::currentSetting() const
{
    return QVariant(text());
}

void ZrNodeMatrixLineEdit::setTextQuietly(const QString& value)
{
    // Writing the text must not take the focus nor finish an edit.
    const Qt::FocusPolicy previous = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    setText(value);
    setFocusPolicy(previous);
    m_shown = value;
}

void ZrNodeMatrixLineEdit::refuseTyped()
{
    const bool blocked = blockSignals(true);
    setTextQuietly(m_shown);
    blockSignals(blocked);
    m_render = true;
    endEdit();
}

void ZrNodeMatrixLineEdit::storeOrRefuse()
{
    if (ending() == Ending::Refuse)
        refuseTyped();
    else
        slotEditingFinished();
}

void ZrNodeMatrixLineEdit::beginEdit()
{
    m_editing = true;
    KivoFieldEdit::begin(this, parameterName());
}

void ZrNodeMatrixLineEdit::endEdit()
{
    m_editing = false;
    KivoFieldEdit::end(this);
}

void ZrNodeMatrixLineEdit::slotTextEdited()
{
    if (!m_editing)
        beginEdit();
}

QVariant ZrNodeMatrixLineEdit::takenValue(bool* rounded) const
{
    // What the user typed counts as the field takes it: in its range, rounded to its decimals. A
    // text the field was given (a value shown, a drag, a preset that a script sends) is sent as
    // the number it is, so that sending it again changes nothing.
    *rounded = false;
    const QString typed = text();
    switch (returnType())
    {
        case QVariant::Int:
        {
            int bottom = std::numeric_limits<int>::min();
            int top = std::numeric_limits<int>::max();
            auto* iv = qobject_cast<const QIntValidator*>(validator());
            if (iv && m_editing)
            {
                bottom = iv->bottom();
                top = iv->top();
            }
            int value = 0;
            return KivoNumberText::readInteger(typed, bottom, top, &value) ? QVariant(value) : QVariant();
        }
        case QVariant::Double:
        {
            double bottom = -std::numeric_limits<double>::infinity();
            double top = std::numeric_limits<double>::infinity();
            int decimals = -1;
            auto* dv = qobject_cast<const QDoubleValidator*>(validator());
            if (dv && m_editing)
            {
                bottom = dv->bottom();
                top = dv->top();
                decimals = dv->decimals();
            }
            double value = 0.0;
            if (!KivoNumberText::readDouble(typed, bottom, top, decimals, &value, rounded))
                return QVariant();
            // A zero has no sign ("-0" is 0).
            return QVariant(value == 0.0 ? 0.0 : value);
        }
        default:
            return QVariant(typed);
    }
}

ZrNodeMatrixLineEdit::Ending ZrNodeMatrixLineEdit::ending() const
{
    if (hasAcceptableInput())
        return Ending::Finish;
    // The validator leaves a typed number with more decimals than the field keeps to the field.
    bool rounded = false;
    if (m_editing && (returnType() == QVariant::Int || returnType() == QVariant::Double) &&
        takenValue(&rounded).isValid())
        return Ending::Round;
    return Ending::Refuse;
}

QString ZrNodeMatrixLineEdit::shownText(const QVariant& value)
{
    switch (static_cast<int>(value.type()))
    {
        case QMetaType::Double:
        case QMetaType::Float:
            return KivoNumberText::shown(value.toDouble());
        default:
            return value.toString();
    }
}

void ZrNodeMatrixLineEdit::setTypedTextTaker(TypedTextTaker taker)
{
    m_typedTextTaker = std::move(taker);
}

void ZrNodeMatrixLineEdit::preset(const QVariant& value)
{
    // The validator judges the value's own text, as a script or the engine gives it; the field then
    // shows it as it shows any number.
    QString given = value.toString();
    if (m_typedTextTaker)
    {
        setTextQuietly(given);
        return;
    }
    if (given.isEmpty())
        return;
    const QValidator* v = validator();
    if (!v)
        return;
    int pos = 0;
    if (v->validate(given, pos) == QValidator::Acceptable)
    {
        setTextQuietly(shownText(value));
        return;
    }
    KivoMessageBox::warning(nullptr, QStringLiteral("ZrNodeMatrixLineEdit"),
                            tr("Setting parameter %1 to value %2 is rejected. Parameter value invalid (not accepted).")
                                .arg(parameterName(), value.toString()),
                            QString());
}

void ZrNodeMatrixLineEdit::setEditable(bool editable)
{
    setReadOnly(!editable);
}

void ZrNodeMatrixLineEdit::sendMessage(bool render)
{
    m_render = render;
    // What the taker takes, it sends through the field as it is.
    if (m_taking)
        sendText();
    else
        slotEditingFinished();
}

void ZrNodeMatrixLineEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixLineEdit::display(const QVariant& value)
{
    // The engine's value is shown as it is: the validator guards what a user types, and a value
    // with more decimals or outside the field's range must neither be hidden nor raise a box.
    // A field without validator shows no value, as with a preset, unless the program takes what
    // is typed into it.
    const QString text = shownText(value);
    if ((text.isEmpty() || !validator()) && !m_typedTextTaker)
        return;
    const bool blocked = blockSignals(true);
    setTextQuietly(text);
    blockSignals(blocked);
}

void ZrNodeMatrixLineEdit::setSliderStep(double step)
{
    m_sliderStep = std::fabs(step);
}

void ZrNodeMatrixLineEdit::setUnit(const QString& unit)
{
    m_unitLabel->setText(unit.trimmed());
}

void ZrNodeMatrixLineEdit::enableUnit(bool enable)
{
    m_unitLabel->setVisible(enable);
    if (enable)
        placeUnit();
}

void ZrNodeMatrixLineEdit::placeUnit()
{
    if (m_unitLabel->isHidden())
        return;
    const int w = QFontMetrics(m_unitLabel->font()).horizontalAdvance(m_unitLabel->text());
    m_unitLabel->setGeometry(width() - w - 10, 0, w + 10, height());
}

void ZrNodeMatrixLineEdit::slotEditingFinished()
{
    // The taker's box takes the keyboard, and the field's focus-out would finish the edit again
    // with the typed text: while the taker runs, it alone decides what the edit ends with.
    if (m_taking)
        return;
    if (m_editing && m_typedTextTaker)
    {
        QPointer<ZrNodeMatrixLineEdit> self(this);
        m_taking = true;
        const bool taken = m_typedTextTaker(*this, text());
        if (!self)
            return;
        m_taking = false;
        if (!taken)
        {
            refuseTyped();
            return;
        }
        m_render = true;
        endEdit();
        return;
    }
    sendText();
}

void ZrNodeMatrixLineEdit::sendText()
{
    // A number is sent only as the field takes it: a text that is no such number ("1 2", "1e400",
    // "0.5" in an integer field, a comma anywhere) is refused as a whole, not read as another one.
    bool rounded = false;
    const QVariant value = takenValue(&rounded);
    if (!value.isValid())
    {
        refuseTyped();
        return;
    }
    // The typed text stays as typed unless it says another number than the one stored: one
    // rounded to the field's decimals, or a zero with a minus sign.
    const bool number = returnType() == QVariant::Int || returnType() == QVariant::Double;
    const bool signedZero = number && value.toDouble() == 0.0 && text().contains(QLatin1Char('-'));
    if (rounded || signedZero)
        setTextQuietly(shownText(value));
    else
        m_shown = text();
    emit nodeMessage(parameterName(), value, m_render);
    m_render = true;
    // Only now may the requests that waited for the edit run: the typed value is stored.
    endEdit();
}

void ZrNodeMatrixLineEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || event->modifiers() != Qt::NoModifier)
    {
        QLineEdit::mousePressEvent(event);
        return;
    }
    m_lastPos = event->pos();
    const double value = text().toDouble();
    if (m_dragBar)
    {
        m_drag.start(m_drag.minimum(), m_drag.maximum(), value, m_drag.integer());
        return;
    }
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    double minimum = 0;
    double maximum = 0;
    bool integer = false;
    if (auto* iv = qobject_cast<const QIntValidator*>(validator()))
    {
        minimum = iv->bottom();
        maximum = iv->top();
        integer = true;
    }
    else if (auto* dv = qobject_cast<const QDoubleValidator*>(validator()))
    {
        minimum = dv->bottom();
        maximum = dv->top();
    }
    else
    {
        return;
    }
    if (!m_drag.start(minimum, maximum, value, integer))
        return;
    m_dragBar = new QProgressBar(parent);
    m_dragBar->setTextVisible(false);
    m_dragBar->setRange(0, 100);
    m_dragBar->setValue(m_drag.barPosition(true));
    m_dragBar->setGeometry(0, geometry().bottom() + 2, parent->width() - 1, 20);
    m_dragBar->show();
}

void ZrNodeMatrixLineEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragBar)
    {
        const QPoint pos = event->pos();
        const bool stepped = m_drag.move(pos.x() - m_lastPos.x(), m_lastPos.y() - pos.y(), m_sliderStep);
        // A dragged value replaces what may have been typed.
        endEdit();
        setTextQuietly(m_drag.text());
        m_dragBar->setValue(m_drag.barPosition(false));
        if (stepped)
            m_lastPos = pos;
        slotEditingFinished();
    }
    QLineEdit::mouseMoveEvent(event);
}

void ZrNodeMatrixLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragBar)
    {
        delete m_dragBar;
        m_dragBar = nullptr;
    }
    // The middle button pastes the selection.
    UnjudgedInput unjudged(this);
    QLineEdit::mouseReleaseEvent(event);
}

void ZrNodeMatrixLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_editing)
    {
        // The typed text is taken back: the field shows its value again and stores nothing.
        refuseTyped();
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    {
        UnjudgedInput unjudged(this);
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Return on a text the field does not take would finish no edit, or one of the number the
    // validator's fix-up makes of it: the text is refused instead.
    switch (ending())
    {
        case Ending::Refuse:
            refuseTyped();
            event->ignore();
            break;
        case Ending::Round:
            slotEditingFinished();
            event->accept();
            break;
        case Ending::Finish:
            QLineEdit::keyPressEvent(event);
            break;
    }
}

void ZrNodeMatrixLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    UnjudgedInput unjudged(this);
    QLineEdit::inputMethodEvent(event);
}

void ZrNodeMatrixLineEdit::dropEvent(QDropEvent* event)
{
    // A drop from elsewhere is a whole value, often onto a field that does not have the keyboard and
    // shows no edit going on: it replaces what the field shows (the base would insert it where it
    // lands, "800" onto "1600" making "1600800") and is stored or refused at once. Text moved inside
    // the field is part of the edit in progress.
    const bool fromElsewhere = event->source() != this;
    if (fromElsewhere && !isReadOnly() && !event->mimeData()->text().isEmpty())
    {
        const bool blocked = blockSignals(true);
        setText(QString());
        blockSignals(blocked);
    }
    {
        UnjudgedInput unjudged(this);
        QLineEdit::dropEvent(event);
    }
    if (m_editing && fromElsewhere)
        storeOrRefuse();
}

void ZrNodeMatrixLineEdit::focusOutEvent(QFocusEvent* event)
{
    // The taker's box has the keyboard now; what the edit ends with is the taker's to say.
    if (m_taking)
    {
        const bool blocked = blockSignals(true);
        QLineEdit::focusOutEvent(event);
        blockSignals(blocked);
        return;
    }
    // Tab, a click away or another window taking the keyboard stores what the field takes (the base
    // finishes the edit) and otherwise shows the field's value again rather than leaving it blank.
    const Ending how = ending();
    const bool popup = event->reason() == Qt::PopupFocusReason;
    if (how == Ending::Refuse)
    {
        if (!popup)
            refuseTyped();
        const bool blocked = blockSignals(true);
        QLineEdit::focusOutEvent(event);
        blockSignals(blocked);
        return;
    }
    QLineEdit::focusOutEvent(event);
    if (how == Ending::Round)
        slotEditingFinished();
    // A menu opened over the field leaves the edit as it is, to go on with once the menu closes.
    if (!popup)
        endEdit();
}

void ZrNodeMatrixLineEdit::resizeEvent(QResizeEvent* event)
{
    placeUnit();
    QLineEdit::resizeEvent(event);
}

void ZrNodeMatrixLineEdit::showEvent(QShowEvent* event)
{
    placeUnit();
    QLineEdit::showEvent(event);
}
} // namespace Zr

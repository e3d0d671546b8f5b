/*
 * Checks a line edit's text against its validator when the focus leaves, and emits focusOut only
 * if the text passes or could be repaired. The repair itself comes from the validator's fixup,
 * which the two validators here implement by clamping into their range. Without a validator any
 * text passes.
 */
#include "gui/browser/AExtLineEdit.h"

#include <QFocusEvent>

AExtLineEdit::AExtLineEdit(QWidget* parent, const char* name) : QLineEdit(parent), m_outCheck(false)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

// The base method is not virtual, so a call through a QLineEdit pointer does not reach an override
// of this one.
void AExtLineEdit::setText(const QString& text)
{
    QLineEdit::setText(text);
}

void AExtLineEdit::focusInEvent(QFocusEvent* event)
{
    m_focusInText = text();
    QLineEdit::focusInEvent(event);
}

// Needs a validator: it is used without a test here, and both callers check it first.
bool AExtLineEdit::repair()
{
    const QValidator* v = validator();
    QString copy = text();
    v->fixup(copy);
    // Setting the text moves the cursor to the end, so an unchanged text is left alone.
    if (copy != text())
    {
        setText(copy);
        update();
    }
    int pos = cursorPosition();
    return v->validate(copy, pos) == QValidator::Acceptable;
}

void AExtLineEdit::focusOutEvent(QFocusEvent* event)
{
    // With the out check on, a text unchanged since the focus came in causes neither a repair nor
    // the signal.
    if (!(m_outCheck && text() == m_focusInText))
    {
        const QValidator* v = validator();
        QString current = text();
        int pos = cursorPosition();
        if (v && v->validate(current, pos) != QValidator::Acceptable)
        {
            if (repair())
                emit focusOut();
        }
        else
            emit focusOut();
    }
    QLineEdit::focusOutEvent(event);
}

void AExtLineEdit::validate()
{
    const QValidator* v = validator();
    QString current = text();
    int pos = cursorPosition();
    if (v && v->validate(current, pos) != QValidator::Acceptable)
    {
        repair();
        return;
    }
    // Rewrites the number in plain form: "007" becomes "7", and text that is not an integer
    // becomes "0".
    setText(QString::asprintf("%i", text().toInt()));
    update();
}

IntFixupValidator::IntFixupValidator(int bottom, int top, QWidget* parent, const char* name)
    : QIntValidator(bottom, top, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

// With a range of 1 to 10, "25" becomes "10"; an empty text reads as 0 and becomes "1".
void IntFixupValidator::fixup(QString& input) const
{
    if (input.toInt() > top())
        input = QString::number(top());
    if (input.toInt() < bottom())
        input = QString::number(bottom());
}

DoubleFixupValidator::DoubleFixupValidator(double bottom, double top, int decimals, QWidget* parent, const char* name)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void DoubleFixupValidator::fixup(QString& input) const
{
    // Text that is not a number reads as 0 and is then clamped like a typed 0.
    input = QString::number(input.toDouble(), 'g', decimals());
    if (input.toDouble() > top())
        input = QString::number(top(), 'g', decimals());
    if (input.toDouble() < bottom())
        input = QString::number(bottom(), 'g', decimals());
}

#ifndef GUI_BROWSER_AEXTLINEEDIT_H
#define GUI_BROWSER_AEXTLINEEDIT_H

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>

// A line edit that repairs its text through its validator when it loses the focus.
class AExtLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AExtLineEdit(QWidget* parent = nullptr, const char* name = nullptr);

    void setOutCheck(bool check) { m_outCheck = check; }
    void validate();

signals:
    void focusOut();

public slots:
    virtual void setText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text repaired by the validator; true when it now passes.
    bool repair();

    QString m_focusInText;
    bool m_outCheck;
};

// An integer validator whose fixup clamps into its range.
class IntFixupValidator : public QIntValidator
{
    Q_OBJECT

public:
    IntFixupValidator(int bottom, int top, QWidget* parent = nullptr, const char* name = nullptr);
    void fixup(QString& input) const override;
};

// A decimal validator whose fixup clamps into its range.
class DoubleFixupValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleFixupValidator(double bottom, double top, int decimals, QWidget* parent = nullptr,
                         const char* name = nullptr);
    void fixup(QString& input) const override;
};

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLINEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLINEEDIT_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QLineEdit>
#include <QPoint>

#include <functional>

class QLabel;
class QProgressBar;

namespace Zr
{
// Drag arithmetic of a number field: one percent of the range per 4 px sideways, fine steps
// vertically. Kept apart from the widget so it can be checked without a screen.
class ZrNodeMatrixDragRange
{
public:
    // False when the range is unusable for dragging (equal or infinite bounds).
    bool start(double minimum, double maximum, double value, bool integer);
    // Applies one move (pixel differences since the last step); returns true when a whole
    // step was taken, so the caller moves its reference point.
    bool move(int dx, int dy, double sliderStep);

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double scale() const { return m_scale; }
    bool integer() const { return m_integer; }
    // Place of the value in the range, 0..100.
    int barPosition(bool atStart) const;
    QString text() const;

private:
    double m_value = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_scale = 0.0;
    bool m_integer = false;
};

// One-line number or text field of a parameter panel; numbers are also dragged with the right
// mouse button.
class ZrNodeMatrixLineEdit : public QLineEdit, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixLineEdit(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixLineEdit() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    void setSliderStep(double step);
    double sliderStep() const { return m_sliderStep; }
    Q_INVOKABLE void setUnit(const QString& unit);
    Q_INVOKABLE void enableUnit(bool enable = true);
    QLabel* unitLabel() const { return m_unitLabel; }
    // The bar shown while a right-button drag runs; null otherwise.
    QProgressBar* dragBar() const { return m_dragBar; }
    // True from the user's first change of the text until the edit is stored or refused, or the
    // field loses the focus.
    bool isEditing() const { return m_editing; }

    // A text field whose typed text the program takes in its own way (a file it reads and keeps,
    // say) instead of sending it as typed. The taker gets what the user typed and answers whether
    // it took it: it sends what it takes itself (preset, then sendMessage); a text not taken is
    // refused, and the field shows its value again. Such a field shows every value it is given,
    // an empty one too, so that it always shows what its node holds.
    using TypedTextTaker = std::function<bool(ZrNodeMatrixLineEdit& field, const QString& typed)>;
    void setTypedTextTaker(TypedTextTaker taker);

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();

private slots:
    void slotTextEdited();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeUnit();
    void setTextQuietly(const QString& text);
    // A value as the field shows it: a number by the program's one rule, a text as it is.
    static QString shownText(const QVariant& value);
    // The value the field stores for its text, invalid when it takes none; rounded tells whether
    // a typed number was rounded to the field's decimals.
    QVariant takenValue(bool* rounded) const;
    // How Return, Tab or a click away ends what the field holds: the base finishes the edit, the
    // field rounds the typed number, or the text is refused.
    enum class Ending
    {
        Finish,
        Round,
        Refuse
    };
    Ending ending() const;
    // A typed value that is not taken: nothing is sent, and the field shows its value again.
    void refuseTyped();
    // Stores what the field holds as Return does, or refuses it.
    void storeOrRefuse();
    // Sends the field's text as the value it stores, or refuses it when it stores none.
    void sendText();
    // The one place where an edit begins (the user's first change of the text) and where it ends
    // (stored, refused or left with the focus).
    void beginEdit();
    void endEdit();

    QProgressBar* m_dragBar = nullptr;
    // The value the field shows for its node: the last one written into it or sent.
    QString m_shown;
    QPoint m_lastPos;
    ZrNodeMatrixDragRange m_drag;
    double m_sliderStep = 0.0;
    QLabel* m_unitLabel = nullptr;
    bool m_editing = false;
    TypedTextTaker m_typedTextTaker;
    // While the taker runs, what it sends through the field is sent as it is, and nothing else
    // finishes the edit.
    bool m_taking = false;
};
} // namespace Zr

#endif

#ifndef GUI_TOOLKIT_KIVOSELECTIONCONTROL_H
#define GUI_TOOLKIT_KIVOSELECTIONCONTROL_H

#include <QLineEdit>

class QPushButton;

// A line edit with a small chooser button at its right end.
class KivoSelectionControl : public QLineEdit
{
    Q_OBJECT

public:
    explicit KivoSelectionControl(QWidget* parent = nullptr);

    virtual void hideSelectionButton();
    QPushButton* selectionButton() const { return m_button; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_button;
};

#endif

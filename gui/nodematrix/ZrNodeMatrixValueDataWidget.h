#ifndef GUI_NODEMATRIX_ZRNODEMATRIXVALUEDATAWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXVALUEDATAWIDGET_H

#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

class QTextEdit;

namespace Zr
{
// Panel of a value-viewer node; shows the values the engine reports for its port.
class ZrNodeMatrixValueDataWidget : public ZrNodeMatrixParameterWidget
{
    Q_OBJECT

public:
    ZrNodeMatrixValueDataWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                                const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixValueDataWidget() override;

    void setValue(QVariant value) override;

    QTextEdit* displayChild() const { return m_display; }

private:
    void showDisplay();

    QTextEdit* m_display;
};
} // namespace Zr

#endif

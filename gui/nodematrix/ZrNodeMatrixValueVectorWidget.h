#ifndef GUI_NODEMATRIX_ZRNODEMATRIXVALUEVECTORWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXVALUEVECTORWIDGET_H

#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

class QLabel;

namespace Zr
{
// Panel of a value-viewer node; shows the values the engine reports for its port.
class ZrNodeMatrixValueVectorWidget : public ZrNodeMatrixParameterWidget
{
    Q_OBJECT

public:
    ZrNodeMatrixValueVectorWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                                  const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixValueVectorWidget() override;

    void setValue(QVariant value) override;

    QLabel* displayChild() const { return m_display; }

private:
    void showDisplay();

    QLabel* m_display;
};
} // namespace Zr

#endif

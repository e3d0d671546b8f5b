#ifndef GUI_NODEMATRIX_ZRNODEMATRIXEXTENDEDPARAMETERWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXEXTENDEDPARAMETERWIDGET_H

#include <QGroupBox>

class QGridLayout;

namespace Zr
{
// The extended parameter window of a node.
class ZrNodeMatrixExtendedParameterWidget : public QGroupBox
{
    Q_OBJECT

public:
    ZrNodeMatrixExtendedParameterWidget(const QString& title, const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixExtendedParameterWidget() override;

    QGridLayout* layout() const;
};
} // namespace Zr

#endif

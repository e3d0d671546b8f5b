#ifndef GUI_NODEMATRIX_ZRNODEMATRIXGLOBALWHEELEVENTFILTER_H
#define GUI_NODEMATRIX_ZRNODEMATRIXGLOBALWHEELEVENTFILTER_H

#include <QObject>

namespace Zr
{
// Swallows wheel events, so that scrolling over a parameter control never changes a value.
class ZrNodeMatrixGlobalWheelEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixGlobalWheelEventFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
} // namespace Zr

#endif

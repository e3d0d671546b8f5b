#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERDISPLAYAREA_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERDISPLAYAREA_H

#include <QGraphicsRectItem>
#include <QObject>

class QGraphicsProxyWidget;

namespace Zr
{
// Scene rectangle that hosts a node's extended parameter window.
class ZrNodeMatrixParameterDisplayArea : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixParameterDisplayArea(QGraphicsItem* parent = nullptr);
    ~ZrNodeMatrixParameterDisplayArea() override;

    // Set by the creator.
    QGraphicsProxyWidget* hostedWidget() const;
    void setHostedWidget(QGraphicsProxyWidget* proxy);
};
} // namespace Zr

#endif

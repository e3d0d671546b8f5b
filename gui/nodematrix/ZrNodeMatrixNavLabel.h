#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNAVLABEL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNAVLABEL_H

#include <QLabel>

class QScrollBar;
class QTimer;

namespace Zr
{
class ZrNodeMatrixGraphicsView;

// A pixmap label on the node-matrix view that scrolls or zooms the view every 50 ms while the
// pointer rests on it.
class ZrNodeMatrixNavLabel : public QLabel
{
    Q_OBJECT

public:
    // Action codes: 0 north, 1 south, 2 east, 3 west, 4 zoom in, 5 zoom out, 6 overview,
    // 7 100 %, 8 75 %, 9 50 %, 10 25 %.
    ZrNodeMatrixNavLabel(ZrNodeMatrixGraphicsView* view, int action, QWidget* parent = nullptr);
    ~ZrNodeMatrixNavLabel() override;

    int action() const { return m_action; }
    QTimer* timer() const { return m_timer; }

public slots:
    // Performs the label's action once.
    void update();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ZrNodeMatrixGraphicsView* m_view;
    int m_action;
    QTimer* m_timer;
    QScrollBar* m_verticalScrollBar;
    QScrollBar* m_horizontalScrollBar;
};
} // namespace Zr

#endif

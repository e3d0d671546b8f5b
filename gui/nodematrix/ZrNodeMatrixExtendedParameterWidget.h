#ifndef GUI_NODEMATRIX_ZRNODEMATRIXEXTENDEDPARAMETERWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXEXTENDEDPARAMETERWIDGET_H

#include <QGroupBox>
#include <QPointF>
#include <QRectF>

class QGridLayout;
class QLabel;
class QScrollArea;

namespace Zr
{
// The extended parameter window of a node: the controls of destination Extended in a scroll area,
// with a close handle in the top-right and a resize handle in the bottom-right corner.
class ZrNodeMatrixExtendedParameterWidget : public QGroupBox
{
    Q_OBJECT

public:
    ZrNodeMatrixExtendedParameterWidget(const QString& title, const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixExtendedParameterWidget() override;

    // The control layout.
    QGridLayout* layout() const;
    QRectF closeHandleArea() const;
    QRectF resizeHandleArea() const;

    QWidget* contentWidget() const { return m_content; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QLabel* closeLabel() const { return m_closeLabel; }
    QLabel* resizeLabel() const { return m_resizeLabel; }
    bool isResizing() const { return m_resizing; }
    bool isClosePressed() const { return m_closePressed; }

signals:
    void requestMove();
    void requestClose();
    void requestResizeFromBottomRight(QPointF pos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setOpacity(double opacity);

    double m_resizeHandleWidth = 20.0;
    double m_resizeHandleHeight = 20.0;
    double m_closeHandleWidth = 20.0;
    double m_closeHandleHeight = 20.0;
    bool m_resizing = false;
    bool m_closePressed = false;
    QGridLayout* m_controlLayout = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_closeLabel = nullptr;
    QLabel* m_resizeLabel = nullptr;
};
} // namespace Zr

#endif

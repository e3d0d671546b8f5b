#ifndef GUI_NODEMATRIX_ZRNODEMATRIXVIEWERWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXVIEWERWIDGET_H

#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include <QImage>

class QLabel;
class QResizeEvent;

namespace Zr
{
// The panel of "Viewer" nodes: shows the last image the engine delivered, fitted into the panel's
// scroll area with its proportions kept. No meta-object of its own: Qt sees the base class.
class ZrNodeMatrixViewerWidget : public ZrNodeMatrixParameterWidget
{
public:
    ZrNodeMatrixViewerWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                             const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixViewerWidget() override;

    void setImage(QImage image) override;
    const QImage& image() const { return m_image; }
    QLabel* imageLabel() const { return m_imageLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();

    QImage m_image;
    QLabel* m_imageLabel;
};
} // namespace Zr

#endif

#ifndef GUI_ENGINE_ZREXPOSEBAR_H
#define GUI_ENGINE_ZREXPOSEBAR_H

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QPainter;

namespace Zr
{
// A segmented bar of the progress of all jobs together; each segment stands for the same share
// of the frames to render.
class ZrExposeBar : public QWidget
{
    Q_OBJECT

public:
    struct stSegment
    {
        QRect rect;
        int status;
        float capacity;
        float filled;
    };

    ZrExposeBar(QWidget* parent, QAbstractItemModel* model);
    ~ZrExposeBar() override;

    // The segments of the last repaint.
    const std::vector<std::unique_ptr<stSegment>>& segments() const { return m_segments; }
    // Rebuilds the segments for the current size and model.
    void recalculateBarSegments();
    // Recalculates and fills the segments as a repaint does, drawing into the painter when given.
    void fillSegments(QPainter* painter);

public slots:
    void onJobsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void drawSegment(QPainter& painter, const QColor& color, const QRect& rect, float brightness);

    QAbstractItemModel* m_model;
    std::vector<std::unique_ptr<stSegment>> m_segments;
};
} // namespace Zr

#endif

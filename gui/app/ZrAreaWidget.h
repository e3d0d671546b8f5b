#ifndef GUI_APP_ZRAREAWIDGET_H
#define GUI_APP_ZRAREAWIDGET_H

#include <QRect>
#include <QWidget>

namespace Zr
{
// A plain area of the main window that style sheets can paint, with a remembered geometry.
class ZrAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZrAreaWidget(QWidget* parent = nullptr);
    ZrAreaWidget(const QString& name, const QRect& standardGeometry, QWidget* parent = nullptr);
    ZrAreaWidget(const QString& name, QWidget* parent = nullptr);
    ~ZrAreaWidget() override;

    QRect getStandardGeometry() const { return m_standardGeometry; }
    void setStandardGeometry(const QRect& geometry) { m_standardGeometry = geometry; }
    void applyStandardGeometry();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect m_standardGeometry;
};
} // namespace Zr

#endif

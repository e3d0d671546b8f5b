/*
 * Declares a group box that toggles itself from mouse releases and remembers the height limits it
 * needs to open again. The owner hands over the inner widgets through manage; the box then changes
 * nothing but their visibility.
 */
#ifndef GUI_TOOLKIT_KIVOCOLLAPSABLEGROUPBOX_H
#define GUI_TOOLKIT_KIVOCOLLAPSABLEGROUPBOX_H

#include <QGroupBox>
#include <QList>
#include <QRect>

// A titled box that collapses on its own by shrinking to its 30-pixel title bar.
class KivoCollapsableGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit KivoCollapsableGroupBox(QWidget* parent = nullptr);
    KivoCollapsableGroupBox(const QString& title, QWidget* parent = nullptr);
    KivoCollapsableGroupBox(const QString& title, const QString& name, QWidget* parent = nullptr);

    void manage(QWidget* widget);
    void showParts();
    void hideParts();
    // In the box's own coordinates, since clicks are tested with event->pos(); the rectangle is
    // copied.
    void setButtonArea(QRect& area) { m_buttonArea = area; }
    bool isCollapsed() const { return m_collapsed; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init(const QString& name);

    bool m_collapsed;
    QRect m_buttonArea;
    QList<QWidget*> m_managed;
    int m_expandedMinimumHeight;
    int m_expandedMaximumHeight;
};

#endif

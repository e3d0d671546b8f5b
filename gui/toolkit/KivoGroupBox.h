/*
 * Declares a titled box bound to a KivoSplitter and a placement number, which together decide how
 * it collapses. manage lists the widgets to hide, and the splitter state taken at the collapse is
 * what opens the box again. That state and the flag can also be set from outside.
 */
#ifndef GUI_TOOLKIT_KIVOGROUPBOX_H
#define GUI_TOOLKIT_KIVOGROUPBOX_H

#include <QByteArray>
#include <QGroupBox>
#include <QList>
#include <QRect>

class KivoSplitter;

// A titled box in a splitter that collapses to its title bar by moving the splitter's handles.
class KivoGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit KivoGroupBox(QWidget* parent = nullptr);
    KivoGroupBox(KivoSplitter* splitter, int placement, QWidget* parent = nullptr);
    KivoGroupBox(KivoSplitter* splitter, int placement, const QString& title, QWidget* parent = nullptr);
    KivoGroupBox(KivoSplitter* splitter, int placement, const QString& title, const QString& name,
                 QWidget* parent = nullptr);

    void manage(QWidget* widget);
    void showParts();
    void hideParts();
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    void enableCollapse(bool enable);
    bool collapseEnabled() const { return m_collapseEnabled; }
    QByteArray splitterState() const { return m_splitterState; }
    void setSplitterState(const QByteArray& state) { m_splitterState = state; }
    // In the box's own coordinates.
    void setButtonArea(QRect& area) { m_buttonArea = area; }
    QRect buttonArea() const { return m_buttonArea; }

public slots:
    void trackSplitter(int iPos, int iIndex);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init(KivoSplitter* splitter, int placement, const QString& name);

    // Not owned; null for a box that cannot be collapsed by a click.
    KivoSplitter* m_splitter;
    QByteArray m_splitterState;
    // Codes 0 to 4 choose the handle moves in mouseReleaseEvent; another value hides the parts and
    // moves nothing.
    int m_placement;
    bool m_collapseEnabled;
    bool m_collapsed;
    QRect m_buttonArea;
    QList<QWidget*> m_managed;
};

#endif

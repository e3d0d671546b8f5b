#ifndef GUI_TOOLKIT_KIVODIALOG_H
#define GUI_TOOLKIT_KIVODIALOG_H

#include <QDialog>
#include <QPoint>

class QFrame;
class QSizeGrip;

// A dialog without the system's frame: an inner frame, a size grip, and dragging with the left button.
class KivoDialog : public QDialog
{
    Q_OBJECT

    friend class KivoDialogGroupBox;

public:
    explicit KivoDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setResizeEnable(bool enable);
    void setFrameWidth(int width);
    int frameWidth() const;
    QFrame* frame() const { return m_frame; }
    QSizeGrip* sizeGrip() const { return m_sizeGrip; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* m_frame;
    QSizeGrip* m_sizeGrip;
    QPoint m_pressPosition;
    bool m_dragging;
};

#endif

#ifndef GUI_TOOLKIT_KIVODIALOGGROUPBOX_H
#define GUI_TOOLKIT_KIVODIALOGGROUPBOX_H

#include <QGroupBox>

class KivoDialog;

// The titled box that fills a group dialog; hands its mouse presses, moves and releases to the
// dialog so that the window can be dragged by its title bar.
class KivoDialogGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit KivoDialogGroupBox(KivoDialog* dialog);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    KivoDialog* m_dialog;
};

#endif

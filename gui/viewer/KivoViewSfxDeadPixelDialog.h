/*
 * Couples the tree of dead pixels to the overlay: a selection acts on the overlay at once, while
 * add and remove requests leave as signals for the receiver to carry out.
 */
#ifndef GUI_VIEWER_KIVOVIEWSFXDEADPIXELDIALOG_H
#define GUI_VIEWER_KIVOVIEWSFXDEADPIXELDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"
#include "gui/viewer/KivoDeadPixel.h"

class KivoView;
class KivoViewSfxDeadPixel;
class KivoViewSfxDeadPixelTreeWidget;

// Lists the dead pixels by category and chooses which are marked in the view.
class KivoViewSfxDeadPixelDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    KivoViewSfxDeadPixelDialog(KivoView& view, KivoViewSfxDeadPixel& overlay, QWidget* parent);

    void update();
    KivoViewSfxDeadPixelTreeWidget& tree() { return *m_tree; }
    int category() const { return m_category; }

signals:
    void addDeadPixel(KivoDeadPixel pixel);
    void removeDeadPixel(KivoDeadPixel pixel);

public slots:
    void deadPixelSelected();
    void accept() override;
    void reject() override;

private:
    KivoView& m_view;
    KivoViewSfxDeadPixel& m_overlay;
    // Owned by Qt through the dialog's layout, so it is not deleted by hand.
    KivoViewSfxDeadPixelTreeWidget* m_tree;
    // Index of the marked category, 0 to 5; 0 stands for all pixels.
    int m_category;
};

#endif

/*
 * Takes one pixel position from typed input or a pick in the view and hands it out as a
 * KivoDeadPixel flagged as extra. The input widgets are the only place where the entry is kept.
 */
#ifndef GUI_VIEWER_KIVOVIEWSFXDEADPIXELENTRYDIALOG_H
#define GUI_VIEWER_KIVOVIEWSFXDEADPIXELENTRYDIALOG_H

#include "gpu/src/Tuple.h"
#include "gui/toolkit/KivoGroupDialog.h"
#include "gui/viewer/KivoDeadPixel.h"

class KivoView;
class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// Small dialog to enter one extra dead pixel in HD, T-LINK or raw coordinates.
class KivoViewSfxDeadPixelEntryDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    explicit KivoViewSfxDeadPixelEntryDialog(KivoView& view, QWidget* parent = nullptr);

    KivoDeadPixel getEntry() const;
    QComboBox* sourceBox() const { return m_source; }
    QLineEdit* xEdit() const { return m_x; }
    QLineEdit* yEdit() const { return m_y; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

signals:
    // Carries no pixel; the receiver calls getEntry() while the dialog still exists.
    void addDeadPixel();

public slots:
    void slotButtonClicked(QAbstractButton* button);
    void slotPixelSourceChanged(QString source);
    void colorPicked(int x, int y, Tuple4<int> color);

private:
    KivoView& m_view;
    // Qt deletes these widgets with the dialog, which becomes their parent in setLayout().
    QDialogButtonBox* m_buttonBox;
    QComboBox* m_source;
    QLineEdit* m_x;
    QLineEdit* m_y;
};

#endif

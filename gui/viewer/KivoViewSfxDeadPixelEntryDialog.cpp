/*
 * Builds a form for a coordinate pair and its source, and turns it into an extra dead pixel on
 * request. The coordinates are typed in or filled by the view's colorPicking signal. The add
 * button only emits addDeadPixel(), and the receiver then fetches the values with getEntry().
 */
#include "gui/viewer/KivoViewSfxDeadPixelEntryDialog.h"

#include "gui/viewer/KivoView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

KivoViewSfxDeadPixelEntryDialog::KivoViewSfxDeadPixelEntryDialog(KivoView& view, QWidget* parent)
    : KivoGroupDialog(parent), m_view(view)
{
    setTitle("Enter extra dead pixel");
    QGridLayout* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);
    m_source = new QComboBox();
    m_source->addItems({"HD", "T-LINK", "RAW"});
    m_x = new QLineEdit();
    m_y = new QLineEdit();
    grid->addWidget(new QLabel("Source"), 0, 0);
    grid->addWidget(m_source, 0, 1);
    grid->addWidget(new QLabel("x:"), 0, 2);
    grid->addWidget(m_x, 0, 3);
    grid->addWidget(new QLabel("y:"), 0, 4);
    grid->addWidget(m_y, 0, 5);
    grid->addWidget(new QLabel("Hint: Use Shift + Right Mouse Button on the image to select dead pixel"), 1, 0, 1, 6);
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal);
    m_buttonBox->setObjectName("ButtonBox");
    // The apply role keeps the dialog open after adding, so several pixels can be entered in a
    // row.
    QPushButton* add = m_buttonBox->addButton(tr("Add Pixel"), QDialogButtonBox::ApplyRole);
    add->setObjectName("AcceptButton");
    QPushButton* close = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("CancelButton");
    grid->addWidget(m_buttonBox, 2, 0, 1, 6);
    setLayout(grid);

    connect(m_source, &QComboBox::currentTextChanged, this, &KivoViewSfxDeadPixelEntryDialog::slotPixelSourceChanged);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &KivoViewSfxDeadPixelEntryDialog::slotButtonClicked);
    connect(&m_view, &KivoView::colorPicking, this, &KivoViewSfxDeadPixelEntryDialog::colorPicked);
}

// Decides by button role, so captions can be translated without touching this.
void KivoViewSfxDeadPixelEntryDialog::slotButtonClicked(QAbstractButton* button)
{
    const QDialogButtonBox::ButtonRole role = m_buttonBox->buttonRole(button);
    if (role == QDialogButtonBox::ApplyRole)
        emit addDeadPixel();
    else if (role == QDialogButtonBox::RejectRole)
        reject();
}

void KivoViewSfxDeadPixelEntryDialog::slotPixelSourceChanged(QString) {}

// Overwrites both fields but leaves the source alone; getEntry() reads the picked numbers in
// whichever source is selected by then.
void KivoViewSfxDeadPixelEntryDialog::colorPicked(int x, int y, Tuple4<int>)
{
    m_x->setText(QString::number(x));
    m_y->setText(QString::number(y));
}

KivoDeadPixel KivoViewSfxDeadPixelEntryDialog::getEntry() const
{
    KivoDeadPixel pixel;
    pixel.extra = true;
    const QString source = m_source->currentText();
    // RAW is the fallback for any text other than the two tested below.
    KivoDeadPixel::Source s = KivoDeadPixel::RAW;
    if (source == "HD")
        s = KivoDeadPixel::HD;
    else if (source == "T-LINK")
        s = KivoDeadPixel::TLINK;
    pixel.setCoord(m_x->text().toDouble(), m_y->text().toDouble(), s);
    return pixel;
}

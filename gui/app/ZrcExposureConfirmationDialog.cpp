/*
 * Builds a modal question about the exposure index that works in two stages. At first only the
 * question with No and Yes is visible; No reveals a list of values and an Accept button. Yes and
 * Accept both close the dialog as accepted, so a caller cannot tell them apart by the result code.
 * In both cases getSelectedExposure reads the value from the list, which the constructor has set
 * to the current index.
 */
#include "gui/app/ZrcExposureConfirmationDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
const char* const ExposureList[] = {"160", "200",  "250",  "320",  "400",  "500",  "640",
                                    "800", "1000", "1280", "1600", "2000", "2560", "3200"};

// The row has no parent yet: the caller must add it to a layout, which then owns it. The expanding
// spacer takes up the free width and so pushes later widgets to the right.
QHBoxLayout* rightAlignedRow()
{
    QHBoxLayout* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}
} // namespace

ZrcExposureConfirmationDialog::ZrcExposureConfirmationDialog(QWidget* parent, int exposureIndex) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Confirm exposure index"));
    setObjectName(QStringLiteral("ZrcExposureConfirmationDialog"));

    QVBoxLayout* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("ZrcExposureConfirmationDialogFrame"));
    outer->addWidget(m_frame);

    QVBoxLayout* box = new QVBoxLayout(m_frame);
    m_current = new QLabel(QStringLiteral("Current selected exposure index is %1 ASA.").arg(exposureIndex), m_frame);
    box->addWidget(m_current);
    m_question = new QLabel(QStringLiteral("Does this match the exposure index of the image grab?"), m_frame);
    box->addWidget(m_question);

    QHBoxLayout* answers = rightAlignedRow();
    m_no = new QPushButton(QStringLiteral("No"), m_frame);
    m_yes = new QPushButton(QStringLiteral("Yes"), m_frame);
    answers->addWidget(m_no, 0, Qt::AlignRight);
    answers->addWidget(m_yes, 0, Qt::AlignRight);
    box->addLayout(answers);

    m_prompt = new QLabel(QStringLiteral("Please select used exposure index."), m_frame);
    box->addWidget(m_prompt);

    QHBoxLayout* choice = rightAlignedRow();
    m_asa = new QLabel(QStringLiteral("ASA"), m_frame);
    m_combo = new QComboBox(m_frame);
    for (const char* entry : ExposureList)
        m_combo->addItem(QString::fromLatin1(entry));
    // An index of 800 selects entry 7. One that is not in the list, such as 100, makes findText
    // return -1, which leaves the list without a selection.
    m_combo->setCurrentIndex(
        m_combo->findText(QString::number(exposureIndex), Qt::MatchExactly | Qt::MatchCaseSensitive));
    choice->addWidget(m_asa, 0, Qt::AlignRight);
    choice->addWidget(m_combo, 0, Qt::AlignRight);
    box->addLayout(choice);

    m_accept = new QPushButton(QStringLiteral("Accept"), m_frame);
    box->addWidget(m_accept, 0, Qt::AlignRight);

    connect(m_no, &QPushButton::clicked, this, &ZrcExposureConfirmationDialog::selectExposure);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);

    // Children hidden explicitly stay hidden when the dialog itself is shown, so the second stage
    // waits for selectExposure.
    m_prompt->hide();
    m_asa->hide();
    m_combo->hide();
    m_accept->hide();

    m_yes->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    m_no->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    m_accept->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    m_combo->setProperty("kivouistyle", 2);

    // With the focus on Yes, the keyboard can confirm the current index at once.
    m_yes->setFocus(Qt::TabFocusReason);
}

ZrcExposureConfirmationDialog::~ZrcExposureConfirmationDialog() {}

// Once No is chosen there is no way back to Yes; the user accepts a list entry or closes the
// dialog.
void ZrcExposureConfirmationDialog::selectExposure()
{
    m_no->setEnabled(false);
    m_yes->setEnabled(false);
    m_prompt->show();
    m_asa->show();
    m_combo->show();
    m_accept->show();
}

// Gives 0 when the list has no selection, since its empty text does not convert to a number.
int ZrcExposureConfirmationDialog::getSelectedExposure() const
{
    bool ok = false;
    const int value = m_combo->currentText().toInt(&ok, 10);
    return ok ? value : 0;
}

/*
 * Shows a check box for each normal output port of a node and returns the ticked render targets as
 * a map from port name to state. The boxes start from the ports' current flags, and Apply fills
 * the map that result() hands out. The ports are not changed here, so the caller has to carry the
 * map over to them.
 */
#include "gui/nodematrix/ZrPortSelectionDialog.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

namespace Zr
{
namespace
{
QString trPortSelection(const char* text)
{
    return QCoreApplication::translate("ZrPortSelectionDialog", text);
}
} // namespace

ZrPortSelectionDialog::ZrPortSelectionDialog(Zr::ZrNode* node, const QString& objectName, QWidget* parent,
                                             Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_buttonBox(nullptr)
{
    setObjectName(objectName);
    setMinimumWidth(450);
    setTitle(trPortSelection("ZrPortSelectionDialog: Set render targets"));

    QGridLayout* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);
    // A null node gives a dialog without check boxes, and Apply then yields an empty map.
    if (node)
    {
        // The value 0 is NormalPort, so output ports of the master and slave modes are not
        // requested.
        const QList<ZrNodePort*> ports = node->outputPorts(PortMode(0));
        for (int i = 0; i < ports.size(); ++i)
        {
            // The port name is kept only as the box text, which Apply uses as the key of the map.
            QCheckBox* box = new QCheckBox(ports[i]->portName(), this);
            box->setChecked(ports[i]->isProcessingRenderTarget());
            grid->addWidget(box, i, 0);
            m_checkBoxes.append(box);
        }
    }

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    const struct
    {
        const char* text;
        QDialogButtonBox::ButtonRole role;
    } buttons[] = {{"Apply", QDialogButtonBox::ApplyRole},
                   {"Clear", QDialogButtonBox::ResetRole},
                   {"Cancel", QDialogButtonBox::RejectRole}};
    for (const auto& entry : buttons)
    {
        QPushButton* button = new QPushButton(trPortSelection(entry.text), this);
        button->setObjectName(QStringLiteral("ZrNodeSelectionDialogAcceptButton"));
        m_buttonBox->addButton(button, entry.role);
    }
    grid->addWidget(m_buttonBox, grid->rowCount() + 1, 0, 1, 3);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &ZrPortSelectionDialog::slotButtonClicked);
    setLayout(grid);
}

ZrPortSelectionDialog::~ZrPortSelectionDialog()
{
    qDebug().noquote().nospace() << "~ZrPortSelectionDialog instance " << objectName();
}

// Empty until Apply is clicked. It hides QDialog::result(), so callers learn from exec() whether
// the dialog was accepted.
QMap<QString, bool> ZrPortSelectionDialog::result() const
{
    return m_result;
}

void ZrPortSelectionDialog::slotButtonClicked(QAbstractButton* button)
{
    switch (m_buttonBox->buttonRole(button))
    {
        case QDialogButtonBox::ApplyRole:
            // Unticked ports are stored as false instead of being left out, so the caller can also
            // switch targets off. Ports of the same name would share one entry, with the last box
            // deciding.
            m_result.clear();
            for (QCheckBox* box : m_checkBoxes)
                m_result[box->text()] = box->isChecked();
            accept();
            break;
        // Unticks the boxes and keeps the dialog open; the map changes only with a later Apply.
        case QDialogButtonBox::ResetRole:
            for (QCheckBox* box : m_checkBoxes)
                box->setChecked(false);
            break;
        case QDialogButtonBox::RejectRole:
            reject();
            break;
        default:
            break;
    }
}
} // namespace Zr

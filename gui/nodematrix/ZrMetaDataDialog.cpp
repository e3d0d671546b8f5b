/*
 * Shows a text browser in a frameless dialog and stores the dialog's geometry under its object
 * name. Moves, resizes and destruction write the settings, while reading them back is left to an
 * explicit readSettings() call. Dialogs with the same object name share one stored geometry.
 */
#include "gui/nodematrix/ZrMetaDataDialog.h"

#include <QDebug>
#include <QGridLayout>
#include <QSettings>
#include <QTextBrowser>

namespace Zr
{
ZrMetaDataDialog::ZrMetaDataDialog(const QString& objectName, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_browser(nullptr)
{
    setObjectName(objectName);
    QGridLayout* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);
    m_browser = new QTextBrowser(this);
    grid->addWidget(m_browser, 0, 0, 1, 3);
    setLayout(grid);
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    // From here on, move and resize events may write settings.
    m_built = true;
}

ZrMetaDataDialog::~ZrMetaDataDialog()
{
    writeSettings();
    qDebug().noquote().nospace() << "~ZrMetaDataDialog instance " << objectName();
}

QTextBrowser* ZrMetaDataDialog::browser() const
{
    return m_browser;
}

void ZrMetaDataDialog::readSettings()
{
    QSettings settings;
    settings.beginGroup(objectName());
    // Both values are read before resize(), whose event can store the current position over the
    // saved one.
    const QSize size = settings.value(QStringLiteral("size"), QSize(400, 600)).toSize();
    const QPoint pos = settings.value(QStringLiteral("pos"), QPoint(100, 100)).toPoint();
    settings.endGroup();
    resize(size);
    move(pos);
}

void ZrMetaDataDialog::writeSettings()
{
    if (!m_built)
        return;
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("size"), QSize(width(), height()));
    settings.endGroup();
}

void ZrMetaDataDialog::slotButtonClicked(QAbstractButton*)
{
    accept();
}

void ZrMetaDataDialog::moveEvent(QMoveEvent* event)
{
    // The base class handles the event first, then the new position is stored.
    KivoGroupDialog::moveEvent(event);
    writeSettings();
}

void ZrMetaDataDialog::resizeEvent(QResizeEvent* event)
{
    KivoGroupDialog::resizeEvent(event);
    writeSettings();
}
} // namespace Zr

/*
 * Puts an image browser in a frameless window and keeps the window's position and size in
 * QSettings. Reading and writing both use the object name as the settings group, so the name given
 * at construction decides which stored geometry applies. The constructor does not restore it; that
 * takes a call to readSettings().
 */
#include "gui/nodematrix/ZrSBDialog.h"

#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowser.h"

#include <QGridLayout>
#include <QSettings>

namespace Zr
{
ZrSBDialog::ZrSBDialog(const QString& objectName, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_browser(nullptr)
{
    setObjectName(objectName);
    setTitle(tr("Image sequence selection"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    m_browser = new KivoImageBrowser(KivoDrInterfaceProvider::getKivoDrInterface(), QString(), true, QString(), false,
                                     this, Qt::Vertical);
    grid->addWidget(m_browser, 0, 0, 1, 3);
    setLayout(grid);
    setStyleSheet(QStringLiteral(" background-color: rgb(32, 32, 34);"));
}

void ZrSBDialog::readSettings()
{
    QSettings settings;
    settings.beginGroup(objectName());
    const QPoint pos = settings.value(QStringLiteral("pos"), QPoint(100, 100)).toPoint();
    const QSize size = settings.value(QStringLiteral("size"), QSize(400, 600)).toSize();
    settings.endGroup();
    // With nothing stored, the window is 400 by 600 at (100, 100).
    resize(size);
    move(pos);
}

void ZrSBDialog::writeSettings()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("size"), size());
    settings.endGroup();
}

void ZrSBDialog::slotButtonClicked(QAbstractButton*)
{
    // Whichever button was clicked, the dialog closes with the Accepted result.
    accept();
}
} // namespace Zr

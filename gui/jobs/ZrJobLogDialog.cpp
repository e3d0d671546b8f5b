/*
 * Displays a page handed in as HTML and lets the user export it, or accept the dialog to ask for a
 * reset. The dialog does not build or reset anything itself: its result code tells the caller
 * about the reset, and a changed time zone is stored and announced so that the caller can supply a
 * new page through setHtml. Persistent settings hold the zone and, per object name, the last
 * export file.
 */
#include "gui/jobs/ZrJobLogDialog.h"

#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace Zr
{
ZrJobLogDialog::ZrJobLogDialog(const QString& objectName, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags)
{
    // exportHtml uses this name as its settings group, so dialogs with the same name share the
    // last file name.
    setObjectName(objectName);

    auto* layout = new QVBoxLayout;
    scroll = new QScrollArea;
    view = new QWebView;
    // The scroll area is left at its default of not resizing its widget, so resizeEvent has to
    // size the view. The layouts hand these widgets to the dialog, which deletes them.
    scroll->setWidget(view);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    auto* box = new QDialogButtonBox(Qt::Horizontal);
    box->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    reset = box->addButton(tr("Reset Job(s) and Close"), QDialogButtonBox::AcceptRole);
    // ActionRole triggers neither accepted nor rejected, so the dialog stays open after an export.
    exporter = box->addButton(tr("Export"), QDialogButtonBox::ActionRole);
    connect(exporter, &QPushButton::clicked, this, &ZrJobLogDialog::exportHtml);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->addWidget(box);
    layout->addLayout(buttons);
    setLayout(layout);
}

ZrJobLogDialog::~ZrJobLogDialog() = default;

void ZrJobLogDialog::setHtml(const QString& html)
{
    view->setHtml(html, QUrl());
}

void ZrJobLogDialog::disableJobReset()
{
    reset->hide();
}

void ZrJobLogDialog::setTimeZone(bool utc)
{
    // Stored before the signal, because receivers rebuild the page and the log formatter reads
    // this key.
    QSettings().setValue(QStringLiteral("JobLog/UTC"), utc);
    emit timeZoneChanged(utc);
}

void ZrJobLogDialog::resizeEvent(QResizeEvent* event)
{
    // The page lays itself out to the visible width, then the scroll area covers all of it.
    view->resize(scroll->viewport()->size());
    // The first resize fixes the width at which the page is measured. With an 800 by 600 viewport
    // and a page 2000 high at that width, the view becomes 800 by 2000 and the area scrolls.
    view->resize(view->page()->mainFrame()->contentsSize());
    KivoGroupDialog::resizeEvent(event);
}

void ZrJobLogDialog::exportHtml()
{
    QSettings settings;
    settings.beginGroup(objectName());
    const QString lastFileName = settings.value(QStringLiteral("lastFileName"), QString()).toString();
    settings.endGroup();

    QFileDialog dialog(this, QStringLiteral("Export file"), QString(), QString());
    // The icon provider works on Qt's own dialog only.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The stored name is a full path, so this also opens the folder of the last export.
    dialog.selectFile(lastFileName);
    dialog.setNameFilter(QStringLiteral("Log files (*.html)"));
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString fileName = dialog.selectedFiles().first();
    QFile file(fileName);
    // Truncate replaces an earlier export of the same name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    {
        KivoMessageBox::warning(this, tr("Error"), tr("Failed to export file."), QString());
        return;
    }
    // The page declares UTF-8, so the file is written in it.
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // Writes the page as the view currently holds it, in the zone now shown.
    out << view->page()->mainFrame()->toHtml();
    out.flush();
    file.close();

    settings.beginGroup(objectName());
    // Reached only once the file could be opened; a cancelled or failed export keeps the earlier
    // name.
    settings.setValue(QStringLiteral("lastFileName"), fileName);
    settings.endGroup();
}
} // namespace Zr

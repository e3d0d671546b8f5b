/*
 * Declares a dialog whose caller supplies the page, reads the reset request from the dialog's
 * result, and answers a zone change with a new page.
 */
#ifndef GUI_JOBS_ZRJOBLOGDIALOG_H
#define GUI_JOBS_ZRJOBLOGDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class QPushButton;
class QScrollArea;
class QWebView;

namespace Zr
{
// Shows a job log page; can export it and offers the reset of the job(s).
class ZrJobLogDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrJobLogDialog(const QString& objectName, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrJobLogDialog() override;

    void setHtml(const QString& html);
    void disableJobReset();

    QWebView* webView() const { return view; }
    QPushButton* resetButton() const { return reset; }
    QPushButton* exportButton() const { return exporter; }

signals:
    // Emitted after the choice is in the settings, so a slot may rebuild the page at once.
    void timeZoneChanged(bool utc);

public slots:
    void exportHtml();
    void setTimeZone(bool utc);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // These widgets are owned by the dialog through Qt's parent relation.
    QWebView* view;
    QScrollArea* scroll;
    QPushButton* reset;
    QPushButton* exporter;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRSBDIALOG_H
#define GUI_NODEMATRIX_ZRSBDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class KivoImageBrowser;
class QAbstractButton;

namespace Zr
{
// The sequence browser's own window: one image browser; remembers where it stood.
class ZrSBDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrSBDialog(const QString& objectName, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    KivoImageBrowser* browser() const { return m_browser; }
    void readSettings();
    void writeSettings();

public slots:
    void slotButtonClicked(QAbstractButton* button);

private:
    KivoImageBrowser* m_browser;
};
} // namespace Zr

#endif

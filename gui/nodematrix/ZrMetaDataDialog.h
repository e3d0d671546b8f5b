#ifndef GUI_NODEMATRIX_ZRMETADATADIALOG_H
#define GUI_NODEMATRIX_ZRMETADATADIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class QTextBrowser;

namespace Zr
{
// Shows the metadata text of the viewed image.
class ZrMetaDataDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrMetaDataDialog(const QString& objectName, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrMetaDataDialog() override;

    QTextBrowser* browser() const;
    // Position and size from the application settings.
    void readSettings();
};
} // namespace Zr

#endif

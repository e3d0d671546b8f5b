#ifndef GUI_NODEMATRIX_ZRMETADATADIALOG_H
#define GUI_NODEMATRIX_ZRMETADATADIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class QAbstractButton;
class QTextBrowser;

namespace Zr
{
// Shows the metadata page of the viewed image; remembers its place on the screen.
class ZrMetaDataDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrMetaDataDialog(const QString& objectName, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrMetaDataDialog() override;

    QTextBrowser* browser() const;
    // Position and size from the application settings.
    void readSettings();
    void writeSettings();

public slots:
    void slotButtonClicked(QAbstractButton* button);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextBrowser* m_browser;
    // Set once built, so that geometry changes during construction are not stored.
    bool m_built = false;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEBROWSER_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEBROWSER_H

#include <QWidget>

namespace Zr
{
// Sequence-name control with an embedded browser and a browser dialog.
class ZrNodeMatrixSequenceBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixSequenceBrowser(QWidget* parent = nullptr);
    ~ZrNodeMatrixSequenceBrowser() override;

public slots:
    // Shows the dialog when hidden, closes it when shown.
    void toggleDialog();
};
} // namespace Zr

#endif

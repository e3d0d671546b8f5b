#ifndef GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEW_H
#define GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEW_H

#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"

#include <QWidget>

namespace Zr
{
// Export view that shows exported panels on titled pages of the side view.
class ZrNodeMatrixToolView : public QWidget, public ZrNodeMatrixNodeExportInterface
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixToolView(QWidget* parent = nullptr);
    ~ZrNodeMatrixToolView() override;

    void transfer(ZrNodeMatrixParameterWidget* panel) override;
    void reclaim(ZrNodeMatrixParameterWidget* panel) override;
    void restoreState(const QMap<QString, QString>& state) override;
    void restoreSpans(const QList<Zr::SpansQuadrupel>& spans) override;
    bool isLocked() override;
    void lockEditing(bool lock) override;

signals:
    void saveState(QMap<QString, QString> state) override;
    void newIndex(ZrNodeMatrixParameterWidget* panel, QPoint index) override;
};
} // namespace Zr

#endif

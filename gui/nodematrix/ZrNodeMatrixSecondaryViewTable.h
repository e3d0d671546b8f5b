#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSECONDARYVIEWTABLE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSECONDARYVIEWTABLE_H

#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"

#include <QWidget>

#include <string>

class QSplitter;

namespace Zr
{
class ZrNode;

// Export view that arranges exported panels in a table of cells with spans.
class ZrNodeMatrixSecondaryViewTable : public QWidget, public ZrNodeMatrixNodeExportInterface
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixSecondaryViewTable(QWidget* parent = nullptr);
    ~ZrNodeMatrixSecondaryViewTable() override;

    void transfer(ZrNodeMatrixParameterWidget* panel) override;
    void reclaim(ZrNodeMatrixParameterWidget* panel) override;
    void restoreState(const QMap<QString, QString>& state) override;
    void restoreSpans(const QList<Zr::SpansQuadrupel>& spans) override;
    bool isLocked() override;
    void lockEditing(bool lock) override;

    QSplitter* splitter() const;
    // Time-code, comparison and clip special texts.
    void setMetaData(const std::string& timeCode, const std::string& comparison, const std::string& clip);

signals:
    // x = row, y = column of the view's table.
    void newIndex(ZrNodeMatrixParameterWidget* panel, QPoint index) override;
    void saveState(QMap<QString, QString> state) override;
    void newSpan();
    void saveSpans(QList<Zr::SpansQuadrupel> spans);
    void manageRenderPorts(ZrNode* node);
    void showMetaData();
};
} // namespace Zr

#endif

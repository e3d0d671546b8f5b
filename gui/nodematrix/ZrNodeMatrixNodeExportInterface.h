#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNODEEXPORTINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNODEEXPORTINTERFACE_H

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

namespace Zr
{
class ZrNodeMatrixParameterWidget;

// One cell span of the secondary view: row, column, row span, column span.
struct SpansQuadrupel
{
    SpansQuadrupel() = default;
    SpansQuadrupel(int r, int c, int rs, int cs) : row(r), column(c), rowSpan(rs), columnSpan(cs) {}

    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// The view that shows exported parameter panels. Its implementations are widgets that also declare
// the last two operations as Qt signals.
class ZrNodeMatrixNodeExportInterface
{
public:
    virtual ~ZrNodeMatrixNodeExportInterface() = default;

    // Takes a panel into the view.
    virtual void transfer(ZrNodeMatrixParameterWidget* panel) = 0;
    // Gives it up again.
    virtual void reclaim(ZrNodeMatrixParameterWidget* panel) = 0;
    virtual void restoreState(const QMap<QString, QString>& state) = 0;
    virtual void restoreSpans(const QList<Zr::SpansQuadrupel>& spans) = 0;
    virtual bool isLocked() = 0;
    // True disables the view's splitter handles.
    virtual void lockEditing(bool lock) = 0;

    virtual void saveState(QMap<QString, QString> state) = 0;
    virtual void newIndex(ZrNodeMatrixParameterWidget* panel, QPoint index) = 0;
};
} // namespace Zr

#endif

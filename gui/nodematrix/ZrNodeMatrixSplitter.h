#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSPLITTER_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSPLITTER_H

#include <QSplitter>
#include <QSplitterHandle>

namespace Zr
{
// A splitter handle that code can move as a drag would.
class ZrNodeMatrixSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    ZrNodeMatrixSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    // Moves to the legal position closest to pos; the splitter reports the move as for a drag.
    void moveTo(int pos);
};

// A splitter whose handles are ZrNodeMatrixSplitterHandles.
class ZrNodeMatrixSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};
} // namespace Zr

#endif

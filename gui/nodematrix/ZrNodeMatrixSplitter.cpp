/*
 * Provides a splitter that code can move: QSplitter calls createHandle for each handle it needs,
 * and moveTo finds a legal position before calling the protected moveSplitter.
 */
#include "gui/nodematrix/ZrNodeMatrixSplitter.h"

namespace Zr
{
ZrNodeMatrixSplitterHandle::ZrNodeMatrixSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent)
{
}

void ZrNodeMatrixSplitterHandle::moveTo(int pos)
{
    moveSplitter(closestLegalPosition(pos));
}

ZrNodeMatrixSplitter::ZrNodeMatrixSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
}

QSplitterHandle* ZrNodeMatrixSplitter::createHandle()
{
    return new ZrNodeMatrixSplitterHandle(orientation(), this);
}
} // namespace Zr

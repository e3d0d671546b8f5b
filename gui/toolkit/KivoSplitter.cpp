#include "gui/toolkit/KivoSplitter.h"

KivoSplitter::KivoSplitter(QWidget* parent) : QSplitter(parent) {}

KivoSplitter::KivoSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

void KivoSplitter::moveHandle(int position, int index)
{
    moveSplitter(position, index);
}

#include "gui/nodematrix/ZrNodeMatrixDS.h"

namespace Zr
{
ZrNodeMatrixDS::ZrNodeMatrixDS(Zr::ZrNodeMatrixEditor* editor, QObject* parent) : QObject(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("ZrNodeMatrixDS"));
}

ZrNodeMatrixDS::~ZrNodeMatrixDS() = default;
} // namespace Zr

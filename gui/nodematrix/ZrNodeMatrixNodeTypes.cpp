/*
 * Holds the code behind a node parameter's description record: building it, comparing it by
 * identity, and turning a numeric type code into a readable type name.
 */
#include "gui/nodematrix/ZrNodeMatrixNodeTypes.h"

namespace Zr
{
ZrNodeMatrixNodeParam::ZrNodeMatrixNodeParam(const QString& paramName, const QString& paramType,
                                             const QString& paramDescription, const QString& paramDefault,
                                             const QStringList& paramValueSet)
    : name(paramName), type(paramType), description(paramDescription), defaultValue(paramDefault),
      valueSet(paramValueSet)
{
}

bool ZrNodeMatrixNodeParam::operator==(const ZrNodeMatrixNodeParam& other) const
{
    // Two records that differ just in default or value set compare equal, so this operator cannot
    // detect a changed default.
    return name == other.name && type == other.type;
}

QString ZrNodeMatrixNodeParam::typeName(int code)
{
    switch (code)
    {
        case 0:
            return QStringLiteral("int");
        case 1:
            return QStringLiteral("double");
        case 2:
            return QStringLiteral("bool");
        case 3:
            return QStringLiteral("string");
        case 4:
            return QStringLiteral("lumalu");
        case 5:
            return QStringLiteral("lut16int");
        // The codes are not contiguous: 6 to 99 and negative ones end in the default branch, so
        // typeName(42) gives "unknown".
        case 100:
            return QStringLiteral("custom");
        default:
            return QStringLiteral("unknown");
    }
}
} // namespace Zr

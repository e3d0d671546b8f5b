/*
 * Turns a QVariant into the text that a value panel displays. Both texts that complain about a
 * type take its name from typeName, so the same value is named the same way in each.
 */
#include "gui/nodematrix/ZrNodeMatrixValueText.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

namespace Zr
{
namespace valueText
{
QString typeName(const QVariant& value)
{
    // Qt names the pair vector by its template spelling; the panels use the registered name.
    if (value.userType() == qMetaTypeId<StdDoublePairVector>())
        return QStringLiteral("StdDoublePairVector");
    if (value.userType() == qMetaTypeId<VariantValueTableData>())
        return QStringLiteral("ValueData");
    return QString::fromLatin1(value.typeName());
}

QString invalidOrNull(const QVariant& value)
{
    QString text;
    if (!value.isValid())
        text += QStringLiteral("invalid data.");
    // A default-constructed QVariant is both invalid and null, so the two texts join into "invalid
    // data. data is null. ".
    if (value.isNull())
        text += QStringLiteral(" data is null. ");
    return text;
}

QString pairLines(const QVariant& value)
{
    if (!value.canConvert<StdDoublePairVector>())
        return QStringLiteral("internal error: can't convert received data of type %1 to "
                              "std::vector<std::pair<double,double>>")
            .arg(typeName(value));
    const StdDoublePairVector pairs = value.value<StdDoublePairVector>();
    QString text;
    // Lines count from 0: the single pair (1, 2.5) gives "0 : 1.000000 , 2.500000", and an empty
    // vector gives an empty text.
    int index = 0;
    for (const auto& p : pairs)
        text += QString::asprintf("%d : %f , %f\n", index++, p.first, p.second);
    return text;
}

QString number(double value)
{
    return QStringLiteral("%1").arg(value);
}

QString unsupported(const QVariant& value)
{
    return QStringLiteral("Unsupported data type %1").arg(typeName(value));
}
} // namespace valueText
} // namespace Zr

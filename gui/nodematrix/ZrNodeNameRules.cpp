/*
 * Supplies the character pattern and the uniqueness test for node names; the comparisons are
 * case-sensitive, and the first clash rejects the name.
 */
#include "gui/nodematrix/ZrNodeNameRules.h"

namespace Zr
{
namespace ZrNodeNameRules
{
QString allowedCharactersPattern()
{
    // Anything but: " : , . ; ' ~ # [ ] ` ° ¬ $ % ^ & £ * ( ) { } | < > ? /
    return QString::fromUtf8("[^\":,.;'~#\\[\\]`\xC2\xB0\xC2\xAC$%^&\xC2\xA3*(){}|<>?/]*");
}

bool acceptable(const QString& candidate, const QStringList& otherNodeNames, const QStringList& otherFieldTexts)
{
    // Ends are trimmed and inner runs of whitespace collapsed, so "  Blur   1 " is tested as "Blur
    // 1".
    const QString name = candidate.simplified();
    if (name.isEmpty())
        return false;
    if (otherNodeNames.contains(name))
        return false;
    for (const QString& text : otherFieldTexts)
    {
        if (text.trimmed() == name)
            return false;
    }
    return true;
}
} // namespace ZrNodeNameRules
} // namespace Zr

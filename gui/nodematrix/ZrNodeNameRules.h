#ifndef GUI_NODEMATRIX_ZRNODENAMERULES_H
#define GUI_NODEMATRIX_ZRNODENAMERULES_H

#include <QString>
#include <QStringList>

namespace Zr
{
// What a node name typed into the renaming dialog must satisfy.
namespace ZrNodeNameRules
{
// The pattern of names made only of allowed characters (the empty name included).
QString allowedCharactersPattern();

// The simplified candidate must be non-empty, differ from every name of the other nodes and from
// every other field's text (trimmed).
bool acceptable(const QString& candidate, const QStringList& otherNodeNames, const QStringList& otherFieldTexts);
} // namespace ZrNodeNameRules
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXOVERRIDES_H
#define GUI_NODEMATRIX_ZRNODEMATRIXOVERRIDES_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Zr
{
// The per-user parameter-range override file: groups named after a node or a node type, keys
// "parameter/attribute" where the parameter part may be a wildcard pattern. Read afresh by every
// call, never written.
class ZrNodeMatrixOverrides
{
public:
    struct Range
    {
        QVariant min;
        QVariant max;
        QVariant step;
        QVariant decimals;
        QVariant expr;

        // An entry counts with an expression, or with both bounds.
        bool takesEffect() const { return expr.isValid() || (min.isValid() && max.isValid()); }
    };

    // One adjustment for one parameter; pattern is empty for an exact entry.
    struct Entry
    {
        QString parameter;
        QString pattern;
        Range range;
    };

    explicit ZrNodeMatrixOverrides(const QString& path);

    // "$HOME/.HalvaronParameterRangeOverride".
    static QString defaultPath();

    QString path() const { return m_path; }
    // The node's own group when the file has one, else its type's group, else empty.
    QString groupFor(const QString& nodeName, const QString& nodeType) const;
    // The adjustments in the order they apply: the wildcard entries by pattern, then the exact
    // entries by parameter, so that an exact entry wins and a later pattern beats an earlier one.
    QList<Entry> resolve(const QString& group, const QStringList& parameterNames) const;

private:
    QString m_path;
};
} // namespace Zr

#endif

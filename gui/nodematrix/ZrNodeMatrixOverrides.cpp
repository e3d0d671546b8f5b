/*
 * Looks up range adjustments for a node's parameters in an INI file. A caller first gets the group
 * for a node from groupFor and then passes it, with the parameter names, to resolve, whose list is
 * meant to be applied front to back. The file path is the one thing kept between calls.
 */
#include "gui/nodematrix/ZrNodeMatrixOverrides.h"

#include <QDir>
#include <QRegExp>
#include <QSettings>

namespace Zr
{
namespace
{
ZrNodeMatrixOverrides::Range readRange(const QSettings& settings, const QString& parameter)
{
    // A missing key gives an invalid QVariant, which takesEffect tests for, so an absent bound
    // stays distinct from a bound of 0.
    ZrNodeMatrixOverrides::Range range;
    range.min = settings.value(parameter + QLatin1String("/min"));
    range.max = settings.value(parameter + QLatin1String("/max"));
    range.step = settings.value(parameter + QLatin1String("/step"));
    range.decimals = settings.value(parameter + QLatin1String("/decimals"));
    range.expr = settings.value(parameter + QLatin1String("/expr"));
    return range;
}

bool isPattern(const QString& parameter)
{
    return parameter.contains(QLatin1Char('*')) || parameter.contains(QLatin1Char('?'));
}
} // namespace

ZrNodeMatrixOverrides::ZrNodeMatrixOverrides(const QString& path) : m_path(path) {}

QString ZrNodeMatrixOverrides::defaultPath()
{
    return QDir::homePath() + QLatin1String("/.HalvaronParameterRangeOverride");
}

QString ZrNodeMatrixOverrides::groupFor(const QString& nodeName, const QString& nodeType) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    const QStringList groups = settings.childGroups();
    // Matching is case-sensitive, and a node group hides the type group completely; the two are
    // not merged.
    if (groups.contains(nodeName, Qt::CaseSensitive))
        return nodeName;
    if (groups.contains(nodeType, Qt::CaseSensitive))
        return nodeType;
    return QString();
}

QList<ZrNodeMatrixOverrides::Entry> ZrNodeMatrixOverrides::resolve(const QString& group,
                                                                   const QStringList& parameterNames) const
{
    QList<Entry> entries;
    // An empty group name would leave the settings at the root of the file, where the keys still
    // carry their group names.
    if (group.isEmpty())
        return entries;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(group);

    QStringList parts;
    for (const QString& key : settings.allKeys())
    {
        const QString part = key.left(key.lastIndexOf(QLatin1Char('/')));
        if (!parts.contains(part))
            parts << part;
    }

    for (const QString& pattern : parts)
    {
        if (!isPattern(pattern))
            continue;
        const Range range = readRange(settings, pattern);
        if (!range.takesEffect())
            continue;
        const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
        // A name that matches two patterns gets one entry from each, in pattern order.
        for (const QString& name : parameterNames)
        {
            if (wildcard.exactMatch(name))
                entries.append(Entry{name, pattern, range});
        }
    }
    for (const QString& name : parameterNames)
    {
        const Range range = readRange(settings, name);
        if (range.takesEffect())
            entries.append(Entry{name, QString(), range});
    }
    settings.endGroup();
    return entries;
}
} // namespace Zr

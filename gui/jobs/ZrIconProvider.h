#ifndef GUI_JOBS_ZRICONPROVIDER_H
#define GUI_JOBS_ZRICONPROVIDER_H

#include <QIcon>
#include <QMap>
#include <QString>

namespace Zr
{
// Maps a state number to its icon, per icon set (one per model that shows states).
class ZrIconProvider
{
public:
    ZrIconProvider();
    virtual ~ZrIconProvider();

    // A null icon for an unknown set or state.
    QIcon icon(const int& state, const QString& set) const;
    // The resource path behind a state, empty when unknown.
    QString resourcePath(int state, const QString& set) const;

private:
    QMap<QString, QMap<int, QString>> iconSets;
};
} // namespace Zr

#endif

#ifndef GUI_JOBS_ZRCONTEXT_H
#define GUI_JOBS_ZRCONTEXT_H

#include <QMap>
#include <QObject>
#include <QString>

namespace Zr
{
// Context keys of the current project, reel and job.
extern const char* const PROJECTCONTEXT;
extern const char* const REELCONTEXT;
extern const char* const JOBCONTEXT;

// One context entry: a name with its database key.
struct ZrPair
{
    ZrPair() : id(0) {}
    ZrPair(const QString& name, const int& id) : name(name), id(id) {}

    QString name;
    int id;
};

// The items the user works on, by key; each change of project, reel or job is announced.
class ZrContext : public QObject
{
    Q_OBJECT

public:
    ZrContext(const QString& name, QObject* parent = nullptr);

    QString name() const { return contextName; }
    // Stores or replaces the pair, then signals the level the key names (even when unchanged).
    void add(const QString& key, const ZrPair& pair);
    ZrPair entry(const QString& key) const;

signals:
    void projectUpdated();
    void reelUpdated();
    void jobUpdated();

private:
    QString contextName;
    QMap<QString, ZrPair> entries;
};
} // namespace Zr

#endif

#ifndef GUI_JOBS_ZRWRITEBEHIND_H
#define GUI_JOBS_ZRWRITEBEHIND_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPersistentModelIndex>

class QTimer;

namespace Zr
{
class ZrDataItem;
class ZrTreeModel;

// Renumbers the children of every parent whose rows changed at the watched depth, once no
// further change has come for the delay.
class ZrWriteBehind : public QObject
{
    Q_OBJECT

public:
    // Consecutive expiries that wait for an idle event queue before the renumbering runs anyway.
    static const int MaxDeferrals = 2;

    ZrWriteBehind(ZrTreeModel* model, int depth, int delay, QObject* parent = nullptr);
    ~ZrWriteBehind() override;

    virtual void rewind();
    virtual void orderUpdateJob();
    // Runs the queued renumbering now when anything is queued, and stops the countdown.
    void flush();
    int pendingCount() const;
    bool isCounting() const;

public slots:
    virtual void catchRowsInserted(const QModelIndex& parent, int start, int end);
    virtual void catchRowsRemoved(const QModelIndex& parent, int start, int end);
    virtual void catchSubItemsReArranged(const QModelIndex& parent);
    virtual void executeJobs();

private:
    bool counts(const QModelIndex& parent) const;
    ZrDataItem* identity(const QModelIndex& parent) const;

    int mDepth;
    QMap<ZrDataItem*, QPersistentModelIndex> mPending;
    ZrTreeModel* mModel;
    QTimer* mTimer;
    int mDelay;
    mutable QMutex mPendingLock;
    int mDeferrals;
};
} // namespace Zr

#endif

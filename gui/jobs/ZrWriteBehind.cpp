/*
 * Collects the parents whose rows were inserted, removed or rearranged and renumbers their
 * children later in one go. The model's signals reach the catch slots, which put the parent into a
 * map under a mutex and restart a single-shot timer. When the timer expires, executeJobs() either
 * waits once more or hands over to orderUpdateJob(), which empties the map and calls the model.
 * flush() takes the same path without waiting.
 */
#include "gui/jobs/ZrWriteBehind.h"

#include "gui/jobs/ZrTreeModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace Zr
{
ZrWriteBehind::ZrWriteBehind(ZrTreeModel* model, int depth, int delay, QObject* parent)
    : QObject(parent), mDepth(depth), mModel(model), mTimer(new QTimer(this)), mDelay(delay), mDeferrals(0)
{
    mTimer->setSingleShot(true);
    connect(mModel, &QAbstractItemModel::rowsInserted, this, &ZrWriteBehind::catchRowsInserted);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this, &ZrWriteBehind::catchRowsRemoved);
    connect(mModel, &ZrTreeModel::subItemsReArranged, this, &ZrWriteBehind::catchSubItemsReArranged);
    connect(mTimer, &QTimer::timeout, this, &ZrWriteBehind::executeJobs);
}

ZrWriteBehind::~ZrWriteBehind()
{
    qDebug() << "~" << metaObject()->className();
    // Deleting the child timer also takes it off this object's child list, so QObject's destructor
    // won't delete it again.
    delete mTimer;
}

// Gives the map key that merges repeated changes under one parent; an invalid index is keyed by
// null. The pointer is compared but not dereferenced here.
ZrDataItem* ZrWriteBehind::identity(const QModelIndex& parent) const
{
    return parent.isValid() ? mModel->getItem(parent) : nullptr;
}

bool ZrWriteBehind::counts(const QModelIndex& parent) const
{
    const int depth = mModel->localDepth(parent);
    return depth == mDepth || depth == mDepth - 1;
}

void ZrWriteBehind::rewind()
{
    // Starting an active timer restarts it, so a burst of changes ends in one run. The catch slots
    // call this with the non-recursive mPendingLock held, so an override must not lock it or call
    // pendingCount().
    mTimer->start(mDelay);
}

void ZrWriteBehind::catchRowsInserted(const QModelIndex& parent, int start, int end)
{
    QMutexLocker lock(&mPendingLock);
    qDebug() << " ZrWriteBehind caught rowInsert signal at index" << parent.data() << " starting at row " << start
             << ", ending at row " << end;
    if (!counts(parent))
        return;
    mPending.insert(identity(parent), QPersistentModelIndex(parent));
    rewind();
}

void ZrWriteBehind::catchRowsRemoved(const QModelIndex& parent, int start, int end)
{
    QMutexLocker lock(&mPendingLock);
    qDebug() << " ZrWriteBehind caught rowRemove signal at index" << parent.data() << " starting row: " << start
             << " ending row" << end;
    if (!counts(parent))
        return;
    // A parent left without children has nothing to renumber, so an entry from an earlier change
    // goes as well.
    if (mModel->childCount(parent) == 0)
        mPending.remove(identity(parent));
    else
        mPending.insert(identity(parent), QPersistentModelIndex(parent));
    rewind();
}

void ZrWriteBehind::catchSubItemsReArranged(const QModelIndex& index)
{
    QMutexLocker lock(&mPendingLock);
    qDebug() << " ZrWriteBehind caught subItemsReArranged signal at index" << index.data();
    const int depth = mModel->localDepth(index);
    // The index is the moved item and its parent gets queued, so the depths are one greater than
    // in counts(): with mDepth 2, items at 3 or 2 here, parents at 2 or 1 there.
    if (depth != mDepth + 1 && depth != mDepth)
        return;
    const QModelIndex parent = index.parent();
    mPending.insert(identity(parent), QPersistentModelIndex(parent));
    rewind();
}

void ZrWriteBehind::executeJobs()
{
    // An interface kept busy (playback) must not defer the positions for ever.
    if (QCoreApplication::hasPendingEvents() && mDeferrals < MaxDeferrals)
    {
        // With MaxDeferrals at 2, the first two busy expiries wait and the third runs the jobs.
        ++mDeferrals;
        rewind();
        return;
    }
    orderUpdateJob();
}

void ZrWriteBehind::orderUpdateJob()
{
    mDeferrals = 0;
    QList<QPersistentModelIndex> jobs;
    {
        // The queue is copied and the lock released before the model is called, because a signal
        // it sends back to a catch slot would otherwise deadlock.
        QMutexLocker lock(&mPendingLock);
        jobs = mPending.values();
        mPending.clear();
    }
    for (const QPersistentModelIndex& parent : jobs)
    {
        // A persistent index turns invalid when its row is removed after queueing.
        if (parent.isValid())
            mModel->updateOrderOfChildren(parent);
    }
}

void ZrWriteBehind::flush()
{
    mTimer->stop();
    if (pendingCount() > 0)
        orderUpdateJob();
}

int ZrWriteBehind::pendingCount() const
{
    QMutexLocker lock(&mPendingLock);
    return mPending.size();
}

bool ZrWriteBehind::isCounting() const
{
    return mTimer->isActive();
}
} // namespace Zr

#ifndef GUI_JOBS_ZRVARIANTHASH_H
#define GUI_JOBS_ZRVARIANTHASH_H

#include <QVariant>

// Lets QVariants key a QHash (the job data model keys rows by job ID). Global, so that QHash
// finds it; the seed is not used.
uint qHash(const QVariant& value, uint seed = 0);

#endif

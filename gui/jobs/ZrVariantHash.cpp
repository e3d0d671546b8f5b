/*
 * Hashes a QVariant by its stored type, so that variants can be keys of a QHash.
 */
#include "gui/jobs/ZrVariantHash.h"

#include <QByteArray>
#include <QHash>
#include <QString>

uint qHash(const QVariant& value, uint)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (static_cast<int>(value.type()))
    {
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::Double:
            return value.toUInt();
        case QMetaType::Int:
            return static_cast<uint>(value.toInt());
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        {
            // Shifting by 31 folds the upper half into the 32 bits that are kept: 4294967296 gives
            // 2 instead of 0.
            const quint64 v = value.toULongLong();
            return static_cast<uint>((v >> 31) ^ v);
        }
        case QMetaType::QChar:
            return value.toChar().unicode();
        case QMetaType::QString:
            return qHash(value.toString());
        case QMetaType::QByteArray:
            return qHash(value.toByteArray());
        default:
            // Valid values of the types not listed share one bucket, where equality alone tells
            // them apart.
            return 0;
    }
}

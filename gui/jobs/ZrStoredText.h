#ifndef GUI_JOBS_ZRSTOREDTEXT_H
#define GUI_JOBS_ZRSTOREDTEXT_H

#include "foundation/ErrorValue.h"

#include <QString>
#include <QTextCodec>

#include <string>

namespace Zr
{
// Names and processing texts as the job database keeps them: written as UTF-8, so that every
// name survives; read as UTF-8, or as Latin-1 where the bytes are no UTF-8 (rows written so).
inline std::string toStoredText(const QString& text)
{
    return text.toUtf8().toStdString();
}

inline QString fromStoredText(const std::string& bytes)
{
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForMib(106)->toUnicode(bytes.data(), static_cast<int>(bytes.size()), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
}

// The message of a database error, as the job views report it.
inline QString errorReason(const ErrorValue& error)
{
    return QString::fromLatin1(error.getMsg().c_str());
}
} // namespace Zr

#endif

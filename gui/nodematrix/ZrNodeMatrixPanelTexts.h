#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPANELTEXTS_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPANELTEXTS_H

#include <QObject>
#include <QString>

namespace Zr
{
// The translated texts of the parameter panel's messages, one helper for all of the panel's
// source files (they may be compiled as one unit).
namespace PanelTexts
{
inline QString trq(const char* text)
{
    return QObject::tr(text);
}
} // namespace PanelTexts
} // namespace Zr

#endif

#include "gui/toolkit/KivoStyle.h"

#include <QStyleFactory>

KivoStyle::KivoStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int KivoStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_EtchDisabledText || hint == SH_DitherDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

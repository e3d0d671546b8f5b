#ifndef GUI_TOOLKIT_KIVOSTYLE_H
#define GUI_TOOLKIT_KIVOSTYLE_H

#include <QProxyStyle>

// Qt's "Windows" style that draws disabled text neither etched nor dithered.
class KivoStyle : public QProxyStyle
{
    Q_OBJECT

public:
    KivoStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERCOMMINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERCOMMINTERFACE_H

#include <QString>
#include <QVariant>

class QObject;

namespace Zr
{
// A value control of a parameter panel.
class ZrNodeMatrixParameterCommInterface
{
public:
    virtual ~ZrNodeMatrixParameterCommInterface() = default;

    virtual QString parameterName() const = 0;
    virtual QVariant::Type returnType() const = 0;
    virtual QVariant currentSetting() = 0;
    // Shows the value without sending it.
    virtual void preset(QVariant value) = 0;
    // Emits the control's node message with its current value.
    virtual void sendMessage(bool render) = 0;
    // The panel that receives the control's messages.
    virtual void setNode(QObject* node) = 0;
};
} // namespace Zr

#endif

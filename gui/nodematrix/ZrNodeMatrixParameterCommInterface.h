#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERCOMMINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERCOMMINTERFACE_H

#include <QObject>
#include <QString>
#include <QVariant>

namespace Zr
{
// What a panel needs of every value control. The controls are widgets that also implement this
// plain class; nodeMessage and nodeAction are Qt signals in each of them.
class ZrNodeMatrixParameterCommInterface
{
public:
    explicit ZrNodeMatrixParameterCommInterface(const QString& parameterName) : m_parameterName(parameterName) {}
    virtual ~ZrNodeMatrixParameterCommInterface() = default;

    // Shows an engine value without emitting anything.
    virtual void display(const QVariant& value) = 0;
    virtual QObject* node() const = 0;
    virtual void preset(const QVariant& value) = 0;
    // Emits the current value now; render is the render flag of this one message.
    virtual void sendMessage(bool render) = 0;
    virtual QVariant currentSetting() const = 0;
    virtual void setEditable(bool editable) = 0;
    virtual void addNodeActionName(const QString& name) = 0;
    virtual QString parameterName() const { return m_parameterName; }
    virtual void setParameterName(const QString& name) { m_parameterName = name; }
    virtual void setReturnType(QVariant::Type type) { m_returnType = type; }
    virtual QVariant::Type returnType() const { return m_returnType; }
    virtual void nodeMessage(QString name, QVariant value, bool render) = 0;
    virtual void nodeAction(QString name, QVariant value, bool render) = 0;

    void setNode(QObject* node)
    {
        if (node)
            m_node = node;
    }

protected:
    bool m_render = true;
    QString m_parameterName;
    QVariant::Type m_returnType = QVariant::String;
    QObject* m_node = nullptr;
};

inline QObject* ZrNodeMatrixParameterCommInterface::node() const
{
    return m_node;
}
} // namespace Zr

#endif

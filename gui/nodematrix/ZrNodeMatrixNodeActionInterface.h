#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNODEACTIONINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNODEACTIONINTERFACE_H

#include <QObject>
#include <QString>
#include <QVariant>

namespace Zr
{
// What a panel needs of every action control. nodeAction, raiseZOrder and resetZOrder are Qt
// signals in each control.
class ZrNodeMatrixNodeActionInterface
{
public:
    explicit ZrNodeMatrixNodeActionInterface(const QString& identifier) : m_identifier(identifier) {}
    virtual ~ZrNodeMatrixNodeActionInterface() = default;

    virtual QObject* node() const = 0;
    virtual void preset(const QVariant& value) = 0;
    virtual QVariant currentSetting() const = 0;
    virtual void setEditable(bool editable) = 0;
    virtual QString identifier() const { return m_identifier; }
    virtual void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    virtual void setReturnType(QVariant::Type type) { m_returnType = type; }
    virtual QVariant::Type returnType() const { return m_returnType; }
    virtual void nodeAction(QString name, QVariant value, bool render) = 0;
    virtual void raiseZOrder() = 0;
    virtual void resetZOrder() = 0;

    void setNode(QObject* node)
    {
        if (node)
            m_node = node;
    }

protected:
    // No setter: action controls always pass false as the render flag.
    bool m_render = false;
    QString m_identifier;
    QVariant::Type m_returnType = QVariant::String;
    QObject* m_node = nullptr;
};

inline QObject* ZrNodeMatrixNodeActionInterface::node() const
{
    return m_node;
}
} // namespace Zr

#endif

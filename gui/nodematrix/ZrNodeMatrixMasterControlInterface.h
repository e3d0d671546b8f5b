#ifndef GUI_NODEMATRIX_ZRNODEMATRIXMASTERCONTROLINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXMASTERCONTROLINTERFACE_H

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>

class QWidget;

namespace Zr
{
// Input and output port names of one node type, in the engine's order.
class ZrNodeMatrixPortList
{
public:
    ZrNodeMatrixPortList() = default;
    ZrNodeMatrixPortList(const QStringList& in, const QStringList& out) : inputs(in), outputs(out) {}

    QStringList inputs;
    QStringList outputs;
};

// What a master port accepts: the node types that may be wired to it (empty: any) and the most wires.
class ZrNodeMatrixPortConstraint
{
public:
    ZrNodeMatrixPortConstraint() = default;
    ZrNodeMatrixPortConstraint(const QSet<QString>& types, unsigned int limit)
        : nodeTypes(types), connectionLimit(limit)
    {
    }
    virtual ~ZrNodeMatrixPortConstraint() = default;

    QSet<QString> nodeTypes;
    unsigned int connectionLimit = 0;
};

// Implemented by a master-control plug-in's root object and by every control object it makes. A
// control object is also a QObject (the last three operations are its signals) and a DataSourceV2.
class ZrNodeMatrixMasterControlInterface
{
public:
    virtual ~ZrNodeMatrixMasterControlInterface() = default;

    // The caller owns the new control.
    virtual ZrNodeMatrixMasterControlInterface* newMasterControl() = 0;
    virtual QString masterControlTypeName() const = 0;
    virtual QMap<QString, ZrNodeMatrixPortConstraint> masterControlMasterPorts() const = 0;
    virtual void setMasterControlSettings(const QMap<QString, QVariant>& settings) = 0;
    virtual QMap<QString, QVariant> masterControlSettings() const = 0;
    // The control keeps ownership; may be null.
    virtual QWidget* masterControlGui() const = 0;
    virtual void publishPort(const QString& portName) = 0;
    virtual QStringList slavedParameters(const QString& nodeType, const QString& unused) const = 0;

    virtual void masterControlSettingSlave(QString masterControlPort, QString nodeParameter, QVariant value) = 0;
    virtual void masterControlSettingsUpdate(QMap<QString, QVariant> settings) = 0;
    virtual void renderCurrentImage() = 0;
};
} // namespace Zr

#define ZrNodeMatrixMasterControlInterface_iid "com.kivo.Zr.ZrNodeMatrixMasterControlInterface/1.0"
Q_DECLARE_INTERFACE(Zr::ZrNodeMatrixMasterControlInterface, ZrNodeMatrixMasterControlInterface_iid)

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXNODETYPES_H
#define GUI_NODEMATRIX_ZRNODEMATRIXNODETYPES_H

#include <QString>
#include <QStringList>

namespace Zr
{
// One parameter of a node type as the engine describes it.
class ZrNodeMatrixNodeParam
{
public:
    ZrNodeMatrixNodeParam() = default;
    ZrNodeMatrixNodeParam(const QString& name, const QString& type, const QString& description,
                          const QString& defaultValue, const QStringList& valueSet);

    // Name and type name only; description, default and value set do not count.
    bool operator==(const ZrNodeMatrixNodeParam& other) const;
    bool operator!=(const ZrNodeMatrixNodeParam& other) const { return !(*this == other); }

    QString name;
    QString type;
    QString description;
    QString defaultValue;
    // In the engine's order; empty without enumerated values.
    QStringList valueSet;

    // "int", "double", "bool", "string", "lumalu", "lut16int", "custom"; "unknown" for other codes.
    static QString typeName(int code);
};

// Capabilities of a node type.
struct ZrNodeMatrixNodeInfo
{
    ZrNodeMatrixNodeInfo() = default;
    ZrNodeMatrixNodeInfo(bool disable, bool cpu, bool gpu)
        : canBeDisabled(disable), cpuImplemented(cpu), gpuImplemented(gpu)
    {
    }

    bool canBeDisabled = false;
    bool cpuImplemented = false;
    bool gpuImplemented = false;
};
} // namespace Zr

#endif

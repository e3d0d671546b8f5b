#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPLUGINLOADER_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPLUGINLOADER_H

#include <QPluginLoader>

namespace Zr
{
// Loads one master-control plug-in; stays a child of the editor so the library is never unloaded
// while the editor lives.
class ZrNodeMatrixPluginLoader : public QPluginLoader
{
    Q_OBJECT

public:
    ZrNodeMatrixPluginLoader(const QString& fileName, QObject* parent);
    ~ZrNodeMatrixPluginLoader() override;
};
} // namespace Zr

#endif

/*
 * Forwards file name and parent to QPluginLoader and writes a debug line with the class name on
 * destruction.
 */
#include "gui/nodematrix/ZrNodeMatrixPluginLoader.h"

#include <QDebug>

namespace Zr
{
ZrNodeMatrixPluginLoader::ZrNodeMatrixPluginLoader(const QString& fileName, QObject* parent)
    : QPluginLoader(fileName, parent)
{
}

ZrNodeMatrixPluginLoader::~ZrNodeMatrixPluginLoader()
{
    qDebug().noquote().nospace() << "~" << metaObject()->className();
}
} // namespace Zr

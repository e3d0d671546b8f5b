/*
 * Adds a fixed list of camera types to the local data source by binding a member function under
 * the names "Bex" and "camera".
 */
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"

namespace Zr
{
ZrNodeMatrixProvaDataSource::ZrNodeMatrixProvaDataSource(Zr::ZrCredentials& credentials)
    : ZrNodeMatrixLocalDataSource(credentials), m_provaCredentials(credentials)
{
    // A derived-class member pointer does not convert implicitly to a base-class one, hence the
    // cast.
    bind(QStringLiteral("Bex"), QStringLiteral("camera"),
         static_cast<KeyAndTextListSource>(&ZrNodeMatrixProvaDataSource::cameraTypes));
}

ZrNodeMatrixProvaDataSource::~ZrNodeMatrixProvaDataSource() {}

QMap<int, QString> ZrNodeMatrixProvaDataSource::cameraTypes()
{
    QMap<int, QString> types;
    types.insert(0, QStringLiteral("R52"));
    types.insert(1, QStringLiteral("Norva"));
    return types;
}
} // namespace Zr

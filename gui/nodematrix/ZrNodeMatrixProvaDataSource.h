#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPROVADATASOURCE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPROVADATASOURCE_H

#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"

namespace Zr
{
// The local data source plus the camera types; the one the main window hands to the editor.
class ZrNodeMatrixProvaDataSource : public ZrNodeMatrixLocalDataSource
{
public:
    explicit ZrNodeMatrixProvaDataSource(Zr::ZrCredentials& credentials);
    ~ZrNodeMatrixProvaDataSource() override;

    // 0 "R52", 1 "Norva".
    QMap<int, QString> cameraTypes();

private:
    Zr::ZrCredentials& m_provaCredentials;
};
} // namespace Zr

#endif

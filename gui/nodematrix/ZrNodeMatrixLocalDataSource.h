#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLOCALDATASOURCE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLOCALDATASOURCE_H

#include "gui/nodematrix/ZrNodeMatrixDataSourceInterface.h"

namespace Zr
{
class ZrCredentials;

// Value lists that need nothing but the program: fixed option lists, LUT files and packs found
// through the environment, and names from the job database.
class ZrNodeMatrixLocalDataSource : public ZrNodeMatrixDataSourceInterface
{
public:
    // The credentials must outlive the data source.
    explicit ZrNodeMatrixLocalDataSource(Zr::ZrCredentials& credentials);
    ~ZrNodeMatrixLocalDataSource() override;

    QStringList enumerateImageLoaderLuts() override;
    QStringList recordingColors() override;
    QStringList zarodiveEnumerateLutpacks() override;
    QStringList zarodiveWhitepointMappings() override;
    QStringList zarodiveGamutMappings() override;
    QStringList zarodiveLutTypes() override;
    QStringList resizeMethods() override;
    QStringList lutNodeLutScaleOptions() override;
    QStringList lutNodeLutLutInterpolationOptions() override;
    QStringList lutNodeLutPlotOptions() override;
    QStringList scaleNodeMethod() override;
    QMap<int, QString> slateTemplates() override;
    QMap<int, QString> processings() override;
    QMap<int, QString> geometries() override;
    QMap<int, QString> calibrationFilms() override;
    QMap<int, QString> calibrationAims() override;
    QMap<int, QString> calibrationLabs() override;
    QMap<int, QString> perfPitchEnumeration() override;
    QMap<int, QString> vCenterEnumeration() override;

    QMap<int, QString> onInputErrorEnumeration();
    QMap<int, QString> onOutputErrorEnumeration();

protected:
    Zr::ZrCredentials& credentials() const { return m_credentials; }

private:
    Zr::ZrCredentials& m_credentials;
    QStringList m_loaderLuts;
};
} // namespace Zr

#endif

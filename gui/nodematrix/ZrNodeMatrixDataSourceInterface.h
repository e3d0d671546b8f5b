#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDATASOURCEINTERFACE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDATASOURCEINTERFACE_H

#include <QMap>
#include <QString>
#include <QStringList>

class ErrorValue;

namespace Zr
{
class ZrNodeMatrixImagePumpInterface;

// Source of the value lists that parameter controls offer: (node type, message name) pairs are bound
// to enumerations of the data source; two questions are relayed to the engine.
class ZrNodeMatrixDataSourceInterface
{
public:
    typedef QStringList (ZrNodeMatrixDataSourceInterface::*StringListSource)();
    typedef QString (ZrNodeMatrixDataSourceInterface::*StringSource)();
    typedef QMap<int, QString> (ZrNodeMatrixDataSourceInterface::*KeyAndTextListSource)();

    ZrNodeMatrixDataSourceInterface();
    virtual ~ZrNodeMatrixDataSourceInterface();

    ZrNodeMatrixDataSourceInterface(const ZrNodeMatrixDataSourceInterface&) = delete;
    ZrNodeMatrixDataSourceInterface& operator=(const ZrNodeMatrixDataSourceInterface&) = delete;

    virtual QStringList enumerateImageLoaderLuts() = 0;
    virtual QStringList recordingColors() = 0;
    virtual QStringList zarodiveEnumerateLutpacks() = 0;
    virtual QStringList zarodiveWhitepointMappings() = 0;
    virtual QStringList zarodiveGamutMappings() = 0;
    virtual QStringList zarodiveLutTypes() = 0;
    virtual QStringList resizeMethods() = 0;
    virtual QStringList lutNodeLutScaleOptions() = 0;
    virtual QStringList lutNodeLutLutInterpolationOptions() = 0;
    virtual QStringList lutNodeLutPlotOptions() = 0;
    virtual QStringList scaleNodeMethod() = 0;
    virtual QMap<int, QString> slateTemplates() = 0;
    virtual QMap<int, QString> processings() = 0;
    virtual QMap<int, QString> geometries() = 0;
    virtual QMap<int, QString> calibrationFilms() = 0;
    virtual QMap<int, QString> calibrationAims() = 0;
    virtual QMap<int, QString> calibrationLabs() = 0;
    virtual QMap<int, QString> perfPitchEnumeration() = 0;
    virtual QMap<int, QString> vCenterEnumeration() = 0;

    // A pair bound again replaces the earlier operation of the same kind.
    void bind(const QString& nodeType, const QString& messageName, KeyAndTextListSource source);
    void bind(const QString& nodeType, const QString& messageName, StringSource source);
    void bind(const QString& nodeType, const QString& messageName, StringListSource source);

    // Each runs the bound enumeration anew; an unbound pair gives the empty value.
    QMap<int, QString> getKeyAndTextListSource(const QString& nodeType, const QString& messageName);
    QString getStringSource(const QString& nodeType, const QString& messageName);
    QStringList getStringListSource(const QString& nodeType, const QString& messageName);

    // "yes", "no".
    QStringList boolean();

    // Null leaves the current engine in place.
    void setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump);
    Zr::ZrNodeMatrixImagePumpInterface* imagePump() const { return m_imagePump; }

    // The values the engine's data source allows for the node parameter.
    QStringList getAvailableParameterValues(QString node, QString parameter, bool& found, ErrorValue& error);
    // The value set that the engine's description of the node type declares for the parameter.
    QStringList getNodeValueSet(QString nodeType, QString parameterName);

private:
    template <class Source>
    using Bindings = QMap<QString, QMap<QString, Source>>;

    Bindings<StringListSource> m_stringListBindings;
    Bindings<StringSource> m_stringBindings;
    Bindings<KeyAndTextListSource> m_keyAndTextBindings;
    Zr::ZrNodeMatrixImagePumpInterface* m_imagePump;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGETFACTORY_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGETFACTORY_H

#include <QString>

#include <memory>

namespace Zr
{
class ZrCredentials;
class ZrNodeMatrixDataSourceInterface;
class ZrNodeMatrixImagePumpInterface;
class ZrNodeMatrixNodeActionInterface;
class ZrNodeMatrixParameterCommInterface;

// Makes the value and action controls that node scripts assign, by class name and parameter type.
class ZrNodeMatrixParameterWidgetFactory
{
public:
    enum DSLookup
    {
        LookupByNodeName = 0,
        LookupByNodeType = 1
    };

    // Without a data source the factory makes a local one of its own, which dies with the
    // factory (the controls keep no reference to it).
    ZrNodeMatrixParameterWidgetFactory(Zr::ZrCredentials& credentials, Zr::ZrNodeMatrixImagePumpInterface* imagePump,
                                       DSLookup lookup, Zr::ZrNodeMatrixDataSourceInterface* dataSource);
    virtual ~ZrNodeMatrixParameterWidgetFactory();

    ZrNodeMatrixParameterWidgetFactory(const ZrNodeMatrixParameterWidgetFactory&) = delete;
    ZrNodeMatrixParameterWidgetFactory& operator=(const ZrNodeMatrixParameterWidgetFactory&) = delete;

    // A new control without parent, or null for an unknown class name.
    Zr::ZrNodeMatrixParameterCommInterface* createWidget(const QString& nodeType, const QString& nodeName,
                                                         const QString& parameterName, const QString& parameterType,
                                                         const QString& widgetClass);
    Zr::ZrNodeMatrixNodeActionInterface* createNodeAction(const QString& nodeType, const QString& nodeName,
                                                          const QString& identifier, const QString& parameterType,
                                                          const QString& widgetClass);

    Zr::ZrNodeMatrixDataSourceInterface* dataSource() const { return m_dataSource; }
    DSLookup lookup() const { return m_lookup; }

private:
    Zr::ZrNodeMatrixDataSourceInterface* m_dataSource;
    Zr::ZrCredentials& m_credentials;
    DSLookup m_lookup;
    std::unique_ptr<Zr::ZrNodeMatrixDataSourceInterface> m_ownDataSource;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGETFACTORY_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGETFACTORY_H

#include <QString>

namespace Zr
{
class ZrCredentials;
class ZrNodeMatrixDataSourceInterface;
class ZrNodeMatrixImagePumpInterface;
class ZrNodeMatrixNodeActionInterface;
class ZrNodeMatrixParameterCommInterface;

// Makes the value and action controls of parameter panels by class name.
class ZrNodeMatrixParameterWidgetFactory
{
public:
    // How the engine is asked for a parameter's allowed values.
    enum DSLookup
    {
        LookupByNodeName = 0,
        LookupByNodeType = 1
    };

    // Without a data source the factory makes a local one on the credentials.
    ZrNodeMatrixParameterWidgetFactory(Zr::ZrCredentials& credentials, Zr::ZrNodeMatrixImagePumpInterface* imagePump,
                                       DSLookup lookup, Zr::ZrNodeMatrixDataSourceInterface* dataSource);
    ~ZrNodeMatrixParameterWidgetFactory();

    // Null when the factory makes no control of that class.
    Zr::ZrNodeMatrixParameterCommInterface* createWidget(const QString& nodeType, const QString& nodeName,
                                                         const QString& parameterName, const QString& parameterType,
                                                         const QString& widgetClass);
    Zr::ZrNodeMatrixNodeActionInterface* createNodeAction(const QString& nodeType, const QString& nodeName,
                                                          const QString& identifier, const QString& parameterType,
                                                          const QString& widgetClass);
};
} // namespace Zr

#endif

#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"

#include "foundation/ErrorValue.h"
#include "gui/nodematrix/ZrNodeMatrixColorSphere.h"
#include "gui/nodematrix/ZrNodeMatrixComboBox.h"
#include "gui/nodematrix/ZrNodeMatrixCommandButton.h"
#include "gui/nodematrix/ZrNodeMatrixDataSourceInterface.h"
#include "gui/nodematrix/ZrNodeMatrixDial.h"
#include "gui/nodematrix/ZrNodeMatrixDirectoryNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEditW.h"
#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixGlobalWheelEventFilter.h"
#include "gui/nodematrix/ZrNodeMatrixLiftControl.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixLutDisplay.h"
#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixSendFileNameAction.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSlideEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "gui/nodematrix/ZrNodeMatrixTextEdit.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QCoreApplication>
#include <QFont>
#include <QIntValidator>
#include <QRegExpValidator>
#include <QStringListModel>

namespace Zr
{
namespace
{
QString emptySourceText(const QString& nodeType, const QString& parameterName)
{
    return QCoreApplication::translate("QObject", "Data source for node \"%1\" / parameter \"%2\" is empty.")
        .arg(nodeType, parameterName);
}

void warnEmptySource(const QString& nodeType, const QString& parameterName)
{
    KivoMessageBox::warning(nullptr, QStringLiteral("ZrNodeMatrixParameterWidgetFactory"),
                            emptySourceText(nodeType, parameterName), QString());
}

// Wheel events never reach a parameter control; the filter dies with the
// control.
void finishControl(QWidget* widget, const QString& name)
{
    widget->setObjectName(name);
    widget->installEventFilter(new ZrNodeMatrixGlobalWheelEventFilter(widget));
}
} // namespace

ZrNodeMatrixParameterWidgetFactory::ZrNodeMatrixParameterWidgetFactory(Zr::ZrCredentials& credentials,
                                                                       Zr::ZrNodeMatrixImagePumpInterface* imagePump,
                                                                       DSLookup lookup,
                                                                       Zr::ZrNodeMatrixDataSourceInterface* dataSource)
    : m_dataSource(dataSource), m_credentials(credentials), m_lookup(lookup)
{
    if (!m_dataSource)
    {
        m_ownDataSource.reset(new ZrNodeMatrixLocalDataSource(credentials));
        m_dataSource = m_ownDataSource.get();
    }
    if (imagePump)
        m_dataSource->setImagePump(imagePump);
}

ZrNodeMatrixParameterWidgetFactory::~ZrNodeMatrixParameterWidgetFactory() = default;

Zr::ZrNodeMatrixParameterCommInterface* ZrNodeMatrixParameterWidgetFactory::createWidget(const QString& nodeType,
                                                                                         const QString& nodeName,
                                                                                         const QString& parameterName,
                                                                                         const QString& parameterType,
                                                                                         const QString& widgetClass)
{
    const QString cls = widgetClass.trimmed();
    QFont titleFont = m_credentials.getEntry(ZrCredentials::TitleFont).value<QFont>();
    QWidget* widget = nullptr;
    ZrNodeMatrixParameterCommInterface* control = nullptr;

    if (cls == QLatin1String("ZrNodeMatrixLineEdit"))
    {
        auto* edit = new ZrNodeMatrixLineEdit(parameterName, nullptr);
        QFont f = titleFont;
        f.setPointSize(10);
        edit->setFont(f);
        if (parameterType == QLatin1String("int"))
        {
            edit->setValidator(new QIntValidator(edit));
            edit->setReturnType(QVariant::Int);
        }
        else if (parameterType == QLatin1String("double"))
        {
            edit->setValidator(new ZrNodeMatrixDoubleValidator(edit));
            edit->setReturnType(QVariant::Double);
        }
        else if (parameterType == QLatin1String("string"))
        {
            edit->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixSpinBox"))
    {
        auto* box = new ZrNodeMatrixSpinBox(parameterName, nullptr);
        box->setFont(titleFont);
        widget = box;
        control = box;
    }
    else if (cls == QLatin1String("ZrNodeMatrixTextEdit"))
    {
        auto* edit = new ZrNodeMatrixTextEdit(parameterName, nullptr);
        edit->setFont(titleFont);
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixComboBox"))
    {
        auto* box = new ZrNodeMatrixComboBox(parameterName, nullptr);
        QFont f = titleFont;
        f.setPointSize(10);
        box->setFont(f);
        if (parameterType == QLatin1String("int"))
        {
            box->sendUserData(true);
            const QMap<int, QString> entries = m_dataSource->getKeyAndTextListSource(nodeType, parameterName);
            if (entries.isEmpty())
                warnEmptySource(nodeType, parameterName);
            for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
                box->addItem(it.value(), QVariant(it.key()));
            box->setReturnType(QVariant::Int);
        }
        else if (parameterType == QLatin1String("bool"))
        {
            const QStringList list =
                m_dataSource->getStringListSource(QStringLiteral("__INTERNAL__"), QStringLiteral("boolean"));
            // The model lives as long as the box that shows it.
            box->setModel(new QStringListModel(list, box));
            box->sendUserData(true);
            box->setReturnType(QVariant::Bool);
        }
        else if (parameterType == QLatin1String("string"))
        {
            QStringList list;
            bool exists = false;
            ErrorValue error;
            if (m_lookup == LookupByNodeType)
                list = m_dataSource->getAvailableParameterValues(nodeType, parameterName, exists, error);
            else if (m_lookup == LookupByNodeName)
                list = m_dataSource->getAvailableParameterValues(nodeName, parameterName, exists, error);
            if (!exists)
            {
                list = m_dataSource->getNodeValueSet(nodeType, parameterName);
                if (list.isEmpty())
                    list = m_dataSource->getStringListSource(nodeType, parameterName);
            }
            if (!error.isError() && list.isEmpty())
                warnEmptySource(nodeType, parameterName);
            if (error.isError())
            {
                KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixParameterWidgetFactory"),
                                         emptySourceText(nodeType, parameterName),
                                         QString::fromStdString(error.getMsg()));
            }
            box->setModel(new QStringListModel(list, box));
            box->setReturnType(QVariant::String);
        }
        box->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        widget = box;
        control = box;
    }

    else if (cls == QLatin1String("ZrNodeMatrixFileNameEdit"))
    {
        auto* edit = new ZrNodeMatrixFileNameEdit(parameterName, nullptr);
        edit->setFont(titleFont);
        if (parameterType == QLatin1String("string"))
        {
            edit->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixFileNameEditW"))
    {
        auto* edit = new ZrNodeMatrixFileNameEditW(parameterName, nullptr);
        edit->setFont(titleFont);
        if (parameterType == QLatin1String("string"))
        {
            edit->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixDirectoryNameEdit"))
    {
        auto* edit = new ZrNodeMatrixDirectoryNameEdit(parameterName, nullptr);
        if (parameterType == QLatin1String("string"))
        {
            edit->pathField()->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixSequenceEdit") ||
             cls == QLatin1String("ZrNodeMatrixSequenceEdit full sequence"))
    {
        auto* edit =
            new ZrNodeMatrixSequenceEdit(parameterName, widgetClass.contains(QLatin1String("full sequence")), nullptr);
        edit->setFont(titleFont);
        if (parameterType == QLatin1String("string"))
        {
            edit->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }

    else if (cls == QLatin1String("ZrNodeMatrixDial"))
    {
        auto* dial = new ZrNodeMatrixDial(parameterName, nullptr);
        dial->setFont(titleFont);
        widget = dial;
        control = dial;
    }
    else if (cls == QLatin1String("ZrNodeMatrixLutDisplay"))
    {
        auto* lut = new ZrNodeMatrixLutDisplay(parameterName, nullptr);
        lut->setFont(titleFont);
        widget = lut;
        control = lut;
    }

    else if (cls == QLatin1String("ZrNodeMatrixSlideEdit"))
    {
        auto* slide = new ZrNodeMatrixSlideEdit(parameterName, nullptr);
        slide->setFont(titleFont);
        widget = slide;
        control = slide;
    }
    else if (cls == QLatin1String("ZrNodeMatrixColorSphere"))
    {
        auto* sphere = new ZrNodeMatrixColorSphere(parameterName, nullptr);
        sphere->setFont(titleFont);
        widget = sphere;
        control = sphere;
    }
    else if (cls == QLatin1String("ZrNodeMatrixLiftControl"))
    {
        auto* lift = new ZrNodeMatrixLiftControl(parameterName, nullptr);
        lift->setFont(titleFont);
        widget = lift;
        control = lift;
    }
    else if (cls == QLatin1String("ZrNodeMatrixSequenceBrowser") ||
             cls == QLatin1String("ZrNodeMatrixSequenceBrowser full sequence"))
    {
        auto* browser = new ZrNodeMatrixSequenceBrowser(parameterName,
                                                        widgetClass.contains(QLatin1String("full sequence")), nullptr);
        browser->setFont(titleFont);
        if (parameterType == QLatin1String("string"))
        {
            browser->setValidator(new QRegExpValidator(browser));
            browser->setReturnType(QVariant::String);
        }
        widget = browser;
        control = browser;
    }

    if (!widget)
        return nullptr;
    finishControl(widget, parameterName);
    return control;
}

Zr::ZrNodeMatrixNodeActionInterface*
ZrNodeMatrixParameterWidgetFactory::createNodeAction(const QString&, const QString&, const QString& identifier,
                                                     const QString& parameterType, const QString& widgetClass)
{
    const QString cls = widgetClass.trimmed();
    QFont titleFont = m_credentials.getEntry(ZrCredentials::TitleFont).value<QFont>();
    QWidget* widget = nullptr;
    ZrNodeMatrixNodeActionInterface* action = nullptr;
    if (cls == QLatin1String("ZrNodeMatrixSendFileNameAction"))
    {
        auto* send = new ZrNodeMatrixSendFileNameAction(identifier, nullptr);
        send->setFont(titleFont);
        if (parameterType == QLatin1String("string"))
        {
            send->setValidator(new QRegExpValidator(send));
            send->setReturnType(QVariant::String);
        }
        widget = send;
        action = send;
    }
    else if (cls == QLatin1String("ZrNodeMatrixCommandButton"))
    {
        auto* button = new ZrNodeMatrixCommandButton(identifier, nullptr);
        button->setFont(titleFont);
        button->setCommandMessage(QVariant(QString()));
        button->setButtonText(QString());
        widget = button;
        action = button;
    }
    if (!widget)
        return nullptr;
    finishControl(widget, identifier);
    return action;
}
} // namespace Zr

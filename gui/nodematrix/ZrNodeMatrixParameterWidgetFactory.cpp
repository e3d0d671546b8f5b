/*
 * Turns the class name and parameter type given for a node script's control into a ready widget.
 * Both create methods compare the trimmed class name with a fixed list, build the matching class,
 * take it through shared helpers that set the font, any string validator, the object name and the
 * wheel filter, and return its interface. The parameter type picks validator and return type and,
 * for combo boxes, the query that fills the list. These queries go to one data source, the
 * caller's or the factory's own, and run while the box is being built. An unlisted class name
 * yields null.
 */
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
#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"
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
#include <QRegExpValidator>
#include <QStringListModel>

namespace Zr
{
namespace
{
QString emptySourceText(const QString& nodeType, const QString& parameterName)
{
    // Translations must be filed under the context "QObject" to be found. The two-argument arg()
    // replaces both markers in one pass, so a node type that itself contains "%2" stays as it is;
    // two chained calls would put the parameter name into it.
    return QCoreApplication::translate("QObject", "Data source for node \"%1\" / parameter \"%2\" is empty.")
        .arg(nodeType, parameterName);
}

// Only informs the user. The caller carries on afterwards and still returns the box, just without
// entries.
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

// The new control in the font; the factory hands it out as widget and as control.
template <class Control, class Interface>
Control* place(Control* made, const QFont& font, QWidget*& widget, Interface*& control)
{
    // Both conversions happen here, where the concrete class is still known. The widget base and
    // the interface base of one control may lie at different addresses, so the two pointers must
    // not be cast into each other later.
    made->setFont(font);
    widget = made;
    control = made;
    return made;
}

// A string parameter takes any text.
template <class Edit>
void takeAnyText(Edit* edit, const QString& parameterType)
{
    // For another type the edit keeps the validator and return type that its own class gave it.
    if (parameterType == QLatin1String("string"))
    {
        // A QRegExpValidator without a pattern accepts every input, the empty one included. The
        // edit is its parent and deletes it.
        edit->setValidator(new QRegExpValidator(edit));
        edit->setReturnType(QVariant::String);
    }
}
} // namespace

ZrNodeMatrixParameterWidgetFactory::ZrNodeMatrixParameterWidgetFactory(Zr::ZrCredentials& credentials,
                                                                       Zr::ZrNodeMatrixImagePumpInterface* imagePump,
                                                                       DSLookup lookup,
                                                                       Zr::ZrNodeMatrixDataSourceInterface* dataSource)
    : m_dataSource(dataSource), m_credentials(credentials), m_lookup(lookup)
{
    // m_dataSource is the pointer that the rest of the class uses; m_ownDataSource only holds
    // ownership. A source passed in by the caller is not owned here and has to outlive the
    // factory.
    if (!m_dataSource)
    {
        m_ownDataSource.reset(new ZrNodeMatrixLocalDataSource(credentials));
        m_dataSource = m_ownDataSource.get();
    }
    // The pump is set on a caller's data source as well as on a local one. A null pump is not
    // passed on, so a source that already has one keeps it.
    if (imagePump)
        m_dataSource->setImagePump(imagePump);
}

// Defined here rather than in the header because the unique_ptr needs the complete data source
// type to delete it, and the header only declares that type forward.
ZrNodeMatrixParameterWidgetFactory::~ZrNodeMatrixParameterWidgetFactory() = default;

// Walks the class names in one if chain; the comparison is exact and case-sensitive once the outer
// blanks are gone. The control has no parent, so the caller must take ownership. The node name
// matters only for string combo boxes in LookupByNodeName mode; other lookups use the node type.
Zr::ZrNodeMatrixParameterCommInterface* ZrNodeMatrixParameterWidgetFactory::createWidget(const QString& nodeType,
                                                                                         const QString& nodeName,
                                                                                         const QString& parameterName,
                                                                                         const QString& parameterType,
                                                                                         const QString& widgetClass)
{
    const QString cls = widgetClass.trimmed();
    QFont titleFont = m_credentials.getEntry(ZrCredentials::TitleFont).value<QFont>();
    // Line edits and combo boxes use this copy: the title font's family and style at 10 points.
    // The other controls that go through place() get the title font unchanged.
    QFont smallFont = titleFont;
    smallFont.setPointSize(10);
    QWidget* widget = nullptr;
    ZrNodeMatrixParameterCommInterface* control = nullptr;

    if (cls == QLatin1String("ZrNodeMatrixLineEdit"))
    {
        auto* edit = place(new ZrNodeMatrixLineEdit(parameterName, nullptr), smallFont, widget, control);
        if (parameterType == QLatin1String("int"))
        {
            // The validator is a child of the edit and goes with it. Validator and return type
            // have to be changed together, or the edit would accept text that does not fit the
            // type it reports.
            edit->setValidator(new ZrNodeMatrixIntValidator(edit));
            edit->setReturnType(QVariant::Int);
        }
        else if (parameterType == QLatin1String("double"))
        {
            edit->setValidator(new ZrNodeMatrixDoubleValidator(edit));
            edit->setReturnType(QVariant::Double);
        }
        else
        {
            takeAnyText(edit, parameterType);
        }
    }
    else if (cls == QLatin1String("ZrNodeMatrixSpinBox"))
    {
        place(new ZrNodeMatrixSpinBox(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixTextEdit"))
    {
        place(new ZrNodeMatrixTextEdit(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixComboBox"))
    {
        auto* box = place(new ZrNodeMatrixComboBox(parameterName, nullptr), smallFont, widget, control);
        if (parameterType == QLatin1String("int"))
        {
            box->sendUserData(true);
            const QMap<int, QString> entries = m_dataSource->getKeyAndTextListSource(nodeType, parameterName);
            if (entries.isEmpty())
                warnEmptySource(nodeType, parameterName);
            // QMap iterates by ascending key, so the entries appear in key order, not in the order
            // the source added them. A map {5: "High", 1: "Low"} gives "Low" with user data 1,
            // then "High" with 5.
            for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
                box->addItem(it.value(), QVariant(it.key()));
            box->setReturnType(QVariant::Int);
        }
        else if (parameterType == QLatin1String("bool"))
        {
            // The boolean texts come from one reserved entry of the data source and not from the
            // node, so they are the same for all nodes. An empty list raises no warning here.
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
            // First choice is the list of available values, asked by node type or by node name as
            // the lookup mode says. Only if the source leaves exists false do the fallbacks below
            // run: the node's value set, then the plain string list if that set is empty. A
            // parameter that exists with an empty list therefore goes straight to the warning.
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
            // The warning and the critical message exclude each other: an error suppresses the
            // warning, even with an empty list. In both cases the box is still built from whatever
            // list was found.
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
        // Applies to all parameter types. A type other than int, bool or string arrives here with
        // no entries added and no return type set.
        box->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }

    else if (cls == QLatin1String("ZrNodeMatrixFileNameEdit"))
    {
        takeAnyText(place(new ZrNodeMatrixFileNameEdit(parameterName, nullptr), titleFont, widget, control),
                    parameterType);
    }
    else if (cls == QLatin1String("ZrNodeMatrixFileNameEditW"))
    {
        takeAnyText(place(new ZrNodeMatrixFileNameEditW(parameterName, nullptr), titleFont, widget, control),
                    parameterType);
    }
    else if (cls == QLatin1String("ZrNodeMatrixDirectoryNameEdit"))
    {
        auto* edit = new ZrNodeMatrixDirectoryNameEdit(parameterName, nullptr);
        if (parameterType == QLatin1String("string"))
        {
            // The validator belongs on the inner path field, which is why takeAnyText, which would
            // call setValidator on the edit itself, is not used here. The edit still owns the
            // validator.
            edit->pathField()->setValidator(new QRegExpValidator(edit));
            edit->setReturnType(QVariant::String);
        }
        widget = edit;
        control = edit;
    }
    else if (cls == QLatin1String("ZrNodeMatrixSequenceEdit") ||
             cls == QLatin1String("ZrNodeMatrixSequenceEdit full sequence"))
    {
        // Both spellings build the same class; the suffix only sets the flag.
        // "ZrNodeMatrixSequenceEdit full sequence" passes true, the bare name false.
        auto* edit =
            new ZrNodeMatrixSequenceEdit(parameterName, widgetClass.contains(QLatin1String("full sequence")), nullptr);
        takeAnyText(place(edit, titleFont, widget, control), parameterType);
    }

    else if (cls == QLatin1String("ZrNodeMatrixDial"))
    {
        place(new ZrNodeMatrixDial(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixLutDisplay"))
    {
        place(new ZrNodeMatrixLutDisplay(parameterName, nullptr), titleFont, widget, control);
    }

    else if (cls == QLatin1String("ZrNodeMatrixSlideEdit"))
    {
        place(new ZrNodeMatrixSlideEdit(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixColorSphere"))
    {
        place(new ZrNodeMatrixColorSphere(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixLiftControl"))
    {
        place(new ZrNodeMatrixLiftControl(parameterName, nullptr), titleFont, widget, control);
    }
    else if (cls == QLatin1String("ZrNodeMatrixSequenceBrowser") ||
             cls == QLatin1String("ZrNodeMatrixSequenceBrowser full sequence"))
    {
        // The suffix works as for ZrNodeMatrixSequenceEdit: it turns the flag on and selects no
        // other class.
        auto* browser = new ZrNodeMatrixSequenceBrowser(parameterName,
                                                        widgetClass.contains(QLatin1String("full sequence")), nullptr);
        takeAnyText(place(browser, titleFont, widget, control), parameterType);
    }

    // No branch matched. This has to come before finishControl, which dereferences the widget.
    if (!widget)
        return nullptr;
    finishControl(widget, parameterName);
    return control;
}

// Same steps as createWidget with a shorter list of classes; the identifier takes the place of the
// parameter name, also as object name. The node type and node name are not used, and no data
// source is asked.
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
        takeAnyText(place(new ZrNodeMatrixSendFileNameAction(identifier, nullptr), titleFont, widget, action),
                    parameterType);
    }
    else if (cls == QLatin1String("ZrNodeMatrixCommandButton"))
    {
        auto* button = place(new ZrNodeMatrixCommandButton(identifier, nullptr), titleFont, widget, action);
        button->setCommandMessage(QVariant(QString()));
        button->setButtonText(QString());
    }
    if (!widget)
        return nullptr;
    finishControl(widget, identifier);
    return action;
}
} // namespace Zr

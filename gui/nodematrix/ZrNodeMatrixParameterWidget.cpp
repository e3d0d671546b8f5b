/*
 * Runs a node's parameter panel: it records what a script declares, manages the resulting
 * controls, and carries values between controls, editor and image pump. Declarations are kept per
 * destination, either the panel itself or the extended window. assign and assignAction merely
 * reserve a name, which assignChild and assignChildAction fill later. The exec methods then apply
 * the stored ranges, presets, positions and filters to the controls that exist by that time. A
 * control's value passes through slotNodeMessage, which updates its namesake and emits
 * nodeMessage, while engine values arrive in customEvent and are just displayed.
 */
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include "GpuNodes/MetaNode.h"
#include "IpGraph/NodeMessages.h"
#include "foundation/ErrorValue.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixDS.h"
#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEditW.h"
#include "gui/nodematrix/ZrNodeMatrixGlobalWheelEventFilter.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixPanelTexts.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixSendFileNameAction.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"
#include "lut/ZRlut.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDial>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <boost/any.hpp>

namespace Zr
{
namespace
{
using PanelTexts::trq;

// The destination is used as an index into m_controls, m_labels and the other per-destination
// containers, so a value other than Node or Extended must be turned away before the first lookup.
bool knownDestination(int dest)
{
    return dest == ZrNodeMatrixParameterWidget::Node || dest == ZrNodeMatrixParameterWidget::Extended;
}

QWidget* widgetOf(ZrNodeMatrixParameterCommInterface* control)
{
    // The control interface is not itself a QWidget, so this casts across to the widget side. The
    // result is null for a reserved name without a control and for a control that is no widget;
    // callers have to test it.
    return dynamic_cast<QWidget*>(control);
}

QLabel* makeHandle(QWidget* parent, const QString& pixmap, const char* toolTip)
{
    auto* label = new QLabel(parent);
    // An empty pixmap path gives a blank label and a null tool tip gives none, as the viewer label
    // needs.
    if (!pixmap.isEmpty())
        label->setPixmap(QPixmap(pixmap));
    if (toolTip)
        label->setToolTip(trq(toolTip));
    return label;
}
} // namespace

ZrNodeMatrixParameterWidget::ZrNodeMatrixParameterWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node,
                                                         const QString& title, const QString& objectName,
                                                         QWidget* parent)
    : QGroupBox(title, parent), m_editor(editor), m_node(node)
{
    m_dataSource = new ZrNodeMatrixDS(&editor, this);
    m_autoSubscribe = true;

    setObjectName(objectName);
    setAttribute(Qt::WA_MouseTracking, true);
    setProperty("kivouistyle", QStringLiteral("node_mac"));

    // This calls the panel's own setFont, which also fills m_font; addInteger, addDouble and
    // addString derive the font of their edits from it.
    setFont(editor.credentials().getEntry(ZrCredentials::TitleFont).value<QFont>());

    m_gridLayout = new QGridLayout;
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setVerticalSpacing(4);
    m_scrollAreaContent = new QWidget;
    m_scrollAreaContent->setObjectName(QStringLiteral("ZrNodeMatrixParameterWidgetScrollAreaContent"));
    m_scrollAreaContent->setContentsMargins(0, 0, 0, 0);
    m_scrollAreaContent->setLayout(m_gridLayout);
    // The grid sits in a content widget inside the scroll area, so a long parameter list scrolls
    // instead of forcing the panel to grow.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ZrNodeMatrixParameterWidgetScrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_scrollAreaContent);
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_scrollArea);
    setLayout(box);

    // The handles are children of the panel and not of the scrolled content, so they do not move
    // when the grid scrolls.
    m_parameterHandle = makeHandle(this, QStringLiteral(":/Node_ParametersExtended"), "Show extended parameter list");
    m_parameterHandle->hide();
    m_resizeHandle = makeHandle(this, QStringLiteral(":/Node_Resize"), "Resize");
    m_gpuHandle = makeHandle(this, QStringLiteral(":/Node_Cpu"), "Toggle CPU/GPU processing");
    m_disableHandle = makeHandle(this, QStringLiteral(":/Node_Enabled"), "Toggle ENABLE/DISABLE node");
    m_viewerLabel = makeHandle(this, QString(), nullptr);
    m_viewerLabel->setAlignment(Qt::AlignCenter);
    m_viewerLabel->hide();
    m_exportIndicator = makeHandle(this, QStringLiteral(":/Node_Switch_Node"), nullptr);
    m_exportIndicator->setGeometry(0, 0, 30, 30);
    m_exportIndicator->hide();

    // The node gets the pointer once the layout and handles exist, so a call back into the panel
    // finds them set up.
    m_node.setParameterWidget(this);

    if (m_node.nodeType() == QLatin1String("Viewer"))
    {
        // A viewer offers no choice of processor. The call below stores GPU and sends the render
        // mode message at once, instead of waiting for a user action.
        m_gpuHandle->hide();
        selectProcessor(GPU);
    }
    else
    {
        m_gpuHandle->setVisible(m_processorSwitchEnabled);
    }
}

ZrNodeMatrixParameterWidget::~ZrNodeMatrixParameterWidget()
{
    qDebug() << "Cancel node message subscription ...";
    // The subscription ends first, so that the pump no longer has this panel as a target while it
    // is taken apart. An error is just logged here, whereas cancelSubscription shows a dialog.
    if (ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump())
    {
        ErrorValue e = pump->cancelSubscription(this);
        if (e.isError())
            qDebug() << (QStringLiteral("Error: ") + QString::fromStdString(e.getMsg()));
    }
    // The maps are emptied before the controls are deleted, so code triggered by a dying control
    // cannot look up a dangling pointer. Reserved names contribute null entries, for which delete
    // does nothing.
    const QList<ZrNodeMatrixParameterCommInterface*> controls = m_controls[Node].values();
    m_controls[Node].clear();
    m_applicationContexts.clear();
    for (ZrNodeMatrixParameterCommInterface* control : controls)
        delete control;
    // The factory's action controls have no parent until placed; placed or not, they go with the panel.
    const QList<ZrNodeMatrixNodeActionInterface*> actions = m_actions[Node].values();
    m_actions[Node].clear();
    for (ZrNodeMatrixNodeActionInterface* action : actions)
        delete action;
}

void ZrNodeMatrixParameterWidget::reject(const QString& text) const
{
    // Reporting is all that happens here; the caller must itself return or carry on.
    KivoMessageBox::warning(nullptr, QStringLiteral("ZrNodeMatrixParameterWidget"), text, QString());
}

// ---------------------------------------------------------------------------------------------
// Declarations by the script

namespace
{
ZrNodeMatrixLineEdit* makeOwnEdit(ZrNodeMatrixParameterWidget* panel, const QString& name, const QString& trimmed,
                                  const QFont& panelFont)
{
    auto* edit = new ZrNodeMatrixLineEdit(trimmed, panel);
    // The object name keeps the script's spelling, blanks included, while the constructor gets the
    // trimmed name. A findChild lookup therefore needs the untrimmed form.
    edit->setObjectName(name);
    edit->installEventFilter(new ZrNodeMatrixGlobalWheelEventFilter(edit));
    // Only the point size is fixed; family and style come from the panel font as it is at the time
    // of the call.
    QFont f = panelFont;
    f.setPointSize(10);
    edit->setFont(f);
    return edit;
}
} // namespace

void ZrNodeMatrixParameterWidget::addInteger(const QString& name, int min, int max, const QString& unit, int dest)
{
    const QString n = name.trimmed();
    // An unknown destination is dropped without a message, unlike in assign, which reports it.
    if (!knownDestination(dest))
        return;
    // A name must be free among the controls and labels of its own destination. The same name may
    // be used once in Node and once in Extended, which gives a pair that slotNodeMessage keeps in
    // step.
    if (m_controls[dest].contains(n) || m_labels[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'addInteger(\"%2\",...)' is rejected. "
                   "Object name is already in use.")
                   .arg(nodeType(), n));
        return;
    }
    ZrNodeMatrixLineEdit* edit = makeOwnEdit(this, name, n, m_font);
    edit->setValidator(new ZrNodeMatrixIntValidator(min, max, this));
    // The return type must fit the validator: execRanges uses it to choose the kind of validator
    // it builds, and customEvent uses it to choose which C++ type it takes from an engine message.
    edit->setReturnType(QVariant::Int);
    if (!unit.isEmpty())
    {
        edit->setUnit(unit);
        edit->enableUnit(true);
    }
    m_controls[dest].insert(n, edit);
    // From here on the edit's signals reach slotNodeMessage and slotNodeAction. Without this step
    // its values would not leave the panel.
    setChildWidgetMessaging(edit, Connect);
}

void ZrNodeMatrixParameterWidget::addDouble(const QString& name, int decimals, double min, double max,
                                            const QString& unit, int dest)
{
    const QString n = name.trimmed();
    // This test comes before the destination check, so negative decimals are reported even for an
    // unknown destination. Zero is accepted.
    if (decimals < 0)
    {
        reject(trq("%1 Node. Scripting 'addDouble(\"%2\",...)' is rejected. Number "
                   "of decimals is negative.")
                   .arg(nodeType(), n));
        return;
    }
    if (!knownDestination(dest))
        return;
    if (m_controls[dest].contains(n) || m_labels[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'addDouble(\"%2\",...)' is rejected. Object "
                   "name is already in use.")
                   .arg(nodeType(), n));
        return;
    }
    ZrNodeMatrixLineEdit* edit = makeOwnEdit(this, name, n, m_font);
    edit->setValidator(new ZrNodeMatrixDoubleValidator(min, max, decimals, this));
    edit->setReturnType(QVariant::Double);
    if (!unit.isEmpty())
    {
        edit->setUnit(unit);
        edit->enableUnit(true);
    }
    m_controls[dest].insert(n, edit);
    setChildWidgetMessaging(edit, Connect);
}

void ZrNodeMatrixParameterWidget::addString(const QString& name, const QVariant& regxp, int dest)
{
    const QString n = name.trimmed();
    if (!knownDestination(dest))
        return;
    if (m_controls[dest].contains(n) || m_labels[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'addString(\"%2\",...)' is rejected. "
                   "Parameter name already in use.")
                   .arg(nodeType(), n));
        return;
    }
    ZrNodeMatrixLineEdit* edit = makeOwnEdit(this, name, n, m_font);
    // No expression means no restriction on the text. An expression that is given but invalid is
    // reported, yet the edit is still added below, just without a validator.
    if (regxp.isValid())
    {
        const QRegExp expression = regxp.toRegExp();
        if (expression.isValid())
        {
            edit->setValidator(new QRegExpValidator(expression, this));
        }
        else
        {
            reject(trq("%1 Node. Validation rejected. RegExp is invalid:\t \"%2\" "
                       "\nApplies to parameter: %3")
                       .arg(nodeType(), expression.pattern(), n));
        }
    }
    m_controls[dest].insert(n, edit);
    setChildWidgetMessaging(edit, Connect);
}

void ZrNodeMatrixParameterWidget::assign(const QString& name, const QString& widgetClass, int dest)
{
    const QString n = name.trimmed();
    if (!knownDestination(dest))
    {
        reject(trq("%1 Node. Scripting 'assign(\"%2\",...,%3)' is rejected. "
                   "Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    if (m_assignedWidgets[dest].contains(n) || m_controls[dest].contains(n) || m_labels[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'assign(\"%2\",...)' is rejected. Object "
                   "name is already assigned or in use.")
                   .arg(nodeType(), n));
        return;
    }
    // This only reserves the name. The null control means "declared but not yet built": contains()
    // is true while value() is null, and other methods rely on that difference. assignChild fills
    // the entry later.
    m_assignedWidgets[dest].insert(n, widgetClass.trimmed());
    m_controls[dest].insert(n, nullptr);
}

void ZrNodeMatrixParameterWidget::assignAction(const QString& identifier, const QString& widgetClass, int dest)
{
    const QString n = identifier.trimmed();
    if (!knownDestination(dest))
    {
        reject(trq("%1 Node. Scripting 'assignAction(\"%2\",...,%3)' is rejected. "
                   "Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    // Actions have maps of their own, so an identifier may be the same as a parameter name without
    // a conflict.
    if (m_assignedActions[dest].contains(n) || m_actions[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'assignAction(\"%2\",...)' is rejected. "
                   "Identifier is already assigned or in use.")
                   .arg(nodeType(), n));
        return;
    }
    m_assignedActions[dest].insert(n, widgetClass.trimmed());
    m_actions[dest].insert(n, nullptr);
}

void ZrNodeMatrixParameterWidget::remove(const QString& name, int dest)
{
    if (!knownDestination(dest))
        return;
    const QString n = name.trimmed();
    if (!m_controls[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'remove(\"%2\")' is rejected. Unknown "
                   "parameter.")
                   .arg(nodeType(), n));
    }
    else
    {
        // The entry leaves the map before the control is deleted, so no lookup can return it
        // afterwards. For a name that was just reserved the result is null, and there is nothing
        // to delete.
        ZrNodeMatrixParameterCommInterface* control = m_controls[dest].take(n);
        if (control)
        {
            // A context binding must not outlive its control.
            for (auto it = m_applicationContexts.begin(); it != m_applicationContexts.end();)
                it = (it.value() == control) ? m_applicationContexts.erase(it) : std::next(it);
            delete control;
        }
    }
    // A label under this name goes as well, whether or not a control was found above.
    if (m_labels[dest].contains(n))
        delete m_labels[dest].take(n);
}

void ZrNodeMatrixParameterWidget::setEditable(const QString& name, bool value, int dest)
{
    if (!knownDestination(dest))
        return;
    const QString n = name.trimmed();
    if (!m_controls[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setEditable(\"%2\",...)' is rejected. "
                   "Parameter is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // A reserved name has no control to change yet, so the wish is parked and assignChild applies
    // it. When several calls are made before that, the last value counts.
    if (ZrNodeMatrixParameterCommInterface* control = m_controls[dest].value(n))
        control->setEditable(value);
    else
        m_pendingEditable[dest].insert(n, value);
}

void ZrNodeMatrixParameterWidget::range(const QString& name, const QVariant& min, const QVariant& max,
                                        const QVariant& step, const QVariant& decimals, const QVariant& expr)
{
    const QString n = name.trimmed();
    if (!m_controls[Node].contains(n))
    {
        reject(trq("%1 Node. Scripting 'range(\"%2\",...)' is rejected. Parameter "
                   "is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // The values are stored unchecked. execRanges converts them later, when the type of the
    // control is known.
    m_ranges.insert(n, ParameterRange(min, max, step, decimals, expr));
}

void ZrNodeMatrixParameterWidget::preset(const QString& name, const QVariant& val)
{
    const QString n = name.trimmed();
    if (!m_controls[Node].contains(n))
    {
        reject(trq("%1 Node. Scripting 'preset(\"%2\",...)' is rejected. Parameter "
                   "is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // The value is held back because the control may still be a mere reservation. It goes out with
    // execPresets, unless presets() has handed it to another caller before.
    m_presets.insert(n, val);
}

void ZrNodeMatrixParameterWidget::addDescription(const QString& name, const QString& text)
{
    const QString n = name.trimmed();
    if (!m_controls[Node].contains(n))
    {
        reject(trq("%1 Node. Scripting 'addDescription(\"%2\",...)' is rejected. "
                   "Either unknown or text is empty: [%3].")
                   .arg(nodeType(), n, text));
        return;
    }
    QString t = text.trimmed();
    // Blank text is not refused; a placeholder takes its place.
    if (t.isEmpty())
        t = QStringLiteral("- description yet missing -");
    m_descriptions.insert(name, t);
}

void ZrNodeMatrixParameterWidget::setFileNameEditFilter(const QString& name, const QString& filter, int dest)
{
    const QString n = name.trimmed();
    if (!knownDestination(dest))
    {
        reject(trq("%1 Node. Scripting 'setFileNameEditFilter(\"%2\",.., %3)' is "
                   "rejected. Unknown widget destination.")
                   .arg(nodeType(), n, QString::number(dest)));
        return;
    }
    if (!m_controls[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setFileNameEditFilter(\"%2\",..)' is "
                   "rejected. Parameter is unknown.")
                   .arg(nodeType(), n));
        return;
    }
    // The first filter stays: a second call for the same name is refused instead of replacing it.
    if (m_fileNameFilters[dest].contains(n))
    {
        reject(trq("%1 Node. Scripting 'setFileNameEditFilter(\"%2\",...)' is "
                   "rejected. Filter is already assigned.")
                   .arg(nodeType(), n));
        return;
    }
    m_fileNameFilters[dest].insert(n, filter);
}

void ZrNodeMatrixParameterWidget::setInstanceName(const QString& objectName)
{
    setObjectName(objectName);
}

void ZrNodeMatrixParameterWidget::hidePort(const QString& portName)
{
    // In debug mode every port stays visible.
    KivoApplication* app = KivoApplication::get();
    if (app && app->debugMode())
        return;
    // The request is just recorded here; the port itself is not touched.
    m_portHidingRequests.append(portName.trimmed());
}

void ZrNodeMatrixParameterWidget::setDefaultViewerPort(const QString& portName)
{
    m_node.setDefaultViewerPort(portName);
}

QString ZrNodeMatrixParameterWidget::nodeType() const
{
    return m_node.nodeType();
}

QString ZrNodeMatrixParameterWidget::nodeName() const
{
    return m_node.nodeName();
}

bool ZrNodeMatrixParameterWidget::selectedForViewing() const
{
    return m_node.selectedForViewing();
}

QObject* ZrNodeMatrixParameterWidget::dataSource() const
{
    return m_dataSource;
}

QString ZrNodeMatrixParameterWidget::operatingSystem() const
{
    // A fixed answer and not a runtime query, so a script that branches on it takes the same path
    // every time.
    return QStringLiteral("Linux");
}

// ---------------------------------------------------------------------------------------------
// Construction helpers, deferred application and accessors

void ZrNodeMatrixParameterWidget::setFont(QFont font)
{
    // The copy in m_font is what new edits start from. QWidget::setFont is not virtual, so a call
    // through a base class pointer would change the visible font and leave this copy behind.
    m_font = font;
    QGroupBox::setFont(font);
}

void ZrNodeMatrixParameterWidget::setTimeStamp(const QString& key, const QDateTime& stamp)
{
    m_timeStamps.insert(key, stamp);
}

QDateTime ZrNodeMatrixParameterWidget::timeStamp(const QString& key) const
{
    // An unknown key gives an invalid QDateTime.
    return m_timeStamps.value(key);
}

int ZrNodeMatrixParameterWidget::cols() const
{
    return m_node.colSpan();
}

int ZrNodeMatrixParameterWidget::rows() const
{
    return m_node.rowSpan();
}

void ZrNodeMatrixParameterWidget::assignChild(const QString& name, Zr::ZrNodeMatrixParameterCommInterface* control,
                                              int destination)
{
    if (!control || !knownDestination(destination))
        return;
    const QString n = name.trimmed();
    // Only a name that assign has reserved and that has no control yet is accepted, so a second
    // call cannot replace a live control and lose track of it. A refused control is neither stored
    // nor deleted, so it remains the caller's to deal with.
    if (!m_assignedWidgets[destination].contains(n) || m_controls[destination].value(n))
    {
        if (destination == Node)
            reject(trq("%1 Node. Cannot assign child widget for parameter \"%2\". "
                       "Either parameter not assigned or "
                       "already in use")
                       .arg(nodeType(), n));
        else
            reject(trq("%1 Node. Cannot assign (extended) child widget for parameter "
                       "\"%2\". Either parameter not "
                       "assigned or already in use")
                       .arg(nodeType(), n));
        return;
    }
    m_controls[destination].insert(n, control);
    // Catches up on a setEditable call made while the name was only reserved.
    if (m_pendingEditable[destination].contains(n))
        control->setEditable(m_pendingEditable[destination].value(n));
    if (destination == Node)
    {
        if (QWidget* w = widgetOf(control))
        {
            w->setContentsMargins(0, 0, 0, 0);
            // A position known by now is used at once; otherwise execPositions places the control
            // later. Adding the widget to the grid also makes it a child of the scrolled content.
            if (m_widgetPositions[Node].contains(n))
            {
                const GridPosition p = m_widgetPositions[Node].value(n);
                m_gridLayout->addWidget(w, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
            }
        }
    }
    setChildWidgetMessaging(control, Connect);
}

void ZrNodeMatrixParameterWidget::assignChildAction(const QString& identifier,
                                                    Zr::ZrNodeMatrixNodeActionInterface* control, int destination)
{
    if (!control || !knownDestination(destination))
        return;
    const QString n = identifier.trimmed();
    // The same rule as in assignChild: the identifier must be reserved and still empty.
    if (!m_assignedActions[destination].contains(n) || m_actions[destination].value(n))
    {
        if (destination == Node)
            reject(trq("%1 Node. Cannot assign node action widget for identifier "
                       "\"%2\". Either parameter not "
                       "assigned or already in use")
                       .arg(nodeType(), n));
        else
            reject(trq("%1 Node. Cannot assign (extended) node action widget for "
                       "identifier \"%2\". Either "
                       "parameter not assigned or already in use")
                       .arg(nodeType(), n));
        return;
    }
    m_actions[destination].insert(n, control);
    auto* w = dynamic_cast<QWidget*>(control);
    if (destination == Node && w)
    {
        w->setContentsMargins(0, 0, 0, 0);
        if (m_actionPositions[Node].contains(n))
        {
            const GridPosition p = m_actionPositions[Node].value(n);
            m_gridLayout->addWidget(w, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
        }
    }
    // The connection is made by signature because the action interface does not declare the signal
    // as a QObject would. It is not a unique connection, but the check above lets an identifier
    // pass just once, so it is not doubled.
    if (w)
        connect(w, SIGNAL(nodeAction(QString, QVariant, bool)), this, SLOT(slotNodeAction(QString, QVariant, bool)));
}

void ZrNodeMatrixParameterWidget::execRanges()
{
    // Names that are still without a control are skipped. Their ranges stay stored, so a later run
    // can apply them.
    for (auto it = m_ranges.constBegin(); it != m_ranges.constEnd(); ++it)
    {
        ZrNodeMatrixParameterCommInterface* control = m_controls[Node].value(it.key());
        if (!control)
            continue;
        const ParameterRange& r = it.value();
        bool ok = false;
        if (auto* edit = dynamic_cast<ZrNodeMatrixLineEdit*>(control))
        {
            // A step that is missing or does not convert to a number, such as "abc", leaves the
            // slider step as it was.
            const double step = r.step.isValid() ? r.step.toDouble(&ok) : 0.0;
            const bool stepOk = r.step.isValid() && ok;
            switch (edit->returnType())
            {
                case QVariant::Int:
                {
                    // A new validator is built instead of changing the one from addInteger, so
                    // only the bounds given in this range are set explicitly. Each bound is
                    // optional on its own.
                    auto* v = new ZrNodeMatrixIntValidator(edit);
                    if (r.min.isValid())
                        v->setBottom(r.min.toInt());
                    if (r.max.isValid())
                        v->setTop(r.max.toInt());
                    edit->setValidator(v);
                    if (stepOk)
                        edit->setSliderStep(step);
                    break;
                }
                case QVariant::Double:
                {
                    auto* v = new ZrNodeMatrixDoubleValidator(edit);
                    if (r.min.isValid())
                        v->setBottom(r.min.toDouble());
                    if (r.max.isValid())
                        v->setTop(r.max.toDouble());
                    // Decimals matter for this type alone; the integer and text branches do not
                    // read them.
                    if (r.decimals.isValid())
                        v->setDecimals(r.decimals.toInt());
                    edit->setValidator(v);
                    if (stepOk)
                        edit->setSliderStep(step);
                    break;
                }
                case QVariant::String:
                {
                    // Text is limited by the expression alone, so min, max and step have no effect
                    // here. Without an expression the new QRegExpValidator accepts any input.
                    auto* v = new QRegExpValidator(edit);
                    if (r.expr.isValid())
                        v->setRegExp(QRegExp(r.expr.toString(), Qt::CaseSensitive, QRegExp::RegExp));
                    edit->setValidator(v);
                    break;
                }
                default:
                    break;
            }
            continue;
        }
        auto* spin = dynamic_cast<ZrNodeMatrixSpinBox*>(control);
        // The dial is looked for only when the control is no spin box. Controls of other classes
        // have no range to set here and are skipped.
        QDial* dial = spin ? nullptr : dynamic_cast<QDial*>(widgetOf(control));
        if (!spin && !dial)
            continue;
        bool okMin = false;
        bool okMax = false;
        const int min = r.min.isValid() ? r.min.toInt(&okMin) : 0;
        const int max = r.max.isValid() ? r.max.toInt(&okMax) : 0;
        bool okStep = false;
        const int step = r.step.isValid() ? r.step.toInt(&okStep) : 0;
        if (spin)
        {
            // Both bounds must be present and convert to int, unlike in the line edits, where one
            // is enough. With min 0 and max "ten" the old range stays, while a valid step is still
            // applied.
            if (okMin && okMax)
                spin->setRange(min, max);
            if (okStep)
                spin->setSingleStep(step);
        }
        else
        {
            if (okMin && okMax)
                dial->setRange(min, max);
            if (okStep)
            {
                dial->setSingleStep(step);
                // The page step follows the single step, so the page keys turn the dial by the
                // same amount as the arrow keys.
                dial->setPageStep(step);
            }
        }
    }
}

void ZrNodeMatrixParameterWidget::execPresets()
{
    for (auto it = m_presets.constBegin(); it != m_presets.constEnd(); ++it)
    {
        // The value is sent and not just shown, so the engine learns it too. A name present in
        // both destinations is sent once from each control. The stored presets are not cleared, so
        // another run sends them again.
        for (int d : {int(Node), int(Extended)})
        {
            if (ZrNodeMatrixParameterCommInterface* control = m_controls[d].value(it.key()))
            {
                qDebug() << "Executing preset " << it.key() << " ," << it.value();
                control->preset(it.value());
                control->sendMessage(true);
            }
        }
    }
}

void ZrNodeMatrixParameterWidget::execPositions()
{
    for (auto it = m_widgetPositions[Node].constBegin(); it != m_widgetPositions[Node].constEnd(); ++it)
    {
        // A control that assignChild has already placed passes through here a second time.
        // addWidget takes it out of its old cell first, so it does not appear twice.
        if (QWidget* w = widgetOf(m_controls[Node].value(it.key())))
        {
            const GridPosition& p = it.value();
            m_gridLayout->addWidget(w, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
        }
    }
    for (auto it = m_actionPositions[Node].constBegin(); it != m_actionPositions[Node].constEnd(); ++it)
    {
        if (auto* w = dynamic_cast<QWidget*>(m_actions[Node].value(it.key())))
        {
            const GridPosition& p = it.value();
            m_gridLayout->addWidget(w, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
        }
    }
    // Extended controls live in the node's extended window; the handle opens it. The node met this
    // panel before the script made them, so the window takes them now.
    if (ZrNodeMatrixExtendedParameterWidget* window = m_node.extendedWidget())
        ZrNodePanelAccess::placeExtendedWidgets(this, window->layout());
    // A node without extended positions keeps the handle hidden, as the constructor left it.
    if (!m_widgetPositions[Extended].isEmpty() || !m_actionPositions[Extended].isEmpty())
        m_parameterHandle->show();
}

void ZrNodeMatrixParameterWidget::execFileNameEditOptions()
{
    for (auto it = m_fileNameFilters[Node].constBegin(); it != m_fileNameFilters[Node].constEnd(); ++it)
    {
        Zr::ZrNodeMatrixParameterCommInterface* control = m_controls[Node].value(it.key());
        // setFilter is not part of the control interface, so the concrete class has to be found by
        // casting. A control of another class, or a name without a control, passes through all
        // three casts and its filter has no effect.
        if (auto* edit = dynamic_cast<Zr::ZrNodeMatrixFileNameEdit*>(control))
            edit->setFilter(it.value());
        else if (auto* editW = dynamic_cast<Zr::ZrNodeMatrixFileNameEditW*>(control))
            editW->setFilter(it.value());
        else if (auto* action = dynamic_cast<Zr::ZrNodeMatrixSendFileNameAction*>(control))
            action->setFilter(it.value());
    }
}

Zr::ZrNodeMatrixParameterCommInterface* ZrNodeMatrixParameterWidget::childWidget(const QString& name) const
{
    // Null can mean two things: the name is unknown, or it is reserved and has no control yet.
    return m_controls[Node].value(name.trimmed());
}

QList<Zr::ZrNodeMatrixParameterCommInterface*> ZrNodeMatrixParameterWidget::childWidgets() const
{
    // Reserved names are included as null pointers, so a caller must test each element.
    return m_controls[Node].values();
}

QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> ZrNodeMatrixParameterWidget::otherWidgets() const
{
    QMap<QString, ZrNodeMatrixParameterCommInterface*> own;
    for (auto it = m_controls[Node].constBegin(); it != m_controls[Node].constEnd(); ++it)
    {
        // Leaves the controls that the panel made itself through addInteger, addDouble and
        // addString; those declared with assign are filtered out.
        if (it.value() && !m_assignedWidgets[Node].contains(it.key()))
            own.insert(it.key(), it.value());
    }
    return own;
}

QMap<QString, QString> ZrNodeMatrixParameterWidget::assignedWidgets(int destination) const
{
    // An unknown destination gives an empty map instead of an index outside the array. The three
    // getters that follow do the same.
    return knownDestination(destination) ? m_assignedWidgets[destination] : QMap<QString, QString>();
}

QMap<QString, QString> ZrNodeMatrixParameterWidget::assignedActions(int destination) const
{
    return knownDestination(destination) ? m_assignedActions[destination] : QMap<QString, QString>();
}

QMap<QString, Zr::ZrNodeMatrixNodeActionInterface*> ZrNodeMatrixParameterWidget::actionControls(int destination) const
{
    return knownDestination(destination) ? m_actions[destination]
                                         : QMap<QString, Zr::ZrNodeMatrixNodeActionInterface*>();
}

QMap<QString, QLabel*> ZrNodeMatrixParameterWidget::labels(int destination) const
{
    return knownDestination(destination) ? m_labels[destination] : QMap<QString, QLabel*>();
}

QMultiMap<QString, QString> ZrNodeMatrixParameterWidget::descriptions() const
{
    return m_descriptions;
}

QMap<QString, QVariant> ZrNodeMatrixParameterWidget::presets()
{
    // The swap hands the presets over and leaves the panel with none. A second call returns an
    // empty map, and execPresets has nothing left to send.
    QMap<QString, QVariant> handed;
    handed.swap(m_presets);
    return handed;
}

QMap<QString, QVariant> ZrNodeMatrixParameterWidget::stateSpace()
{
    QMap<QString, QVariant> values;
    for (auto it = m_controls[Node].constBegin(); it != m_controls[Node].constEnd(); ++it)
    {
        // Reserved names are left out, so every entry in the result comes from a real control.
        // Only the controls of the panel itself are covered, not the extended ones.
        if (it.value())
            values.insert(it.key(), it.value()->currentSetting());
    }
    return values;
}

void ZrNodeMatrixParameterWidget::setStateSpace(const QMap<QString, QVariant>& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
    {
        // Names without a control here are skipped silently, so a saved state may hold more
        // parameters than the panel has.
        if (ZrNodeMatrixParameterCommInterface* control = m_controls[Node].value(it.key()))
        {
            control->preset(it.value());
            // Each value is sent with the render flag set, so restoring ten parameters sends ten
            // messages that ask for rendering.
            control->sendMessage(true);
        }
    }
}

QVariant ZrNodeMatrixParameterWidget::currentSetting(const QString& name) const
{
    const QString n = name.trimmed();
    ZrNodeMatrixParameterCommInterface* control = nullptr;
    // The extended control takes precedence when both destinations know the name. The presence of
    // the name decides, not that of a control, so a merely reserved extended name gives an invalid
    // QVariant.
    if (m_controls[Extended].contains(n))
        control = m_controls[Extended].value(n);
    else
        control = m_controls[Node].value(n);
    return control ? control->currentSetting() : QVariant();
}

void ZrNodeMatrixParameterWidget::enableChildWidgets(bool enable)
{
    for (ZrNodeMatrixParameterCommInterface* control : m_controls[Node])
    {
        // Reserved names give null here and are passed over; the extended controls keep their
        // state.
        if (QWidget* w = widgetOf(control))
            w->setEnabled(enable);
    }
}

void ZrNodeMatrixParameterWidget::enableChildWidgets(const QList<QString>& names, bool enable)
{
    for (const QString& name : names)
    {
        // Names are trimmed by childWidget, and unknown ones are skipped without a message.
        if (QWidget* w = widgetOf(childWidget(name)))
            w->setEnabled(enable);
    }
}

// ---------------------------------------------------------------------------------------------
// Messaging

void ZrNodeMatrixParameterWidget::slotNodeMessage(QString name, QVariant val, bool render)
{
    // The sender is null when the slot is called directly, as selectProcessor and setState do. No
    // control then counts as the origin, and every control with that name is updated.
    auto* origin = dynamic_cast<ZrNodeMatrixParameterCommInterface*>(sender());
    for (int d : {int(Node), int(Extended)})
    {
        ZrNodeMatrixParameterCommInterface* twin = m_controls[d].value(name);
        // For a value typed into the panel's "gain" edit, that edit is the origin and is left
        // alone, while an extended "gain" control takes the value over.
        if (twin && twin != origin)
        {
            // The twin is cut off while it takes the value. A signal emitted by preset would
            // otherwise re-enter this slot and could bounce back and forth between the two
            // controls.
            setChildWidgetMessaging(twin, Disconnect);
            twin->preset(val);
            setChildWidgetMessaging(twin, Connect);
        }
    }
    // Emitted once per call, after the twins agree, so a listener that reads currentSetting sees
    // the new value in both.
    emit nodeMessage(m_tile, name, val, render);
}

void ZrNodeMatrixParameterWidget::slotNodeAction(QString identifier, QVariant val, bool render)
{
    emit nodeAction(m_tile, identifier, val, render);
}

void ZrNodeMatrixParameterWidget::setChildWidgetMessaging(Zr::ZrNodeMatrixParameterCommInterface* control,
                                                          Zr::ZrNodeMatrixParameterWidget::Messaging mode)
{
    // The control interface is a plain class without signals of its own, so the QObject side must
    // be found before connecting. A null control ends here too.
    auto* o = dynamic_cast<QObject*>(control);
    if (!o)
        return;
    if (mode == Disconnect)
    {
        // With no slot named, this removes every connection from the signal to this panel.
        // disconnect returns false when there was none, so calling this on a control that was
        // never connected logs a warning.
        if (!disconnect(o, SIGNAL(nodeMessage(QString, QVariant, bool)), this, nullptr))
            qWarning() << " Failed to disconnect parameter child widget (nodeMessage).";
        if (!disconnect(o, SIGNAL(nodeAction(QString, QVariant, bool)), this, nullptr))
            qWarning() << " Failed to disconnect parameter child widget (nodeAction).";
        return;
    }
    // The unique flag prevents doubled messages, but connect also fails when the connection
    // already exists. A second Connect without a Disconnect in between therefore logs the warning
    // and changes nothing.
    if (!connect(o, SIGNAL(nodeMessage(QString, QVariant, bool)), this, SLOT(slotNodeMessage(QString, QVariant, bool)),
                 Qt::UniqueConnection))
        qWarning() << " Failed to reconnect parameter child widget (nodeMessage).";
    if (!connect(o, SIGNAL(nodeAction(QString, QVariant, bool)), this, SLOT(slotNodeAction(QString, QVariant, bool)),
                 Qt::UniqueConnection))
        qWarning() << " Failed to reconnect parameter child widget (nodeAction.";
}

void ZrNodeMatrixParameterWidget::subscribeToNodeMessage(const QString& parameterName)
{
    ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump();
    // Without a pump the request is dropped silently and not remembered, so it must be repeated
    // once a pump exists. An error from the pump itself is shown to the user.
    if (!pump)
        return;
    const ErrorValue e = pump->subscribeToNodeMessage(this, nodeType(), nodeName(), parameterName);
    if (e.isError())
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixParameterWidget"),
                                 trq("Could not subscribe to \"%1\" as node message for node type "
                                     "\"%2\", node name \"%3\" ")
                                     .arg(parameterName, nodeType(), nodeName()),
                                 QString());
    }
}

void ZrNodeMatrixParameterWidget::cancelSubscription()
{
    ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump();
    if (!pump)
        return;
    const ErrorValue e = pump->cancelSubscription(this);
    // The user is told here because the call was made on purpose; the destructor does the same job
    // and just logs a failure.
    if (e.isError())
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixParameterWidget"),
                                 trq("Could not cancel subscription for  node type "
                                     "\"%2\", node name \"%3\" ")
                                     .arg(nodeType(), nodeName()),
                                 QString());
    }
}

void ZrNodeMatrixParameterWidget::setAutomatedNodeMessageSubscription(bool val)
{
    // Stores the flag and nothing more: existing subscriptions are neither made nor cancelled
    // here.
    m_autoSubscribe = val;
}

void ZrNodeMatrixParameterWidget::customEvent(QEvent* event)
{
    // Custom events of other types end here and are not passed on to the base class.
    if (event->type() != NodeMessageEvent::mType)
        return;
    auto* message = dynamic_cast<NodeMessageEvent*>(event);
    if (!message)
        return;
    // Name and type must both match, so a message addressed to another node leaves the controls
    // unchanged.
    if (message->nodeName != nodeName() || message->nodeType != nodeType())
        return;
    for (const NodeMessage& pair : message->messages)
    {
        // childWidget searches the panel's own controls, so engine values are not shown directly
        // in the extended ones. Parameters without a control are skipped, and the rest of the
        // batch is still processed.
        ZrNodeMatrixParameterCommInterface* control = childWidget(QString::fromStdString(pair.first));
        if (!control)
            continue;
        QVariant value;
        const boost::any& any = pair.second;
        switch (static_cast<int>(control->returnType()))
        {
            case QVariant::Bool:
                // The pointer form of any_cast returns null on a type mismatch instead of
                // throwing, and it converts nothing. An int sent to a control of type Double
                // leaves the value invalid, and the message is ignored below.
                if (const bool* b = boost::any_cast<bool>(&any))
                    value = QVariant(*b);
                break;
            case QVariant::Int:
                if (const int* i = boost::any_cast<int>(&any))
                    value = QVariant(*i);
                break;
            case QVariant::Double:
                if (const double* d = boost::any_cast<double>(&any))
                    value = QVariant(*d);
                break;
            case QVariant::UserType:
                if (const ZRlut<unsigned short>* lut = boost::any_cast<ZRlut<unsigned short>>(&any))
                    value = QVariant::fromValue(*lut);
                break;
            // All remaining return types, QVariant::String among them, expect the engine to send a
            // std::string.
            default:
                if (const std::string* s = boost::any_cast<std::string>(&any))
                    value = QVariant(QString::fromStdString(*s));
                break;
        }
        if (!value.isValid())
            continue;
        // display shows the value without emitting. With preset and sendMessage the engine's own
        // value would travel back to it as a new message.
        control->display(value);
    }
}

void ZrNodeMatrixParameterWidget::setApplicationContext(const QString& parameterName, const QString& contextId,
                                                        bool relate)
{
    const char* signal = SIGNAL(dispatchApplicationContext(QString, QVariant, bool));
    const char* slot = SLOT(slotDispatchApplicationContext(QString, QVariant, bool));
    // One connection to the editor serves all bindings. It is made with the first binding and
    // dropped at the end of this method when none is left, so a call with an unknown parameter
    // name connects and disconnects again at once.
    if (m_applicationContexts.isEmpty() && relate)
        connect(&m_editor, signal, this, slot, Qt::UniqueConnection);
    if (ZrNodeMatrixParameterCommInterface* control = m_controls[Node].value(parameterName.trimmed()))
    {
        if (relate)
        {
            // The same pair is stored once only; otherwise a single dispatch would set and send
            // the control twice.
            if (!m_applicationContexts.contains(contextId, control))
                m_applicationContexts.insert(contextId, control);
        }
        else
        {
            // Only this pair is removed. Other controls bound to the same context keep receiving
            // its values.
            m_applicationContexts.remove(contextId, control);
        }
    }
    if (m_applicationContexts.isEmpty())
        disconnect(&m_editor, signal, this, slot);
}

void ZrNodeMatrixParameterWidget::slotDispatchApplicationContext(QString contextId, QVariant value, bool render)
{
    // values() lists the most recently bound control first.
    for (ZrNodeMatrixParameterCommInterface* control : m_applicationContexts.values(contextId))
    {
        // The control first takes the value and then sends it, so a context change reaches the
        // engine like a user's input. The loop runs over a copied list, so bindings changed while
        // sending count from the next dispatch on.
        control->preset(value);
        control->sendMessage(render);
    }
}

// ---------------------------------------------------------------------------------------------
// Processor and state switches

void ZrNodeMatrixParameterWidget::selectProcessor(Zr::ZrNodeMatrixParameterWidget::Processor processor)
{
    m_processor = processor;
    const QString renderModeName = QString::fromLatin1(MetaNodeMessages::msgSetRenderMode);
    if (nodeType() == QLatin1String("Viewer"))
    {
        // A viewer always renders on the GPU.
        slotNodeMessage(renderModeName, QVariant(QStringLiteral("gpu")), true);
        return;
    }
    if (processor == GPU)
    {
        qDebug() << "Switching to GPU";
        m_gpuHandle->setPixmap(QPixmap(QStringLiteral(":/Node_Gpu")));
        // Calling the slot directly sends the switch along the same path as a control's value, so
        // it leaves the panel as a nodeMessage with the render flag set. The signal below
        // additionally reports the mode to listeners that do not follow node messages.
        slotNodeMessage(renderModeName, QVariant(QStringLiteral("gpu")), true);
        emit changeRenderMode(QStringLiteral("gpu"));
    }
    else
    {
        qDebug() << "Switching to CPU";
        m_gpuHandle->setPixmap(QPixmap(QStringLiteral(":/Node_Cpu")));
        slotNodeMessage(renderModeName, QVariant(QStringLiteral("cpu")), true);
        emit changeRenderMode(QStringLiteral("cpu"));
    }
}

void ZrNodeMatrixParameterWidget::slotSwitchProcessor()
{
    // The flag blocks the toggle alone; a direct call to selectProcessor still changes the mode.
    if (!m_processorSwitchEnabled)
        return;
    selectProcessor(m_processor == CPU ? GPU : CPU);
}

void ZrNodeMatrixParameterWidget::enableProcessorSwitch(bool yesno)
{
    // The same flag controls the handle's visibility and the toggle, so a hidden handle cannot
    // switch the processor.
    m_processorSwitchEnabled = yesno;
    m_gpuHandle->setVisible(yesno);
}

QString ZrNodeMatrixParameterWidget::renderMode() const
{
    return m_processor == CPU ? QStringLiteral("cpu") : QStringLiteral("gpu");
}

void ZrNodeMatrixParameterWidget::setState(Zr::ZrNodeMatrixParameterWidget::NodeState state)
{
    // While disabling is not allowed the call has no effect at all: state, pixmap and engine stay
    // as they are. setAllowDisable(true) therefore has to come before a script sets the state.
    if (!m_disablingAllowed)
        return;
    m_state = state;
    const QString disableName = QString::fromLatin1(NodeMessages::msgDisableNode);
    if (state == Disabled)
    {
        m_disableHandle->setPixmap(QPixmap(QStringLiteral(":/Node_Disabled")));
        // The message asks about disabling, so the value is inverted against the idea of
        // "enabled": true switches the node off, and the other branch sends false.
        slotNodeMessage(disableName, QVariant(true), true);
    }
    else
    {
        m_disableHandle->setPixmap(QPixmap(QStringLiteral(":/Node_Enabled")));
        slotNodeMessage(disableName, QVariant(false), true);
    }
}

void ZrNodeMatrixParameterWidget::slotSwitchDisableNode()
{
    if (!m_disablingAllowed)
        return;
    setState(m_state == Enabled ? Disabled : Enabled);
}

void ZrNodeMatrixParameterWidget::setAllowDisable(bool allow)
{
    // The panel's permission counts only together with the editor's feature setting, which is read
    // at this moment. A later change of that setting takes effect with the next call.
    m_disablingAllowed = allow && m_editor.isNodeDisablingFeatureEnabled();
    updateSwitchVisibility();
}

void ZrNodeMatrixParameterWidget::enableDisableSwitch(bool yesno)
{
    m_disableSwitchEnabled = yesno;
    updateSwitchVisibility();
}

void ZrNodeMatrixParameterWidget::updateSwitchVisibility()
{
    // The two flags differ in reach: m_disablingAllowed also blocks setState, while
    // m_disableSwitchEnabled just hides the handle, so code can still change the state of a node
    // whose switch is hidden.
    m_disableHandle->setVisible(m_disablingAllowed && m_disableSwitchEnabled);
}

QObject* ZrNodeMatrixParameterWidget::otherNode(const QString& nodeName) const
{
    ZrNodeMatrixGraphicsScene* scene = m_editor.scene();
    ZrNode* other = scene ? scene->node(nodeName) : nullptr;
    // The result is the other node's panel and not the node object. It is null without a scene,
    // for an unknown name, and for a node that has no panel.
    return other ? other->parameterWidget() : nullptr;
}

QList<QObject*> ZrNodeMatrixParameterWidget::selectType(const QString& nodeType) const
{
    QList<QObject*> panels;
    ZrNodeMatrixGraphicsScene* scene = m_editor.scene();
    if (!scene)
        return panels;
    for (ZrNode* n : scene->nodes(nodeType))
    {
        // Nodes without a panel are left out, so the list may be shorter than the number of nodes
        // of that type and holds no null pointers.
        if (n && n->parameterWidget())
            panels.append(n->parameterWidget());
    }
    return panels;
}

void ZrNodeMatrixParameterWidget::setRenderedImageInfo(QString portName, int width, int height)
{
    qDebug() << "ZrNodeMatrixParameterWidget::setRenderedImageInfo" << portName << width << height;
    // The size is passed on and not stored, so a listener that connects later does not learn about
    // earlier images.
    emit onRenderedImageSizeChanged(portName, width, height);
}

void ZrNodeMatrixParameterWidget::requestedForViewing()
{
    qDebug() << "ZrNodeMatrixParameterWidget::requestedForViewing" << nodeName() << nodeType()
             << m_node.selectedForViewing();
    // The signal carries the node's selection state as it is at this moment, so listeners need not
    // ask the node for it.
    emit requestViewing(m_node.selectedForViewing());
}
} // namespace Zr

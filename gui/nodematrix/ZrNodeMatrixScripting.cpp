/*
 * Builds the parameter panel of a node by running a script chosen by node type.
 * createParameterWidget() publishes the node as a global, wraps the script in a function and
 * evaluates it; the script's call of the ParameterWidget constructor lands in
 * parameterWidgetConstructor(), which leaves the new panel in a static member for
 * createParameterWidget() to pick up. The controls that the script requested by name are then made
 * by a factory, preset from the image pump and subscribed, after which an optional second script
 * runs. One engine serves all nodes of an instance, so its globals must be set anew for each
 * panel.
 */
#include "gui/nodematrix/ZrNodeMatrixScripting.h"

#include "gui/nodematrix/KivoTextInputDialog.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixDS.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodeMatrixValueDataWidget.h"
#include "gui/nodematrix/ZrNodeMatrixValueVectorWidget.h"
#include "gui/nodematrix/ZrNodeMatrixValueWidget.h"
#include "gui/nodematrix/ZrScriptingUtils.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"
#include "gui/nodematrix/ZrNodeMatrixViewerWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QScriptEngine>
#include <QAction>
#include <QScriptEngineDebugger>
#include <QTextStream>

namespace Zr
{
// Names the environment variable with a colon-separated list of script directories. It is read
// each time a path is derived, so a change within the process counts from the next panel on.
const char* const EnvScriptPath = "HALVARON_NODE_SCRIPTS";

// Hands the panel from the static constructor callback, which has no instance at hand, to
// createParameterWidget(). It is shared by all instances and holds one panel at a time.
QScriptValue ZrNodeMatrixScripting::mParameterWidget;

namespace
{
QString trs(const char* text)
{
    return QCoreApplication::translate("ZrNodeMatrixScripting", text);
}

// QtOwnership keeps the script garbage collector from deleting a panel that the C++ side still
// uses.
QScriptValue ZrNodeMatrixParameterWidget_To_Script(QScriptEngine* engine, Zr::ZrNodeMatrixParameterWidget* const& in)
{
    return engine->newQObject(in, QScriptEngine::QtOwnership);
}

// Gives null when the script value holds no QObject or one of another class.
void ZrNodeMatrixParameterWidget_From_Script(const QScriptValue& object, Zr::ZrNodeMatrixParameterWidget*& out)
{
    out = qobject_cast<Zr::ZrNodeMatrixParameterWidget*>(object.toQObject());
}

QScriptValue ZrNodeMatrixDS_To_Script(QScriptEngine* engine, Zr::ZrNodeMatrixDS* const& in)
{
    return engine->newQObject(in, QScriptEngine::QtOwnership);
}

void ZrNodeMatrixDS_From_Script(const QScriptValue& object, Zr::ZrNodeMatrixDS*& out)
{
    out = qobject_cast<Zr::ZrNodeMatrixDS*>(object.toQObject());
}

// Whole text of a script file; false when it cannot be opened.
bool readScript(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // No codec is set, so the stream decodes in the locale's encoding and non-ASCII script text
    // depends on the user's environment.
    QTextStream stream(&file);
    text = stream.readAll();
    file.close();
    return true;
}

// A missing file gives an invalid QDateTime rather than an error; the .jsn script is optional, so
// this is a normal case.
QDateTime lastModified(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}
} // namespace

QString wrapNodeScript(const QString& nodeType, const QString& scriptText)
{
    QString stem = nodeType;
    // The type becomes part of a JavaScript identifier. Only spaces are removed, so its other
    // characters must be legal there.
    stem.remove(QLatin1Char(' '));
    QString program;
    program += QLatin1String(" var ");
    program += stem;
    program += QLatin1String("Object = function() {");
    program += QLatin1String(" return { \n ");
    program += QLatin1String(" run : function() {\n ");
    // Gives scripts names for the two destinations. The C++ side reads the assignments back by the
    // panel's Node and Extended values, so the numbers here have to agree with those.
    program += QLatin1String("          var Destination = {  Node:0, Extended:1 } \n  ");
    program += scriptText;
    program += QLatin1String("}\n ");
    program += QLatin1String("}\n    ");
    program += QLatin1String("}();\n ");
    program += stem;
    program += QLatin1String("Object.run()\n");
    return program;
}

// Finds the script of a node type. With envValue "/a:/b/" and type "Blur" it looks for the Blur
// file in /a/ and then in /b/, and the first regular file wins. With no usable directory in
// envValue, the scripts folder beside the application is used without checking that the file
// exists.
QString nodeScriptPath(const QString& nodeType, const QString& envValue, const QString& applicationDir)
{
    const QString fileName = nodeType + QLatin1String(Zr::ZrNodeMatrix::SCRIPT_EXTENSION);
    // Empty parts, as in "/a::/b", must go here: the loop below would turn an empty string into
    // "/" and search the root directory.
    QStringList dirs = envValue.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString& dir : dirs)
    {
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
    }
    if (dirs.isEmpty())
        return applicationDir + QLatin1String("/scripts/") + fileName; // never the working directory
    for (const QString& dir : dirs)
    {
        if (QFileInfo(dir + fileName).isFile())
            return dir + fileName;
    }
    // Nothing was found; the path in the first directory is returned so that the caller's message
    // about the missing file can name a place.
    return dirs.first() + fileName;
}

// Sets up the globals and type conversions that scripts rely on, then attaches the debugger. The
// editor is kept by reference and must outlive this object.
ZrNodeMatrixScripting::ZrNodeMatrixScripting(Zr::ZrNodeMatrixEditor& editor)
    : m_editor(editor), m_engine(new QScriptEngine), m_debugger(new QScriptEngineDebugger)
{
    QScriptEngine& engine = *m_engine;
    QScriptValue global = engine.globalObject();

    // parameterWidgetConstructor() reads the editor back from this property. Undeletable stops a
    // script from deleting it, but not from assigning to it.
    global.setProperty(QStringLiteral("ZrEditor"),
                       engine.newQObject(static_cast<QObject*>(&editor), QScriptEngine::QtOwnership),
                       QScriptValue::Undeletable);
    // Holds until createParameterWidget() sets the real name; QMessageBoxConstructor() shows the
    // value in its window title.
    global.setProperty(QStringLiteral("scriptFile"), QScriptValue(QStringLiteral("ScriptFileName_is_not_set")));

    // Wrapping the meta-object lets a script both construct a panel and use the enum values of the
    // class by name.
    global.setProperty(QStringLiteral("ParameterWidget"),
                       engine.newQMetaObject(&Zr::ZrNodeMatrixParameterWidget::staticMetaObject,
                                             engine.newFunction(parameterWidgetConstructor)));

    // These registrations tell the engine how to convert the pointers and lists when a script
    // calls methods that take or return them; the sequence types become script arrays.
    qScriptRegisterMetaType<Zr::ZrNodeMatrixParameterWidget*>(&engine, ZrNodeMatrixParameterWidget_To_Script,
                                                              ZrNodeMatrixParameterWidget_From_Script);
    qScriptRegisterSequenceMetaType<QList<Zr::ZrNodeMatrixParameterWidget*>>(&engine);
    qScriptRegisterMetaType<Zr::ZrNodeMatrixDS*>(&engine, ZrNodeMatrixDS_To_Script, ZrNodeMatrixDS_From_Script);
    qScriptRegisterSequenceMetaType<QList<QString>>(&engine);

    global.setProperty(
        QStringLiteral("QMessageBox"),
        engine.newQMetaObject(&QMessageBox::staticMetaObject, engine.newFunction(QMessageBoxConstructor)));
    global.setProperty(
        QStringLiteral("QInputDialog"),
        engine.newQMetaObject(&QInputDialog::staticMetaObject, engine.newFunction(QInputDialogConstructor)));
    global.setProperty(QStringLiteral("TextInputDialog"),
                       engine.newQMetaObject(&KivoTextInputDialog::staticMetaObject,
                                             engine.newFunction(KivoTextInputDialogConstructor)));
    global.setProperty(QStringLiteral("Util"), engine.newQMetaObject(&Zr::ScriptingUtils::staticMetaObject,
                                                                     engine.newFunction(ScriptingUtilsConstructor)));

    // Attached for whoever opens it; it must never hold a script by itself. It suspends on an
    // uncaught exception, so it is told to go on unless its window is shown; the exception then
    // reaches the caller as usual.
    m_debugger->setAutoShowStandardWindow(false);
    m_debugger->attachTo(&engine);
    QScriptEngineDebugger* debugger = m_debugger.get();
    // The debugger is also the context object, so the connection ends with it and the captured
    // pointer cannot dangle.
    QObject::connect(debugger, &QScriptEngineDebugger::evaluationSuspended, debugger,
                     [debugger]()
                     {
                         QWidget* window = debugger->standardWindow();
                         if (!window || !window->isVisible())
                             debugger->action(QScriptEngineDebugger::ContinueAction)->trigger();
                     });
}

ZrNodeMatrixScripting::~ZrNodeMatrixScripting()
{
    // The debugger is attached to the engine and goes first; the explicit resets fix this order
    // whatever the order of the members.
    m_debugger.reset();
    m_engine.reset();
}

QScriptEngine* ZrNodeMatrixScripting::scriptEngine() const
{
    return m_engine.get();
}

QScriptEngineDebugger* ZrNodeMatrixScripting::scriptDebugger() const
{
    return m_debugger.get();
}

QString ZrNodeMatrixScripting::deriveScriptPath(const QString& nodeType) const
{
    // An unset variable gives an empty string, which leads nodeScriptPath() to the application's
    // own scripts folder.
    return nodeScriptPath(nodeType, QString::fromLocal8Bit(qgetenv(Zr::EnvScriptPath)),
                          QCoreApplication::applicationDirPath());
}

// Sets a global variable for the scripts that run later. KeepExistingFlags changes the value but
// leaves attributes such as Undeletable on an existing property.
template <typename T>
void ZrNodeMatrixScripting::setScriptContext(const QString& name, const T& value)
{
    m_engine->globalObject().setProperty(name, m_engine->toScriptValue(value), QScriptValue::KeepExistingFlags);
}
// The template body is visible only in this source file, so callers elsewhere can link just the
// types listed here; another type needs its own line.
template void ZrNodeMatrixScripting::setScriptContext<bool>(const QString&, const bool&);
template void ZrNodeMatrixScripting::setScriptContext<double>(const QString&, const double&);
template void ZrNodeMatrixScripting::setScriptContext<unsigned int>(const QString&, const unsigned int&);
template void ZrNodeMatrixScripting::setScriptContext<int>(const QString&, const int&);
template void ZrNodeMatrixScripting::setScriptContext<QString>(const QString&, const QString&);

// Makes a panel without controls for a node whose script is missing or cannot run; the title
// carries the reason. It gets a null parent, so the caller has to take care of it.
Zr::ZrNodeMatrixParameterWidget* ZrNodeMatrixScripting::emptyPanel(Zr::ZrNode& node, const QString& title) const
{
    auto* panel = new Zr::ZrNodeMatrixParameterWidget(m_editor, node, QStringLiteral("Parameter"),
                                                      QStringLiteral("ZrNodeMatrixParameterWidget"), nullptr);
    panel->setTitle(title);
    return panel;
}

// Returns a panel without script content when the file is missing, incomplete or throws, so the
// node still has something to show. The result is null only when the script ran to its end without
// leaving a panel in mParameterWidget, so callers must check it.
Zr::ZrNodeMatrixParameterWidget* ZrNodeMatrixScripting::createParameterWidget(Zr::ZrNode& node)
{
    const QString nodeType = node.nodeType();
    const QString nodeName = node.nodeName();

    // Master-control nodes use no script; their panel is returned before the engine is touched.
    if (node.mode() == Zr::MasterControlNode)
    {
        auto* panel = new Zr::ZrNodeMatrixParameterWidget(m_editor, node, QStringLiteral("MasterControl"),
                                                          QStringLiteral("ZrNodeMatrixParameterWidget"), nullptr);
        panel->setTitle(nodeType);
        return panel;
    }

    QScriptEngine& engine = *m_engine;
    QScriptValue global = engine.globalObject();
    const QString path = deriveScriptPath(nodeType);
    // Must be set before the evaluation, because parameterWidgetConstructor() takes the node from
    // this property. It replaces the node of the previous panel.
    global.setProperty(QStringLiteral("ZrNode"),
                       engine.newQObject(static_cast<QObject*>(&node), QScriptEngine::QtOwnership),
                       QScriptValue::Undeletable);

    QString script;
    if (!readScript(path, script))
    {
        KivoMessageBox::information(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                    trs("Missing requested script file: %1.\nNode name '%2', type '%3' is empty.")
                                        .arg(path, nodeName, nodeType),
                                    QString());
        Zr::ZrNodeMatrixParameterWidget* panel = emptyPanel(node, nodeType + trs("(missing)"));
        panel->setTile(qMakePair(nodeType, nodeName));
        // Unlike the other panels made by emptyPanel(), this one has its tile set and forwards
        // node messages to the editor.
        QObject::connect(panel, &Zr::ZrNodeMatrixParameterWidget::nodeMessage, &m_editor,
                         &Zr::ZrNodeMatrixEditor::slotForwardNodeMessage);
        return panel;
    }
    const QString program = wrapNodeScript(nodeType, script);
    global.setProperty(QStringLiteral("scriptFile"), QScriptValue(QFileInfo(path).fileName()));

    // Intermediate means that the text ended before the program was complete, for instance at an
    // unclosed brace. An outright syntax error passes this test and is reported below as an
    // exception with its line.
    if (QScriptEngine::checkSyntax(program).state() == QScriptSyntaxCheckResult::Intermediate)
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                 trs("Script %1 has insufficient code. Cannot evaluate.").arg(path), QString());
        return emptyPanel(node, nodeType + trs(" (insufficient)"));
    }

    // Cleared so that a script which creates no panel cannot be credited with that of the node
    // before it.
    mParameterWidget = QScriptValue();
    engine.evaluate(program, QString(), 1);
    if (engine.hasUncaughtException())
    {
        // Line and text must be read before clearExceptions(), which discards them. The line
        // counts in the wrapped program, and that program is what the message box receives.
        const int line = engine.uncaughtExceptionLineNumber();
        const QString exception = engine.uncaughtException().toString();
        engine.clearExceptions();
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                 trs("Uncaught exception in %1, line %2:\n%3").arg(path).arg(line).arg(exception),
                                 program);
        return emptyPanel(node, nodeType + trs(" (exception)"));
    }

    // The cast yields null if the script never constructed a ParameterWidget, or if the
    // constructor found no editor or node.
    auto* panel = qobject_cast<Zr::ZrNodeMatrixParameterWidget*>(mParameterWidget.toQObject());
    if (!panel)
        return nullptr;

    // Makes the panel available to the .jsn script, which runs outside the wrapper and cannot see
    // the first script's local variables.
    global.setProperty(QStringLiteral("Node"), mParameterWidget, QScriptValue::KeepExistingFlags);
    // Cuts both signals off from the editor while the controls are created and preset, so that
    // filling in initial values is not forwarded as user input. They are connected again after the
    // exec calls, and removing an existing connection first also prevents double delivery.
    QObject::disconnect(panel, &Zr::ZrNodeMatrixParameterWidget::nodeMessage, &m_editor,
                        &Zr::ZrNodeMatrixEditor::slotForwardNodeMessage);
    QObject::disconnect(panel, &Zr::ZrNodeMatrixParameterWidget::nodeAction, &m_editor,
                        &Zr::ZrNodeMatrixEditor::slotForwardNodeAction);
    panel->setTimeStamp(QStringLiteral(".js"), lastModified(path));
    // The process functions below read node type and name from the tile, so it has to be set
    // before them.
    panel->setTile(qMakePair(nodeType, nodeName));
    panel->setFont(m_editor.credentials().getEntry(Zr::ZrCredentials::TitleFont).value<QFont>());

    // Controls have to be assigned before applyTypedTextTakers() looks them up by parameter name.
    processChildWidgetAssignments(panel, Zr::ZrNodeMatrixParameterWidget::Node);
    processChildWidgetAssignments(panel, Zr::ZrNodeMatrixParameterWidget::Extended);
    processNodeActionWidgetAssignments(panel, Zr::ZrNodeMatrixParameterWidget::Node);
    processNodeActionWidgetAssignments(panel, Zr::ZrNodeMatrixParameterWidget::Extended);
    processOtherWidgets(panel);
    applyTypedTextTakers(*panel, nodeType, nodeName);

    panel->execRanges();
    panel->execPresets();
    panel->execPositions();
    panel->execFileNameEditOptions();

    QObject::connect(panel, &Zr::ZrNodeMatrixParameterWidget::nodeMessage, &m_editor,
                     &Zr::ZrNodeMatrixEditor::slotForwardNodeMessage);
    QObject::connect(panel, &Zr::ZrNodeMatrixParameterWidget::nodeAction, &m_editor,
                     &Zr::ZrNodeMatrixEditor::slotForwardNodeAction);
    panel->setObjectName(QStringLiteral("parameterWidget"));

    // Appending "n" turns a path ending in .js into one ending in .jsn.
    const QString secondPath = path + QLatin1String("n");
    panel->setTimeStamp(QStringLiteral(".jsn"), lastModified(secondPath));
    QString second;
    // The second script is optional, so a file that cannot be opened is passed over without a
    // message.
    if (readScript(secondPath, second))
    {
        global.setProperty(QStringLiteral("scriptFile"), QScriptValue(QFileInfo(secondPath).fileName()));
        // Evaluated without the wrapper: its variables become globals that stay in the engine for
        // later nodes, and its line numbers are those of the file. An exception is reported, but
        // the panel built so far is still returned.
        engine.evaluate(second, QString(), 1);
        if (engine.hasUncaughtException())
        {
            const int line = engine.uncaughtExceptionLineNumber();
            const QString exception = engine.uncaughtException().toString();
            engine.clearExceptions();
            KivoMessageBox::critical(
                nullptr, QStringLiteral("ZrNodeMatrixScripting / .jsn scripting "),
                trs("Uncaught exception in %1, line %2:\n%3").arg(secondPath).arg(line).arg(exception), second);
        }
    }

    // Comes last so that it works on the panel as the second script leaves it.
    panel->forceTabOrder();
    return panel;
}

// Remembers the taker for panels built later and applies it to existing panels of that node type.
// Entries are kept in order and not replaced, so with two for the same parameter the later one is
// set last and wins.
void ZrNodeMatrixScripting::setTypedTextTaker(const QString& nodeType, const QString& parameter,
                                              TypedTextTaker taker)
{
    m_typedTextTakers.push_back({nodeType, parameter, std::move(taker)});
    // Without a scene there are no panels to update; createParameterWidget() applies the stored
    // entry later.
    if (!m_editor.scene())
        return;
    for (Zr::ZrNode* node : m_editor.scene()->nodes(nodeType))
    {
        if (node->parameterWidget())
            applyTypedTextTakers(*node->parameterWidget(), nodeType, node->nodeName());
    }
}

void ZrNodeMatrixScripting::applyTypedTextTakers(Zr::ZrNodeMatrixParameterWidget& panel, const QString& nodeType,
                                                 const QString& nodeName) const
{
    for (const TypedTextTakerEntry& entry : m_typedTextTakers)
    {
        if (entry.nodeType != nodeType)
            continue;
        // Null both when the panel has no control for the parameter and when that control is not a
        // line edit; either way the entry is skipped without a message.
        auto* field = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(panel.childWidget(entry.parameter));
        if (!field)
            continue;
        field->setTypedTextTaker(entry.taker);
        // Shows the pump's current value again now that the taker is in place; without a pump the
        // field keeps its text.
        if (m_editor.imagePump())
            field->display(m_editor.imagePump()->getNodeParameter(nodeType, nodeName, entry.parameter));
    }
}

// Warns the user when the image pump did not offer the type; callers then skip the parameter
// instead of stopping the panel.
bool ZrNodeMatrixScripting::knowsNodeType(const QString& nodeType) const
{
    if (m_editor.nodeParamMap().contains(nodeType))
        return true;
    KivoMessageBox::warning(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                            trs("Node type \"%1\" was not available from ImagePump").arg(nodeType), QString());
    return false;
}

namespace
{
// Type name and description of the node type's first parameter of that name; both empty when
// the type does not describe it.
QPair<QString, QString> describe(const Zr::ZrNodeMatrixEditor& editor, const QString& nodeType,
                                 const QString& parameterName)
{
    // value() gives an empty list for an unknown node type, so the loop does not run and the empty
    // pair is returned.
    for (const Zr::ZrNodeMatrixNodeParam& param : editor.nodeParamMap().value(nodeType))
    {
        if (param.name == parameterName)
            return qMakePair(param.type, param.description);
    }
    return QPair<QString, QString>();
}
} // namespace

// Connects one control to its node parameter: initial value, owning panel, then updates. Without
// an image pump only the panel is set, and the control keeps its own starting value.
void ZrNodeMatrixScripting::presetAndSubscribe(Zr::ZrNodeMatrixParameterWidget* panel, const QString& parameterName,
                                               Zr::ZrNodeMatrixParameterCommInterface* control) const
{
    const QString nodeType = panel->tile().first;
    const QString nodeName = panel->tile().second;
    Zr::ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump();
    // Done before setNode(), so the control receives its initial value while it has not yet been
    // given the panel.
    if (pump)
        control->preset(pump->getNodeParameter(nodeType, nodeName, parameterName));
    control->setNode(panel);
    if (pump && panel->shallAutoSubscribeToNodeMessaging())
    {
        // The panel is the subscriber, not the control. A failure is only reported: the control
        // stays on the panel with its preset value.
        const ErrorValue e = pump->subscribeToNodeMessage(panel, nodeType, nodeName, parameterName);
        if (e.isError())
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     trs("Factory could not subscribe \"%1\" as node message for node type \"%2\", "
                                         "node name \"%3\" ")
                                         .arg(parameterName, nodeType, nodeName),
                                     QString());
        }
    }
}

// Creates the controls that the script requested for one destination. Each map entry pairs a
// parameter name with the kind of widget wanted; a widget that the factory cannot make is reported
// and the loop goes on with the next.
void ZrNodeMatrixScripting::processChildWidgetAssignments(Zr::ZrNodeMatrixParameterWidget* panel,
                                                          unsigned int destination) const
{
    qDebug() << "processChildWidgetAssignments :" << destination;
    Zr::ZrNodeMatrixParameterWidgetFactory factory(m_editor.credentials(), m_editor.imagePump(), m_editor.lookup(),
                                                   m_editor.localDataSource());
    // A local copy of the map, so assignChild() may change the panel's own records without
    // disturbing the iteration.
    const QMap<QString, QString> assigned = panel->assignedWidgets(int(destination));
    for (auto it = assigned.constBegin(); it != assigned.constEnd(); ++it)
    {
        const QString nodeType = panel->tile().first;
        const QString nodeName = panel->tile().second;
        if (!knowsNodeType(nodeType))
            continue;
        const QPair<QString, QString> description = describe(m_editor, nodeType, it.key());
        // The parameter type is empty when the node type does not describe the parameter; the
        // factory is asked all the same.
        Zr::ZrNodeMatrixParameterCommInterface* control =
            factory.createWidget(nodeType, nodeName, it.key(), description.first, it.value());
        if (control)
        {
            panel->assignChild(it.key(), control, int(destination));
            presetAndSubscribe(panel, it.key(), control);
        }
        else
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     trs("Factory could not return a \"%1\" widget requested for node type \"%2\", "
                                         "parameter \"%3\" ")
                                         .arg(it.value(), nodeType, it.key()),
                                     QString());
        }
        if (!description.second.isEmpty())
            panel->addDescription(it.key(), description.second);
    }
}

// Does for node actions what processChildWidgetAssignments() does for parameters. An action has no
// parameter type, value or subscription here, so it is only created, assigned and given its panel.
void ZrNodeMatrixScripting::processNodeActionWidgetAssignments(Zr::ZrNodeMatrixParameterWidget* panel,
                                                               unsigned int destination) const
{
    qDebug() << "processNodeActionWidgetAssignments :" << destination;
    Zr::ZrNodeMatrixParameterWidgetFactory factory(m_editor.credentials(), m_editor.imagePump(), m_editor.lookup(),
                                                   m_editor.localDataSource());
    const QMap<QString, QString> assigned = panel->assignedActions(int(destination));
    for (auto it = assigned.constBegin(); it != assigned.constEnd(); ++it)
    {
        const QString nodeType = panel->tile().first;
        const QString nodeName = panel->tile().second;
        Zr::ZrNodeMatrixNodeActionInterface* action =
            factory.createNodeAction(nodeType, nodeName, it.key(), QString(), it.value());
        if (action)
        {
            panel->assignChildAction(it.key(), action, int(destination));
            action->setNode(panel);
        }
        else
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     trs("Factory could not return a \"%1\" widget requested for node type \"%2\", "
                                         "node action \"%3\" ")
                                         .arg(it.value(), nodeType, it.key()),
                                     QString());
        }
    }
}

// Handles controls that exist already, so no factory is needed: they are only preset, subscribed
// and described. An entry may hold a null control, in which case just its description is added.
void ZrNodeMatrixScripting::processOtherWidgets(Zr::ZrNodeMatrixParameterWidget* panel) const
{
    const QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> others = panel->otherWidgets();
    for (auto it = others.constBegin(); it != others.constEnd(); ++it)
    {
        const QString nodeType = panel->tile().first;
        if (!knowsNodeType(nodeType))
            continue;
        const QPair<QString, QString> description = describe(m_editor, nodeType, it.key());
        if (it.value())
            presetAndSubscribe(panel, it.key(), it.value());
        if (!description.second.isEmpty())
            panel->addDescription(it.key(), description.second);
    }
}

// Runs when a script constructs a ParameterWidget. As a static callback it has no instance and
// gets editor and node from the global object. If either is missing it returns without setting
// mParameterWidget, and createParameterWidget() then finds no panel.
QScriptValue ZrNodeMatrixScripting::parameterWidgetConstructor(QScriptContext* context, QScriptEngine* engine)
{
    QScriptValue global = engine->globalObject();
    auto* editor = qobject_cast<Zr::ZrNodeMatrixEditor*>(global.property(QStringLiteral("ZrEditor")).toQObject());
    if (!editor)
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("NodeMatrixEditor"),
                                 trs("Could not get editor from scripting context."), QString());
        return QScriptValue();
    }
    auto* node = qobject_cast<Zr::ZrNode*>(global.property(QStringLiteral("ZrNode")).toQObject());
    if (!node)
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("NodeMatrixEditor"),
                                 trs("Could not get node from scripting context."), QString());
        return QScriptValue();
    }
    // The parent is optional; an argument that is not a widget counts as none.
    QWidget* parent = context->argumentCount() > 0 ? qobject_cast<QWidget*>(context->argument(0).toQObject()) : nullptr;

    const QString type = node->nodeType();
    const QString title = QStringLiteral("Parameter");
    Zr::ZrNodeMatrixParameterWidget* panel = nullptr;
    // Four viewer types get their own panel class, so "ValueViewer" yields a
    // ZrNodeMatrixValueWidget; other types get the general panel. The comparison is exact,
    // including case.
    if (type == QLatin1String("Viewer"))
        panel =
            new Zr::ZrNodeMatrixViewerWidget(*editor, *node, title, QStringLiteral("ZrNodeMatrixViewerWidget"), parent);
    else if (type == QLatin1String("ValueViewer"))
        panel =
            new Zr::ZrNodeMatrixValueWidget(*editor, *node, title, QStringLiteral("ZrNodeMatrixValueWidget"), parent);
    else if (type == QLatin1String("ValueVectorViewer"))
        panel = new Zr::ZrNodeMatrixValueVectorWidget(*editor, *node, title,
                                                      QStringLiteral("ZrNodeMatrixValueVectorWidget"), parent);
    else if (type == QLatin1String("ValueDataViewer"))
        panel = new Zr::ZrNodeMatrixValueDataWidget(*editor, *node, title,
                                                    QStringLiteral("ZrNodeMatrixValueDataWidget"), parent);
    else
        panel = new Zr::ZrNodeMatrixParameterWidget(*editor, *node, title,
                                                    QStringLiteral("ZrNodeMatrixParameterWidget"), parent);

    // A script that constructs several panels leaves the last one here, and that is the one
    // createParameterWidget() completes.
    mParameterWidget = engine->newQObject(panel, QScriptEngine::QtOwnership);
    return mParameterWidget;
}

// Dialogs belong to the script, unlike panels: with ScriptOwnership the garbage collector deletes
// them once no script value refers to them.
QScriptValue ZrNodeMatrixScripting::QMessageBoxConstructor(QScriptContext*, QScriptEngine* engine)
{
    auto* box = new QMessageBox;
    box->setWindowTitle(
        trs("ZrNodeMatrixScripting: %1").arg(engine->globalObject().property(QStringLiteral("scriptFile")).toString()));
    return engine->newQObject(box, QScriptEngine::ScriptOwnership);
}

QScriptValue ZrNodeMatrixScripting::QInputDialogConstructor(QScriptContext*, QScriptEngine* engine)
{
    return engine->newQObject(new QInputDialog, QScriptEngine::ScriptOwnership);
}

QScriptValue ZrNodeMatrixScripting::KivoTextInputDialogConstructor(QScriptContext*, QScriptEngine* engine)
{
    return engine->newQObject(new KivoTextInputDialog, QScriptEngine::ScriptOwnership);
}

// Scripts have to construct a Util object to call its methods; the instance is garbage collected
// like the dialogs.
QScriptValue ZrNodeMatrixScripting::ScriptingUtilsConstructor(QScriptContext*, QScriptEngine* engine)
{
    return engine->newQObject(new Zr::ScriptingUtils, QScriptEngine::ScriptOwnership);
}
} // namespace Zr

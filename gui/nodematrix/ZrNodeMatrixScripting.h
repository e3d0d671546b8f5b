#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSCRIPTING_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSCRIPTING_H

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QScriptContext;
class QScriptEngine;
class QScriptEngineDebugger;
class QScriptValue;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;
class ZrNodeMatrixLineEdit;
class ZrNodeMatrixParameterCommInterface;
class ZrNodeMatrixParameterWidget;

// Environment variable naming the node-script directories, colon separated.
extern const char* const EnvScriptPath;

// The script side of the editor: one script engine for the editor's life, with the globals through
// which node scripts reach the editor, the node and the panel classes. Builds a node's parameter
// panel from its node script.
class ZrNodeMatrixScripting
{
public:
    explicit ZrNodeMatrixScripting(Zr::ZrNodeMatrixEditor& editor);
    virtual ~ZrNodeMatrixScripting();

    ZrNodeMatrixScripting(const ZrNodeMatrixScripting&) = delete;
    ZrNodeMatrixScripting& operator=(const ZrNodeMatrixScripting&) = delete;

    QScriptEngine* scriptEngine() const;
    QScriptEngineDebugger* scriptDebugger() const;

    // Path of the node type's first script; the file need not exist.
    QString deriveScriptPath(const QString& nodeType) const;

    // Sets the global of that name to the value; instantiated for bool, double, unsigned int, int
    // and QString.
    template <typename T>
    void setScriptContext(const QString& name, const T& value);

    // The node's new panel, or null when the first script ran without error but made none.
    Zr::ZrNodeMatrixParameterWidget* createParameterWidget(Zr::ZrNode& node);
    void processChildWidgetAssignments(Zr::ZrNodeMatrixParameterWidget* panel, unsigned int destination) const;
    void processNodeActionWidgetAssignments(Zr::ZrNodeMatrixParameterWidget* panel, unsigned int destination) const;
    void processOtherWidgets(Zr::ZrNodeMatrixParameterWidget* panel) const;

    // What the user types into the text field of a node type's parameter goes to the taker instead
    // of being sent as typed (ZrNodeMatrixLineEdit::setTypedTextTaker), on the panels there are and
    // on every panel built later.
    using TypedTextTaker = std::function<bool(Zr::ZrNodeMatrixLineEdit& field, const QString& typed)>;
    void setTypedTextTaker(const QString& nodeType, const QString& parameter, TypedTextTaker taker);

    // Script-side constructors of the class globals.
    static QScriptValue parameterWidgetConstructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue QMessageBoxConstructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue QInputDialogConstructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue KivoTextInputDialogConstructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue ScriptingUtilsConstructor(QScriptContext* context, QScriptEngine* engine);

private:
    // An empty panel for a node whose first script could not run.
    Zr::ZrNodeMatrixParameterWidget* emptyPanel(Zr::ZrNode& node, const QString& title) const;
    // The preset from the engine, the panel as the control's node and the subscription.
    void presetAndSubscribe(Zr::ZrNodeMatrixParameterWidget* panel, const QString& parameterName,
                            Zr::ZrNodeMatrixParameterCommInterface* control) const;
    // False after the warning when the editor does not know the panel's node type.
    bool knowsNodeType(const QString& nodeType) const;
    // The panel's fields that have a taker get it, and show the value the engine holds.
    void applyTypedTextTakers(Zr::ZrNodeMatrixParameterWidget& panel, const QString& nodeType,
                              const QString& nodeName) const;

    struct TypedTextTakerEntry
    {
        QString nodeType;
        QString parameter;
        TypedTextTaker taker;
    };
    std::vector<TypedTextTakerEntry> m_typedTextTakers;

    Zr::ZrNodeMatrixEditor& m_editor;
    std::unique_ptr<QScriptEngine> m_engine;
    std::unique_ptr<QScriptEngineDebugger> m_debugger;

    // The panel a script most recently constructed through "ParameterWidget".
    static QScriptValue mParameterWidget;
};

// The wrapped program text of a node type's first script (the stem loses its blanks).
QString wrapNodeScript(const QString& nodeType, const QString& scriptText);
// The first-script path for a node type from the HALVARON_NODE_SCRIPTS value and the application's
// directory: the first listed directory holding the file, else the first listed; without any
// directory the application's "scripts" directory.
QString nodeScriptPath(const QString& nodeType, const QString& envValue, const QString& applicationDir);
} // namespace Zr

#endif

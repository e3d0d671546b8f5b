/*
 * Declares the group box that shows a node in the matrix editor, plus two small value types for
 * what a script asks for. Script calls arrive by name and land in maps keyed by that name, most of
 * them split in two by destination: the node itself or its extended window. Controls are created
 * separately and handed in through the assign methods, after which the exec methods put ranges,
 * presets, positions and file name options onto them. Slots take edits as name, value and render
 * flag, and the matching signals put the type and name pair in front.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGET_H

#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QEvent;
class QGridLayout;
class QLabel;
class QMouseEvent;
class QScrollArea;

namespace Zr
{
// Forward declarations are enough because the header uses these types only by pointer or
// reference. A source file that calls into them, or deletes one, needs the full definition.
class ZrNode;
class ZrNodeMatrixDS;
class ZrNodeMatrixEditor;
class ZrNodeMatrixNodeActionInterface;
class ZrNodeMatrixParameterCommInterface;

// Grid-layout placement of one widget: the arguments of QGridLayout::addWidget.
struct GridPosition
{
    // The default is a single cell at row 0, column 0. Spans count cells, so GridPosition(2, 0, 1,
    // 3) covers row 2, columns 0 to 2. QGridLayout reads a span of -1 as "up to the last row or
    // column".
    GridPosition() = default;
    GridPosition(int row, int column, int rows, int columns)
        : fromRow(row), fromColumn(column), rowSpan(rows), columnSpan(columns)
    {
    }
    GridPosition(const GridPosition&) = default;
    GridPosition& operator=(const GridPosition&) = default;

    int fromRow = 0;
    int fromColumn = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// A range a script sets for a parameter; any value may be invalid (not given).
struct ParameterRange
{
    // A default-constructed QVariant is invalid, which keeps "not given" apart from a real zero:
    // range("x", 0, QVariant(), 5) yields a valid min of 0, an invalid max and a step of 5. Test
    // with isValid() and not by comparing with 0.
    ParameterRange() = default;
    ParameterRange(const QVariant& minimum, const QVariant& maximum, const QVariant& stepValue,
                   const QVariant& decimalCount, const QVariant& expression)
        : min(minimum), max(maximum), step(stepValue), decimals(decimalCount), expr(expression)
    {
    }
    ParameterRange(const ParameterRange&) = default;
    ParameterRange& operator=(const ParameterRange&) = default;

    QVariant min;
    QVariant max;
    QVariant step;
    QVariant decimals;
    QVariant expr;
};

// The parameter panel of a node. Its node script describes it through the invokable methods;
// the panel records, checks and later applies what the script declared, turns every edit into a
// node message and shows the values the engine reports back.
class ZrNodeMatrixParameterWidget : public QGroupBox
{
    Q_OBJECT

public:
    enum Destination
    {
        // The numeric values double as indexes into the two-element arrays among the fields, so
        // they must stay 0 and 1. A third destination would need every one of those arrays
        // enlarged.
        Node = 0,
        Extended = 1
    };
    // Registers the enum with the meta-object system, which makes its names and values available
    // at run time.
    Q_ENUM(Destination)
    enum Processor
    {
        CPU = 0,
        GPU = 1
    };
    Q_ENUM(Processor)
    enum NodeState
    {
        Enabled = 0,
        Disabled = 1
    };
    Q_ENUM(NodeState)
    enum Messaging
    {
        // Passed to setChildWidgetMessaging() to choose between hooking a control up and detaching
        // it.
        Connect = 0,
        Disconnect = 1
    };
    Q_ENUM(Messaging)

    ZrNodeMatrixParameterWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                                const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixParameterWidget() override;

    // Script interface: declarations.
    Q_INVOKABLE void addInteger(const QString& name, int min = -9999, int max = 9999, const QString& unit = QString(),
                                int dest = Node);
    // The decimal count comes before the limits, unlike addInteger(): addDouble("x", 0, 10) means
    // no decimals and a minimum of 10, with the maximum still 9999. The destination is a plain
    // int, here and in the other declarations, and has to be Node (0) or Extended (1).
    Q_INVOKABLE void addDouble(const QString& name, int decimals = 2, double min = -9999.0, double max = 9999.0,
                               const QString& unit = QString(), int dest = Node);
    Q_INVOKABLE void addString(const QString& name, const QVariant& regxp = QVariant(), int dest = Node);
    // Takes only a class name. The control object itself arrives later through assignChild() under
    // the same name and destination.
    Q_INVOKABLE void assign(const QString& name, const QString& widgetClass, int dest = Node);
    Q_INVOKABLE void assignAction(const QString& identifier, const QString& widgetClass, int dest = Node);
    Q_INVOKABLE void remove(const QString& name, int dest = Node);
    Q_INVOKABLE void setEditable(const QString& name, bool value = true, int dest = Node);
    // There is no destination argument, and m_ranges is a single map, so a parameter name has one
    // range for both destinations. The same holds for preset().
    Q_INVOKABLE void range(const QString& name, const QVariant& min = QVariant(), const QVariant& max = QVariant(),
                           const QVariant& step = QVariant(), const QVariant& decimals = QVariant(),
                           const QVariant& expr = QVariant());
    Q_INVOKABLE void preset(const QString& name, const QVariant& val = QVariant());
    Q_INVOKABLE void setFileNameEditFilter(const QString& name, const QString& filter, int dest = Node);
    Q_INVOKABLE void setWidgetPos(const QString& name, int fromRow, int fromColumn, int rowSpan, int columnSpan,
                                  int dest = Node);
    Q_INVOKABLE void setActionPos(const QString& identifier, int fromRow, int fromColumn, int rowSpan, int columnSpan,
                                  int dest = Node);
    Q_INVOKABLE void addLabel(const QString& name, const QString& text = QString(), int dest = Node);
    Q_INVOKABLE void setLabelPos(const QString& name, int fromRow, int fromColumn, int rowSpan, int columnSpan,
                                 int dest = Node);
    // The label is identified by name alone, as in the movie, alignment and style calls below,
    // although labels are stored per destination. A name used in both destinations is therefore
    // ambiguous here.
    Q_INVOKABLE void setLabelPixmap(const QString& name, const QString& fileName, int width, int height);
    // In QMovie terms, speed is a percentage of the original, so 100 plays at normal pace and 200
    // twice as fast, and CacheAll is one of its cache modes.
    Q_INVOKABLE void setLabelMovie(const QString& name, const QString& fileName, int width, int height, int speed = 100,
                                   const QString& options = QStringLiteral("CacheAll"));
    Q_INVOKABLE void setLabelAlignment(const QString& identifier, const QString& alignment);
    Q_INVOKABLE void setLabelStyle(const QString& identifier, const QString& styleSheet);
    Q_INVOKABLE void setCols(int w);
    Q_INVOKABLE void setRows(int h);
    Q_INVOKABLE void setInstanceName(const QString& objectName);
    Q_INVOKABLE void hidePort(const QString& portName);
    Q_INVOKABLE void setDefaultViewerPort(const QString& portName);
    Q_INVOKABLE QString renderMode() const;
    Q_INVOKABLE void subscribeToNodeMessage(const QString& parameterName);
    Q_INVOKABLE void cancelSubscription();
    Q_INVOKABLE void setAutomatedNodeMessageSubscription(bool val);
    Q_INVOKABLE void setApplicationContext(const QString& parameterName, const QString& contextId, bool relate = true);
    // Returns a plain QObject, so a script can reach the invokable methods through the meta-object
    // without knowing the concrete type.
    Q_INVOKABLE QObject* otherNode(const QString& nodeName) const;
    Q_INVOKABLE QList<QObject*> selectType(const QString& nodeType) const;
    Q_INVOKABLE QString nodeType() const;
    Q_INVOKABLE QString nodeName() const;
    Q_INVOKABLE bool selectedForViewing() const;
    Q_INVOKABLE QObject* dataSource() const;
    Q_INVOKABLE QString operatingSystem() const;

    // Editor, node and identity.
    Zr::ZrNodeMatrixEditor& editor() const { return m_editor; }
    // A const panel still gives out a modifiable node, because constness does not carry through a
    // reference member. The same goes for editor().
    Zr::ZrNode& node() const { return m_node; }
    void setTile(QPair<QString, QString> tile) { m_tile = tile; }
    QPair<QString, QString> tile() const { return m_tile; }
    // Hides the non-virtual QWidget::setFont(), so a call through a QWidget pointer reaches the
    // base version and not this one.
    void setFont(QFont font);
    QFont panelFont() const { return m_font; }
    void setTimeStamp(const QString& key, const QDateTime& stamp);
    QDateTime timeStamp(const QString& key) const;
    QLabel* viewerLabel() const { return m_viewerLabel; }
    int cols() const;
    int rows() const;

    // Deferred application, in the order the script runner calls it.
    void assignChild(const QString& name, Zr::ZrNodeMatrixParameterCommInterface* control, int destination);
    void assignChildAction(const QString& identifier, Zr::ZrNodeMatrixNodeActionInterface* control, int destination);
    // Ranges come before presets so that a preset meets its final limits: 15000 applied to a
    // control still limited to 9999 could be cut down or refused.
    void execRanges();
    void execPresets();
    void execPositions();
    void execFileNameEditOptions();

    // Accessors.
    Zr::ZrNodeMatrixParameterCommInterface* childWidget(const QString& name) const;
    QList<Zr::ZrNodeMatrixParameterCommInterface*> childWidgets() const;
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> otherWidgets() const;
    QMap<QString, QString> assignedWidgets(int destination) const;
    QMap<QString, QString> assignedActions(int destination) const;
    virtual QMultiMap<QString, QString> descriptions() const;
    // Hands the recorded presets over: a second call returns an empty map.
    QMap<QString, QVariant> presets();
    QStringList portHidingRequests() const { return m_portHidingRequests; }
    QMap<QString, QVariant> stateSpace();
    // Takes a map of the same type that stateSpace() returns, so a saved snapshot can be handed
    // back.
    void setStateSpace(const QMap<QString, QVariant>& values);
    QVariant currentSetting(const QString& name) const;
    void enableChildWidgets(bool enable);
    void enableChildWidgets(const QList<QString>& names, bool enable);
    bool shallAutoSubscribeToNodeMessaging() const { return m_autoSubscribe; }

    // What the node tile reads to fill the extended window.
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> extendedWidgets() const { return m_controls[Extended]; }
    QMap<QString, Zr::GridPosition> extendedWidgetPositions() const { return m_widgetPositions[Extended]; }
    // The map is a copy, so adding or removing entries leaves the panel's own map alone, but the
    // pointers still refer to the panel's live labels.
    QMap<QString, QLabel*> extendedLabels() const { return m_labels[Extended]; }
    QMap<QString, Zr::GridPosition> extendedLabelPositions() const { return m_extendedLabelPositions; }
    QMap<QString, Zr::GridPosition> extendedActionPositions() const { return m_actionPositions[Extended]; }
    QMap<QString, Zr::ZrNodeMatrixNodeActionInterface*> actionControls(int destination) const;
    QMap<QString, QLabel*> labels(int destination) const;

    // State and processor switches.
    NodeState state() const { return m_state; }
    void setState(Zr::ZrNodeMatrixParameterWidget::NodeState state);
    Processor processor() const { return m_processor; }
    void selectProcessor(Zr::ZrNodeMatrixParameterWidget::Processor processor);
    void setAllowDisable(bool allow);
    bool disablingAllowed() const { return m_disablingAllowed; }
    Q_INVOKABLE void enableProcessorSwitch(bool yesno);
    Q_INVOKABLE void enableDisableSwitch(bool yesno);

    // Layout and handles.
    void pushIn(QWidget* widget);
    void pullOut(QWidget* widget);
    bool pushedIn(QWidget* widget) const;
    void showHandles(bool show);
    void displayNodeExportIndicator(bool display);
    QLabel* processorSwitch() const { return m_gpuHandle; }
    QLabel* disableSwitch() const { return m_disableHandle; }
    QLabel* resizeHandle() const { return m_resizeHandle; }
    QLabel* exportIndicator() const { return m_exportIndicator; }
    QRectF gpuHandleArea() const;
    QRectF disableHandleArea() const;
    QRectF resizeHandleArea() const;
    QRectF parameterHandleArea() const;
    QRectF titleArea() const;

    void setRenderedImageInfo(QString portName, int width, int height);
    void requestedForViewing();

    // This and the next three methods are virtual so that a derived panel can replace them. A call
    // made while the base constructor runs still reaches the version in this class.
    virtual void forceTabOrder();
    virtual void setImage(QImage image);
    virtual void setValue(QVariant value);
    virtual void setChildWidgetMessaging(Zr::ZrNodeMatrixParameterCommInterface* control,
                                         Zr::ZrNodeMatrixParameterWidget::Messaging mode);

public slots:
    // Hides the non-virtual QGroupBox::setTitle(), so the static type of the pointer decides which
    // version runs.
    Q_INVOKABLE void setTitle(const QString& title);
    void addDescription(const QString& name, const QString& text = QString());
    void slotNodeMessage(QString name, QVariant val, bool render);
    void slotNodeAction(QString identifier, QVariant val, bool render);
    void slotDispatchApplicationContext(QString contextId, QVariant value, bool render = true);
    void slotSwitchProcessor();
    void slotSwitchDisableNode();

signals:
    // The leading pair tells receivers which node is meant, since a parameter name alone does not
    // identify one.
    void nodeMessage(QPair<QString, QString> typeAndName, QString paramName, QVariant val, bool render);
    void nodeAction(QPair<QString, QString> typeAndName, QString paramName, QVariant val, bool render);
    void changeRenderMode(QString renderMode);
    void onRenderedImageSizeChanged(QString port, int width, int height);
    void requestViewing(bool bSelected);
    void raiseZOrder();
    void resetZOrder();
    // The event object lives only while it is being handled, so receivers must be connected
    // directly and must not keep the pointer.
    void requestToggleSelection(QMouseEvent* pEvent);
    void requestResize(QPointF pos, bool bIsResizing);
    void requestExtendedParameterDisplay();

protected:
    // Qt calls this for event types from QEvent::User upwards, in the panel's own thread. Events
    // posted from another thread can therefore update widgets here.
    void customEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Qt sends press, release, double click, release, so the second press arrives here and not in
    // mousePressEvent(). The gap to m_lastPressTime shows where the first one went: 300 ms fits a
    // double click on the panel, several seconds does not.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Shows a script rejection: a modal warning, and the script goes on.
    void reject(const QString& text) const;
    // Takes a global position because the panel's own coordinates move with it during a drag, so a
    // local position would shift at each step.
    QPointF scenePoint(const QPoint& globalPos) const;
    void moveNode(const QPointF& point, bool moving);
    void setHandleOpacity(double opacity);
    void updateSwitchVisibility();
    void showScaledImage();

    // Both references are bound in the constructor and cannot be changed afterwards, so the editor
    // and the node must outlive every use the panel makes of them.
    Zr::ZrNodeMatrixEditor& m_editor;
    Zr::ZrNode& m_node;
    QMap<QString, QDateTime> m_timeStamps;
    // Starts as null, like the other raw pointers with initialisers below, so code that can run
    // before it is filled has to test it first.
    QGridLayout* m_gridLayout = nullptr;
    QMap<QString, Zr::ParameterRange> m_ranges;
    QMap<QString, QVariant> m_presets;
    // A multimap, so one name can carry several descriptions.
    QMultiMap<QString, QString> m_descriptions;
    // Index with a Destination: [Node] is element 0 and [Extended] element 1. The other
    // two-element arrays below follow the same scheme.
    QMap<QString, QString> m_fileNameFilters[2];
    QMap<QString, Zr::ZrNodeMatrixNodeActionInterface*> m_actions[2];
    // The same name can appear under both destinations with a different control in each.
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> m_controls[2];
    QPair<QString, QString> m_tile;
    QMap<QString, QString> m_assignedActions[2];
    QMap<QString, Zr::GridPosition> m_actionPositions[2];
    QMap<QString, QString> m_assignedWidgets[2];
    QMap<QString, bool> m_pendingEditable[2];
    QStringList m_portHidingRequests;
    QMap<QString, QLabel*> m_labels[2];
    // Label positions are stored only for the extended window, whereas widget and action positions
    // are kept for both destinations.
    QMap<QString, Zr::GridPosition> m_extendedLabelPositions;
    QMap<QString, Zr::GridPosition> m_widgetPositions[2];
    QFont m_font;
    // Gives showScaledImage() a source to scale from, as scaling an already scaled picture again
    // would lose detail.
    QImage m_image;
    // Mouse handlers run as separate calls, so these flags carry a gesture from one event to the
    // next.
    bool m_moving = false;
    bool m_resizing = false;
    bool m_gpuPressed = false;
    bool m_disablePressed = false;
    // The time of the last press the panel itself took: a double click whose first press went
    // into a field is no double click on the panel.
    ulong m_lastPressTime = 0;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollAreaContent = nullptr;
    const double m_resizeHandleWidth = 20.0;
    const double m_resizeHandleHeight = 20.0;
    const double m_parameterHandleWidth = 20.0;
    const double m_parameterHandleHeight = 20.0;
    const double m_gpuHandleWidth = 20.0;
    const double m_gpuHandleHeight = 20.0;
    const double m_disableHandleWidth = 20.0;
    QLabel* m_parameterHandle = nullptr;
    QLabel* m_resizeHandle = nullptr;
    QLabel* m_gpuHandle = nullptr;
    QLabel* m_disableHandle = nullptr;
    QLabel* m_exportIndicator = nullptr;
    Processor m_processor = CPU;
    NodeState m_state = Enabled;
    QLabel* m_viewerLabel = nullptr;
    bool m_processorSwitchEnabled = true;
    bool m_disableSwitchEnabled = true;
    // Starts false while m_disableSwitchEnabled starts true. The two are separate flags, so a
    // change to one does not imply the other.
    bool m_disablingAllowed = false;
    Zr::ZrNodeMatrixDS* m_dataSource = nullptr;
    // Keyed by context id. A multimap lets one context reach several controls.
    QMultiMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> m_applicationContexts;
    // True from the start, so automatic subscription applies unless it is switched off.
    bool m_autoSubscribe = true;
};

} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXEDITOR_H
#define GUI_NODEMATRIX_ZRNODEMATRIXEDITOR_H

#include "ImagePump/GraphInfo.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gui/nodematrix/NodeCategory.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixNodeTypes.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QString>
#include <QSize>
#include <QPointF>
#include <QPoint>
#include <QPointer>
#include <QPolygonF>
#include <QVariant>
#include <QWidget>

#include <memory>

class KivoMainWindow;
class QTextBrowser;
class QToolBar;

namespace Zr
{
class ZrCredentials;
class ZrMetaDataDialog;
class ZrMetaDataExcerpt;
class ZrNode;
class ZrNodeMatrixDataSourceInterface;
class ZrNodeMatrixGraphicsScene;
class ZrNodeMatrixGraphicsView;
class ZrNodeMatrixImagePumpInterface;
class ZrNodeMatrixNodeExportInterface;
class ZrNodeMatrixParameterCommInterface;
class ZrNodeMatrixViewerInterface;
class ZrNodePort;
class ZrNodeWire;

// The node-matrix editor: owns the scene of tiles, nodes, ports and wires and the view on it, and
// reaches the engine and the viewer only through their interfaces, handed in after construction.
class ZrNodeMatrixEditor : public QWidget, public Zr::ZrNodeMatrixScripting
{
    Q_OBJECT

public:
    // The editor takes ownership of the data source.
    ZrNodeMatrixEditor(KivoMainWindow& mainWindow, Zr::ZrCredentials& credentials, const QString& name,
                       Zr::ZrNodeMatrixNodeExportInterface* nodeExport, QWidget* parent,
                       Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup lookup,
                       Zr::ZrNodeMatrixDataSourceInterface* dataSource);
    ~ZrNodeMatrixEditor() override;

    // --- Editor object: accessors, features, context, message box ---
    Zr::ZrNodeMatrixGraphicsScene* scene() const { return m_scene; }
    Zr::ZrNodeMatrixGraphicsView* view() const { return m_view; }
    Zr::ZrNodeMatrixImagePumpInterface* imagePump() const { return m_imagePump; }
    Zr::ZrNodeMatrixViewerInterface* viewer() const { return m_viewer; }
    Zr::ZrCredentials& credentials() const { return m_credentials; }
    KivoMainWindow& mainWindow() const { return m_mainWindow; }
    Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup lookup() const { return m_lookup; }
    Zr::ZrNodeMatrixDataSourceInterface* localDataSource() const { return m_dataSource; }
    bool hasPermanentViewerNode() const { return m_permanentViewerNode; }
    QString lastMetaData() const { return m_lastMetaData; }
    Zr::ZrMetaDataExcerpt* metaDataExcerpt() const { return m_metaDataExcerpt; }
    // The node-export interface as a widget; null when there is none or it is no widget.
    QWidget* secondaryView() const;
    Zr::ZrNodeMatrixNodeExportInterface* nodeExportInterface() const { return m_nodeExport; }
    QMap<QString, Zr::ZrNode*> exportedNodes() const { return m_exportedNodes; }
    // Settings keys: 0 "NodeSelectedForViewing", 1 "PortSelectedForViewing", 2 "VisibleScene".
    QString settingsKey(int index) const { return m_settingsKeys.value(index); }

    // While one lives, a node becoming ready for viewing is viewed but not kept in the settings:
    // only the user's own choice is remembered for the next start.
    class UnstoredViewing
    {
    public:
        explicit UnstoredViewing(ZrNodeMatrixEditor& editor) : m_editor(editor) { ++m_editor.m_unstoredViewing; }
        ~UnstoredViewing() { --m_editor.m_unstoredViewing; }
        UnstoredViewing(const UnstoredViewing&) = delete;
        UnstoredViewing& operator=(const UnstoredViewing&) = delete;

    private:
        ZrNodeMatrixEditor& m_editor;
    };

    void enableNodeDisablingFeature(bool enable) { m_nodeDisablingFeature = enable; }
    bool isNodeDisablingFeatureEnabled() const { return m_nodeDisablingFeature; }
    void enableNodeRenamingFeature(bool enable) { m_nodeRenamingFeature = enable; }
    bool isNodeRenamingFeatureEnabled() const { return m_nodeRenamingFeature; }
    void enableNodeExportFeature(bool enable) { m_nodeExportFeature = enable; }
    bool isNodeExportFeatureEnabled() const { return m_nodeExportFeature; }

    // Stores the value under the key and emits dispatchApplicationContext.
    void dispatchContext(const QString& key, const QVariant& value, bool render);
    // Every stored entry once, in key order; only the last asks for a render.
    void publishApplicationContext();
    QMap<QString, QVariant> applicationContext() const { return m_applicationContext; }

    // Full reset of the scene, then a repaint of the view.
    void reset();
    // Clears the permanent-viewer flag, selects the node (by name, or the first of the type) for
    // viewing, then sets the flag to the given value.
    void selectForViewingByName(const QString& nodeName, bool permanent);

    // --- Metadata inspection ---
    // The metadata dialog's text browser; clearMetaData empties it and keeps the last text.
    QTextBrowser* metaDataDisplay() const;
    void clearMetaData();
    Zr::ZrMetaDataDialog* metaDataDialog() const { return m_metaDataDialog; }
    void generateMetaData(const Zr::ZrNode* node, const QString& portName, const MetaDataMap& metaData);

    // One reusable box, shown without blocking; a later call updates it.
    void showMessage(KivoMessageBox::Icon icon, const QString& title, const QString& text, const QString& detail);
    KivoMessageBox* messageBox() const { return m_messageBox; }

    // --- Engine and viewer interfaces ---
    void setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump);
    // The engine interface's signals (normalised signatures) and the editor slots they drive, in
    // connection order; the engine's class is unknown here, so they are joined by signature.
    static const QList<QPair<QByteArray, QByteArray>>& imagePumpConnections();
    void setViewer(Zr::ZrNodeMatrixViewerInterface* viewer);
    ErrorValue ipGraphCreateNode(const QString& nodeType, const QString& nodeName) const;
    ErrorValue ipGraphDestroyNode(const QString& nodeType, const QString& nodeName) const;
    // Source = the output port the data comes from, destination = the input port it goes to.
    ErrorValue ipGraphConnectNodes(const Zr::ZrNodePort* sourcePort, const Zr::ZrNodePort* destinationPort,
                                   const QString& wireName) const;
    ErrorValue ipGraphDisconnectNodes(const Zr::ZrNodeWire* wire) const;
    // Engine errors by node name, several per node.
    QMultiMap<QString, QString> ipGraphErrors() const { return m_ipGraphErrors; }
    void clearIpGraphErrors() { m_ipGraphErrors.clear(); }

    // --- Node types from the engine ---
    ErrorValue ipGraphGetAvailableNodeTypes();
    void addPorts(Zr::ZrNode* node, const QString& nodeType) const;
    void addStandardSlavePort(Zr::ZrNode* node) const;
    QMap<QString, QList<Zr::ZrNodeMatrixNodeParam>> nodeParamMap() const { return m_nodeParams; }
    QMap<QString, Zr::ZrNodeMatrixPortList> portListMap() const { return m_portLists; }
    QMap<QString, Zr::ZrNodeMatrixNodeInfo> nodeInfoMap() const { return m_nodeInfos; }
    const NodeCategory& nodeCategories() const { return m_nodeCategories; }
    bool nodeTypesLoaded() const { return m_nodeTypesLoaded; }
    void setNodeTypesLoaded(bool loaded) { m_nodeTypesLoaded = loaded; }

    // --- The <ipgui> section ---
    void addExportInstructionToXml(const Zr::ZrNode* node, const QString& view);
    void removeExportInstructionFromXml(const Zr::ZrNode* node);
    void removeNodeFromXml(const Zr::ZrNode* node) const;
    // Moves the exported panels between their nodes and the secondary view.
    void swapExportedNodes() const;
    // Takes every exported panel back from the secondary view and forgets the exported nodes,
    // before the scene deletes nodes and panels; the <Export> instructions stay.
    void releaseExportedPanels();

    // --- Master controls ---
    // Registers the plug-ins of ZAV_MASTERCONTROL_PLUGINS (":"-separated), else of
    // <program folder>/mastercontrolplugins.
    void loadMasterControlPlugins();
    void createMasterControl(Zr::ZrNode* node, const QString& typeName) const;
    Zr::ZrNode* addMasterControlNode(const QPoint& index, const QString& typeName, const QString& nodeName);
    void execMasterControlContextMenue(Zr::ZrNode* node, const QPointF& position);
    void toggleMasterSlaveConnection(const Zr::ZrNode* node) const;
    void automatedMasterSlaveCompletion(const Zr::ZrNode* node);
    // Registered type names, ascending.
    QStringList getMasterControlSet() const;
    QToolBar* masterControlToolBar();
    // Ends the engine's slaving on every master-control wire, before the controls are deleted.
    void unslaveAllMasterControls();

    // --- The <ipmastercontrol> section ---
    void restoreMasterControlsFromXml();
    void addMasterControlConnectionToXml(const Zr::ZrNodePort* masterPort, const Zr::ZrNodePort* slavePort);
    void removeMasterControlConnectionFromXml(const Zr::ZrNodeWire* wire);
    void removeMasterControlFromXml(const Zr::ZrNode* node) const;

    // --- Building from a graph, parameter forwarding and range overrides ---
    void xmlHousekeeping() const;
    void refreshApplicationView();
    void applyOverrideSettings(const Zr::ZrNode* node);
    bool setNodeParameterOverrideRange(Zr::ZrNodeMatrixParameterCommInterface* control, const QVariant& min,
                                       const QVariant& max, const QVariant& step, const QVariant& decimals,
                                       const QVariant& expr);
    void setAllowEnableDisable(Zr::ZrNode* node) const;
    void selectDefaultProcessor(Zr::ZrNode* node) const;
    void reclaimParameterWidget(Zr::ZrNode* node);

    // --- Selection, adding, removing, copying, renaming and morphing nodes ---
    bool isUniqueTypeSelection() const;
    QStringList jointParameterSelection() const;
    void execNodeContextMenue(Zr::ZrNode* node, const QPointF& position);
    void execBaseTileContextMenue(const Zr::ZrNodeMatrixBaseTile* tile, const QPointF& position);
    // Takes the node out of the editor without destroying it in the engine; false when a wire stays.
    bool removeNodeFromEditor(Zr::ZrNode* node);
    QList<Zr::ZrNode*> stripNodeList(const QList<Zr::ZrNode*>& nodes, QMap<QString, QString>& stripped,
                                     Zr::NodeMode mode);
    const Zr::GraphCopyInformation& selectionStore() const { return m_selectionStore; }
    virtual QStringList computeMorphSet(const Zr::ZrNode* node) const;
    void morphNode(Zr::ZrNode* node, const QString& nodeType);

signals:
    void allowAddWire(bool allow);
    void allowRemoveWire(bool allow);
    void allowRemoveNode(bool allow);
    void allowRenameNode(bool allow);
    void allowSyncNode(bool allow);
    void allowCopyNode(bool allow);
    void allowCreateFromGraphInfo(bool allow);
    void updateIpGuiSection();
    void updateIpMasterControlSection();
    void nodeNamesAboutTobeModified();
    void nodeNamesModified();
    void nodeExportUpdate();
    void dispatchApplicationContext(QString key, QVariant value, bool render);

public slots:
    // --- Viewing, previews, render targets, metadata and the consistency check ---
    void slotManageSequenceBrowserDialog();
    void slotShowMetaData();
    void slotManageRenderPorts(ZrNode* node);
    void slotCheckDataConsistency();
    void slotViewerImageReady(QString nodeName, QString portName, QImage image);
    void slotViewerValueReady(QString nodeName, QString portName, QVariant value);
    void slotOutputImageReady(QString nodeName, QString portName, int width, int height);
    void slotMetaDataReady(QString nodeName, QString portName, MetaDataMap metaData);
    void slotNodeReadyForViewing(Zr::ZrNode* node);
    void slotShortCutSelection(bool select);
    void slotEnsureRenderNodeSelected();
    void slotDeselectFromViewing();
    // Node scripts call it through the editor object.
    void selectForViewing(const QString& nodeType, bool permanent);

    // --- The <ipgui> section ---
    void slotExportIndexUpdate(ZrNodeMatrixParameterWidget* panel, QPoint index);
    void slotSecondaryViewSaveState(QMap<QString, QString> state);
    void slotSecondaryViewSaveSpans(QList<Zr::SpansQuadrupel> spans);
    void slotNodeHasNewPosition(Zr::ZrNode* node);
    void slotNodeRequestingToSavePortIndexes(Zr::ZrNode* node, QMap<QString, unsigned int> indexes);
    void slotNodeRequestingToSaveSize(Zr::ZrNode* node, QSize size);

    // --- Wiring ---
    void slotExecuteAddWire();
    void slotExecuteRemoveWire();
    void slotWireRequestingPortChange(Zr::ZrNodeWire* wire, QPointF scenePos);
    void slotWireRequestingPortChange(Zr::ZrNodeWire* wire, Zr::ZrNodePort* port);
    void slotPortRequestingConnection(Zr::ZrNodePort* port, QPointF scenePos);

    // --- Engine and viewer interfaces ---
    void slotIpGraphError(QString nodeName, QString error);
    void slotRenderCurrentImage();

    // --- Master controls ---
    void slotRaiseMasterControlSelection(QPoint index, QStringList types);
    void slotNodeRequestingMasterControlSettingsUpdate(const Zr::ZrNode* node, QMap<QString, QVariant> settings);

    // --- Building from a graph, node scripts, parameter forwarding ---
    void slotGraphCreated(GraphInfo info);
    void slotForwardNodeMessage(QPair<QString, QString> typeAndName, QString name, QVariant val, bool render);
    void slotForwardNodeAction(QPair<QString, QString> typeAndName, QString name, QVariant val, bool render);
    void slotRefreshScripts();
    void slotSetScriptingContext(const QList<QPair<QString, QVariant>>& context);

    // --- Selection, adding, removing, copying, renaming and morphing nodes ---
    void slotRaiseNodeSelection(QPoint index);
    void slotIndexSelected(QPoint index);
    void slotRubberBandSelection(QPolygonF area);
    void slotItemSelectionChanged();
    void slotGeneralContextMenuRequest(QPointF position);
    void slotExecuteRemoveNode(bool adjust = true);
    void slotExecuteCopyNode();
    void slotExecuteSelectionToGraphInfo();
    void slotExecuteCreateFromGraphInfo();
    void slotExecuteRenameNode();
    void slotNodeRequestingMorph(Zr::ZrNode* node, const QStringList& types);
    void slotExecuteSyncNode();
    void slotTransferNode(Zr::ZrNode* node, const QString& view = QStringLiteral("default"));

    // --- Editing lock ---
    void slotToggleEditing();
    void setEditingAllowed(bool allowed);
    bool editingAllowed() const { return m_editingAllowed; }

private:
    // Deletes the plug-ins' root objects that no other editor holds any more.
    void releaseMasterControlPlugins();
    // The view and its connections, made right after the scene.
    void createView();
    // The metadata dialog and excerpt, made before the scene.
    void createMetaDataWidgets();

    // --- Editing lock ---
    void lockSlavedParameters(Zr::ZrNode* node);

    // --- The keyboard across a rebuild ---
    // Remembers the panel field that has the keyboard before a rebuild deletes the panels; false
    // when no field of a panel has it.
    bool keepKeyboardPlace();
    // Gives the keyboard to a place where typed keys do nothing: not to a widget whose shortcut
    // keys would act on the viewer or the window.
    void parkKeyboard();
    // After a rebuild the keyboard goes back to the field of the same node and parameter, unless
    // the colourist has put it elsewhere meanwhile or the graph has no such field.
    void returnKeyboard();

    struct KeyboardPlace
    {
        QString node;
        QString parameter;
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    std::unique_ptr<KeyboardPlace> m_keyboardPlace;
    QPointer<QWidget> m_keyboardParking;

    QMap<int, QString> m_settingsKeys;
    int m_unstoredViewing = 0;
    KivoMainWindow& m_mainWindow;
    Zr::ZrCredentials& m_credentials;
    Zr::ZrNodeMatrixGraphicsScene* m_scene = nullptr;
    Zr::ZrNodeMatrixGraphicsView* m_view = nullptr;
    Zr::ZrNodeMatrixImagePumpInterface* m_imagePump = nullptr;
    Zr::ZrNodeMatrixViewerInterface* m_viewer = nullptr;
    QMap<QString, Zr::ZrNodeMatrixPortList> m_portLists;
    QMap<QString, QList<Zr::ZrNodeMatrixNodeParam>> m_nodeParams;
    NodeCategory m_nodeCategories;
    QMap<QString, Zr::ZrNodeMatrixNodeInfo> m_nodeInfos;
    bool m_nodeTypesLoaded = false;
    bool m_editingAllowed = true;
    Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup m_lookup;
    Zr::ZrNodeMatrixDataSourceInterface* m_dataSource;
    bool m_nodeDisablingFeature = true;
    bool m_nodeRenamingFeature = true;
    bool m_nodeExportFeature = true;
    QToolBar* m_masterControlToolBar = nullptr;
    QMap<QString, Zr::ZrNodeMatrixMasterControlInterface*> m_masterControlPlugins;
    QDir m_masterControlPluginDir;
    QMultiMap<QString, QString> m_ipGraphErrors;
    Zr::ZrNodeMatrixNodeExportInterface* m_nodeExport;
    QMap<QString, Zr::ZrNode*> m_exportedNodes;
    Zr::ZrNodeMatrixQtMetaTypes m_metaTypes;
    QMap<QString, QVariant> m_applicationContext;
    QString m_lastMetaData;
    bool m_permanentViewerNode = false;
    Zr::ZrMetaDataDialog* m_metaDataDialog = nullptr;
    Zr::ZrMetaDataExcerpt* m_metaDataExcerpt = nullptr;
    KivoMessageBox* m_messageBox = nullptr;
    Zr::GraphCopyInformation m_selectionStore;
};
} // namespace Zr

#endif

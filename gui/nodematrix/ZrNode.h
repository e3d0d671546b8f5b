/*
 * Declares the scene item that stands for one node or master-control instance in the matrix. Ports
 * are kept in one map per direction, while a further map from port name to site number decides
 * where a port sits. Requests from ports and from the embedded panel arrive in the slots; the node
 * updates its own state and passes on through signals what the rest of the editor has to store or
 * show. The panel, display area and extended widget are guarded pointers that can become null at
 * any time. The proxy, both labels and the viewer highlight are used without a null check, so they
 * must exist before a panel is set or viewing changes.
 */
#ifndef GUI_NODEMATRIX_ZRNODE_H
#define GUI_NODEMATRIX_ZRNODE_H

#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QGraphicsPathItem;
class QGraphicsProxyWidget;
class QGraphicsSceneMouseEvent;
class QMouseEvent;

namespace Zr
{
class ZrNodeMatrixExtendedParameterWidget;
class ZrNodeMatrixMasterControlInterface;
class ZrNodeMatrixParameterDisplayArea;
class ZrNodeMatrixParameterWidget;

// The mode decides whether a tile can be viewed: selectForViewing() returns at once for a
// MasterControlNode.
enum NodeMode
{
    ProcessingNode = 0,   // a node of the engine's graph, a "Node" element of <ipgui>
    MasterControlNode = 1 // a master-control instance, a "MasterControl" element of <ipmastercontrol>
};

// The tile of one node (or master-control instance) in the node matrix: its ports on three sides,
// its embedded parameter panel, its outlines and its moves across the grid.
class ZrNode : public ZrNodeMatrixBaseTile
{
    Q_OBJECT

public:
    // The editor is kept as a reference, so it must outlive the tile.
    ZrNode(ZrNodeMatrixEditor& editor, const QString& name, const QString& type, double extent, double radius,
           QColor color, NodeMode mode, QGraphicsItem* parent = nullptr);
    ~ZrNode() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    void setRowSpan(int span) override;
    void setColSpan(int span) override;

    // Relocation calls this after it has changed m_portIndexes and before it asks for the indexes
    // to be saved.
    virtual void adjustPorts();
    // A factor, not a distance: the site layout multiplies it by the port's width. With 1.5 and a
    // port 20 wide, neighbouring sites along the bottom lie 30 apart.
    virtual double portHSpacing(const ZrNodePort* port) const;
    // The same kind of factor for the left and right sides, multiplied by the port's height.
    virtual double portVSpacing(const ZrNodePort* port) const;
    virtual void setPortPosition(ZrNodePort* port, unsigned int index);
    virtual void connectPort(ZrNodePort* port);

    ZrNodeMatrixEditor& editor() const { return m_editor; }
    const QString& nodeName() const { return m_name; }
    const QString& nodeType() const { return m_type; }
    NodeMode mode() const { return m_mode; }
    // Can be null, either because no panel was set or because the panel was deleted elsewhere, so
    // test the result before use.
    ZrNodeMatrixParameterWidget* parameterWidget() const;
    ZrNodeMatrixMasterControlInterface* masterControl() const { return m_masterControl; }
    bool isProcessingRenderTarget() const { return m_processingRenderTarget; }
    bool canMove() const { return m_canMove != 0; }
    void setNodeName(const QString& name);
    void setMasterControl(ZrNodeMatrixMasterControlInterface* control);
    void setProcessingRenderTarget(bool on);
    // Names a NormalPort that selectForViewing() looks up among the outputs first and then among
    // the inputs. While it is empty, the first output is viewed, or the first input if there is no
    // output. The types "Crop" and "LaserRender" are handled before it is consulted.
    void setDefaultViewerPort(const QString& port);
    QString defaultViewerPort() const { return m_defaultViewerPort; }

    // The node's cell in the node-export table (x row / page, y column / position).
    QPoint exportIndex;

    void addInputPort(const QString& name, PortMode mode);
    void addOutputPort(const QString& name, PortMode mode);
    QList<ZrNodePort*> ports() const;
    QList<ZrNodePort*> inputPorts(PortMode mode) const;
    QList<ZrNodePort*> outputPorts(PortMode mode) const;
    // Callers rely on null for a name that has no port in this mode, as the fallback from output
    // to input in selectForViewing() does.
    ZrNodePort* inputPort(const QString& name, PortMode mode) const;
    ZrNodePort* outputPort(const QString& name, PortMode mode) const;
    unsigned int portIndex(const QString& name) const;
    // Returned by value, so a change to the result leaves the node's own map alone.
    QMap<QString, unsigned int> currentPortIndexes() const { return m_portIndexes; }
    void updatePortIndexes(QMap<QString, unsigned int> indexes);
    // Seven sites on three sides make the 21 numbered sites: 0 to 6 on the left, 7 to 13 along the
    // bottom, 14 to 20 on the right.
    int portsPerSide() const { return 7; }
    bool isSlaveNode() const;
    double portAreaTop() const { return m_portAreaTop; }

    void setSize(const QSize& size);
    void moveToIndex(const QPoint& index);
    void requestMove(QPointF pos, bool moving);
    void checkMove();
    bool isMoving() const { return m_moving; }

    void adjustHighlightingLayout();
    void adjustHighlighting();
    QGraphicsPathItem* editHighlight() const { return m_editHighlight; }
    QGraphicsPathItem* viewerHighlight() const { return m_viewerHighlight; }
    QGraphicsTextItem* typeLabel() const { return m_typeLabel; }
    QGraphicsTextItem* nameLabel() const { return m_nameLabel; }
    QGraphicsProxyWidget* proxy() const { return m_proxy; }
    ZrNodeMatrixParameterDisplayArea* displayArea() const;
    ZrNodeMatrixExtendedParameterWidget* extendedWidget() const;
    // The map is a copy, but the items in it belong to the node and are deleted when the sites are
    // rebuilt or switched off, so do not keep these pointers.
    QMap<unsigned int, QGraphicsItem*> portSites() const { return m_portSites; }

    // Viewing, panel and port behaviour.
    QList<ZrNodePort*> selectedViewerPorts() const;
    // The first previewing port in the order of ports(), or null if none previews.
    ZrNodePort* selectedViewerPort() const;
    bool selectedForViewing() const { return selectedViewerPort() != nullptr; }
    // The input last reported to slotPortSelectionUpdate(), or the first input, remembered by
    // selectForViewing() as the counterpart of an output it puts in view.
    ZrNodePort* toggleInputPort() const { return m_toggleInputPort; }
    ZrNodePort* toggleOutputPort() const { return m_toggleOutputPort; }
    void setParameterWidget(ZrNodeMatrixParameterWidget* widget);
    void loadProxy(QWidget* widget);
    void unloadProxy();
    bool hasProxyContent(QWidget* widget) const;
    void animatedDisplay(ZrNodeMatrixParameterDisplayArea* area) const;
    // True when the name parses as a UUID; such nodes show their type instead.
    static bool isGeneratedName(const QString& name);

public slots:
    void allowExport(bool allow) { m_exportAllowed = allow; }
    bool exportAllowed() const { return m_exportAllowed; }
    void slotRaiseZOrder();
    void slotResetZOrder();
    void selectForViewing(bool select);
    void slotPortRequestingConnection(Zr::ZrNodePort* port, QPointF scenePos);
    void slotPortRequestingRelocation(Zr::ZrNodePort* port, QPointF scenePos);
    void slotRequestToggleSelection(QMouseEvent* event);
    void slotRequestResize(QPointF pos, bool resizing);
    void slotPortRequestingDisplayOfPortSites(Zr::ZrNodePort* port, bool on);
    void slotRequestExtendedParameterDisplay();
    void slotRequestResetSelection();
    void slotPortSelectionUpdate(Zr::ZrNodePort* port);
    void slotMasterControlSettingSlave(const QString& masterControlPort, const QString& nodeParameter,
                                       const QVariant& value);
    void slotMasterControlSettingsUpdate(const QMap<QString, QVariant>& settings);

signals:
    void portRequestingConnection(Zr::ZrNodePort* port, QPointF scenePos);
    // Carries the whole map, not just the entry of the port that moved.
    void nodeRequestingToSavePortIndexes(Zr::ZrNode* node, QMap<QString, unsigned int> indexes);
    void nodeRequestingToSaveSize(Zr::ZrNode* node, QSize size);
    // slotPortSelectionUpdate() emits this last, when the other ports have been told to stop
    // previewing and the tile is selected for viewing.
    void readyForViewing(Zr::ZrNode* node);
    void nodeRequestingMasterControlSettingsUpdate(const Zr::ZrNode* node, QMap<QString, QVariant> settings);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void addPort(const QString& name, PortMode mode, ZrNodePort::Role role);
    // Grid tiles under the square of side 2 * spacing at the tile's position, topmost first.
    QList<ZrNodeMatrixBaseTile*> gridTilesUnderDropSquare() const;

    bool m_moving = false;
    bool m_resizing = false;
    QPointF m_dragStart;
    QPointF m_moveStartPos;
    // Starts as a size that Qt treats as invalid, so it cannot be mistaken for a measured one.
    QSizeF m_resizeStartSize{-1, -1};
    ZrNodeMatrixEditor& m_editor;
    QString m_name;
    QString m_type;
    QGraphicsTextItem* m_typeLabel = nullptr;
    QGraphicsTextItem* m_nameLabel = nullptr;
    // Guarded: a panel deleted elsewhere (script refresh) must not stay attached.
    QPointer<ZrNodeMatrixParameterWidget> m_parameterWidget;
    QGraphicsProxyWidget* m_proxy = nullptr;
    QMap<QString, ZrNodePort*> m_inputPorts;
    QMap<QString, ZrNodePort*> m_outputPorts;
    // Keyed by name without the direction, so a name must be unique across inputs and outputs for
    // both ports to have their own site.
    QMap<QString, unsigned int> m_portIndexes;
    // Distance from the top of the tile to the first site on the left and right. With a step of 20
    // the sites there start at 35, 55, 75 and so on.
    double m_portAreaTop = 35.0;
    // Keys run from 0 to 20 while the sites exist; the map is empty otherwise. The items are also
    // children of this tile, so they go with it.
    QMap<unsigned int, QGraphicsItem*> m_portSites;
    // Guarded: the scene may delete an area it holds before the node.
    QPointer<ZrNodeMatrixParameterDisplayArea> m_displayArea;
    QGraphicsProxyWidget* m_extendedProxy = nullptr;
    QPointer<ZrNodeMatrixExtendedParameterWidget> m_extendedWidget;
    QGraphicsPathItem* m_editHighlight = nullptr;
    QGraphicsPathItem* m_viewerHighlight = nullptr;
    int m_nextInputIndex = 0;
    int m_nextOutputIndex = 0;
    ZrNodePort* m_toggleInputPort = nullptr;
    ZrNodePort* m_toggleOutputPort = nullptr;
    int m_canMove = 0;
    NodeMode m_mode;
    ZrNodeMatrixMasterControlInterface* m_masterControl = nullptr;
    bool m_exportAllowed = false;
    // Set while the selected port is viewed again, which reports back to this node.
    bool m_viewingAgain = false;
    QString m_defaultViewerPort;
    bool m_processingRenderTarget = false;
    QFont m_font;
};
} // namespace Zr

#endif

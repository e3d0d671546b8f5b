/*
 * Declares the graphics item for one connection point on a node tile, and the modes that tell such
 * ports apart. A port reports gestures through signals that carry the port and a position or
 * switch, and leaves the receiver to act on them. A ZrNodeWire adds itself with addWire() when it
 * is built, then reads the port's position, bounding rect and colour to place and paint its end.
 * The wiring limit, the constraints and the processing render target flag are plain state with
 * simple setters.
 */
#ifndef GUI_NODEMATRIX_ZRNODEPORT_H
#define GUI_NODEMATRIX_ZRNODEPORT_H

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QSet>
#include <QString>

class QGraphicsLineItem;
class QGraphicsTextItem;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;
class ZrNodeMatrixGraphicsScene;
class ZrNodeWire;

// ZrPortSelectionDialog asks a node for its ports with PortMode(0), so the value 0 has to stay
// with the ports that can be offered as render targets.
enum PortMode
{
    NormalPort = 0, // a processing port
    MasterPort = 1, // a port of a master-control node
    SlavePort = 2   // "slaveport", through which a master control drives a node
};

// One port of a node tile: a disc on the tile's edge that turns mouse gestures into wiring,
// relocation and preview requests, and keeps the wires attached to it.
class ZrNodePort : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum Role
    {
        Input = 0,
        Output = 1
    };

    ZrNodePort(ZrNodeMatrixEditor& editor, ZrNode& node, QColor innerColor, QColor outerColor, Role role,
               const QString& name, PortMode mode, QGraphicsItem* parent);
    ~ZrNodePort() override;

    QPainterPath shape() const override;
    // ZrNodeWire::adjust() adds half of this width and height to the port's origin. The wire end
    // therefore meets the middle of the port only if the rect's top left corner is (0, 0).
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    ZrNode* node() const { return &m_node; }
    ZrNodeMatrixEditor& editor() const { return m_editor; }
    const QString& portName() const { return m_name; }
    Role role() const { return m_role; }
    PortMode mode() const { return m_mode; }
    // Also the gradient colour of an attached wire at this port's end.
    QColor color() const { return m_innerColor; }
    QColor outerColor() const { return m_outerColor; }

    // Returns a copy of the list, so a caller can loop over it while wires are added or removed.
    // The wires themselves are not copied.
    QList<ZrNodeWire*> wire() const { return m_wires; }
    void addWire(ZrNodeWire* wire);
    // The destructor of ZrNodeWire does not call this, so the code that deletes a wire has to see
    // to the removal.
    void removeWire(ZrNodeWire* wire);

    unsigned int wiringLimit() const { return m_wiringLimit; }
    // Stores the number only; wires already attached stay, even if there are more of them than the
    // new limit.
    void setWiringLimit(unsigned int limit) { m_wiringLimit = limit; }
    QSet<QString> wiringConstraints() const { return m_wiringConstraints; }
    void setWiringConstraints(const QSet<QString>& constraints) { m_wiringConstraints = constraints; }

    bool previewing() const { return m_previewing; }
    bool renderTarget() const { return m_renderTarget; }
    void enablePreview(bool on);
    void enableRenderTarget(bool on);
    // Kept apart from renderTarget(). ZrPortSelectionDialog reads this one to preset its check
    // boxes.
    bool isProcessingRenderTarget() const { return m_processingRenderTarget; }
    void setProcessingRenderTarget(bool on) { m_processingRenderTarget = on; }

    ZrNodeMatrixGraphicsScene* myScene() const;
    // Dotted line from the port's centre to a point, both in port coordinates.
    void drawWiringIndicator(const QPointF& from, const QPointF& to) const;

    QGraphicsTextItem* nameLabel() const { return m_label; }
    QGraphicsLineItem* wiringIndicator() const { return m_indicator; }
    // Places the hover label beside the port (left for ports far down the right side).
    void placeLabel();

signals:
    // The argument types are written with their namespace because string-based Qt connections
    // compare signatures as text.
    void portRequestingConnection(Zr::ZrNodePort* port, QPointF scenePos);
    void portRequestingRelocation(Zr::ZrNodePort* port, QPointF scenePos);
    void portRequestingDisplayOfPortSites(Zr::ZrNodePort* port, bool on);
    void portSelectionUpdate(Zr::ZrNodePort* port);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    virtual void createShape();

private:
    bool isViewerNodeOutput() const;

    // References cannot be reseated, so a port belongs to one editor and one node for its whole
    // life, and both must exist as long as it uses them.
    ZrNodeMatrixEditor& m_editor;
    ZrNode& m_node;
    Role m_role;
    PortMode m_mode;
    QColor m_innerColor;
    QColor m_outerColor;
    QString m_name;
    QPainterPath m_outerPath;
    QPainterPath m_innerPath;
    QGraphicsTextItem* m_label = nullptr;
    QList<ZrNodeWire*> m_wires;
    bool m_previewing = false;
    bool m_renderTarget = false;
    bool m_moved = false;
    bool m_wiring = false;
    QGraphicsLineItem* m_indicator = nullptr;
    QSet<QString> m_wiringConstraints;
    unsigned int m_wiringLimit = 999;
    bool m_processingRenderTarget = false;
    bool m_hovered = false;
};
} // namespace Zr

#endif

#ifndef GUI_NODEMATRIX_ZRNODEMATRIXGRAPHICSSCENE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXGRAPHICSSCENE_H

#include "gui/nodematrix/ZrNode.h"

#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QString>

namespace Zr
{
class ZrNodeMatrixBaseTile;
class ZrNodeMatrixEditor;
class ZrNodePort;
class ZrNodeWire;

// A connection as the cycle test takes it: (input port, output port).
using ZrPortPair = QPair<ZrNodePort*, ZrNodePort*>;

// The scene of the node matrix: a fixed grid of base tiles, the node tiles on it and the wires
// between their ports, with the occupancy of every cell and the editor's selection lists.
class ZrNodeMatrixGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum MatrixLayout
    {
        StandardLayout = 0, // the editor's layout
        SnappedLayout = 1   // ports and nodes snapped to a 25-unit raster
    };

    ZrNodeMatrixGraphicsScene(ZrNodeMatrixEditor& editor, const QString& name, int rows, int columns, double tileSize,
                              double tileMargin, double tileSpacing, MatrixLayout layout, QObject* parent = nullptr);
    ~ZrNodeMatrixGraphicsScene() override;

    // "%1_%2", column first.
    virtual QString indexToKey(const QPoint& index) const;
    // Selection rules for wiring; may refuse with a warning box.
    virtual void requestSelection(ZrNodePort* port, bool select);
    virtual void requestSelection(ZrNodeWire* wire, bool select);
    virtual void requestSelection(ZrNode* node, bool select);
    virtual void requestSelection(const QPolygonF& area);
    // True when the scene's processing wires plus the added and minus the removed pairs
    // (input port, output port) form no cycle.
    virtual bool isGraphValid(const QList<ZrPortPair>& added, const QList<ZrPortPair>& removed) const;

    ZrNodeMatrixEditor& editor() const { return m_editor; }
    const double& getTileSpacing() const { return m_tileSpacing; }
    double tileSize() const { return m_tileSize; }
    double tileMargin() const { return m_tileMargin; }
    double innerTileSize() const { return m_innerTileSize; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int visibleRows() const { return m_visibleRows; }
    int visibleColumns() const { return m_visibleColumns; }
    MatrixLayout matrixLayout() const { return m_matrixLayout; }
    bool isClipping() const { return m_clipping; }

    ZrNodeMatrixBaseTile* baseTile(const QPoint& index) const;
    QPointF indexPosition(const QPoint& index) const;
    QPointF outmostVisibleItemPosition() const;
    ZrNode* node(const QString& name) const;
    QList<ZrNode*> nodes() const;
    QList<ZrNode*> nodes(const QString& type) const;
    QList<ZrNodeWire*> wirings() const;
    ZrNodeWire* wiring(const QString& name) const;
    ZrNode* selectedNodeForViewing() const;
    ZrNode* centerNode() const;
    QList<ZrNode*> currentNodeSelection() const { return m_nodeSelection; }
    QList<ZrNodeWire*> currentWireSelection() const { return m_wireSelection; }
    QList<ZrNodePort*> currentInputPortSelection() const { return m_inputSelection; }
    QList<ZrNodePort*> currentOutputPortSelection() const { return m_outputSelection; }

    bool matrixEmpty(const QPoint& index, const QSize& size, const ZrNodeMatrixBaseTile* ignored) const;
    void setMatrixEmpty(bool empty, const QPoint& index, const QSize& size);
    void setMatrixEmpty(bool empty, const ZrNodeMatrixBaseTile* tile);
    ZrNodeMatrixBaseTile* selectEmptyTile() const;
    ZrNodeMatrixBaseTile* selectEmptyTile(const QPoint& start) const;
    bool requestResize(ZrNode* node, const QSize& size);
    bool requestMoveToIndex(ZrNode* node, const QPoint& index);
    void moveNodeGroup(QPointF point, bool moving);
    void adjustMatrix();
    void toggleMatrixClipping(bool clip);
    // The visible grid tiles whose shape meets the scene rectangle, topmost first: what items()
    // would list of them, found from the grid's arithmetic instead of a walk over every item.
    QList<ZrNodeMatrixBaseTile*> gridTilesUnder(const QRectF& rect) const;
    // A right click on a cell asks for a new node there.
    void requestNewNode(const QPoint& index);

    ZrNode* addNode(const QString& name, const QString& type, NodeMode mode);
    void removeNode(ZrNode* node);
    ZrNodeWire* addWire(ZrNodePort* outputPort, ZrNodePort* inputPort, bool visible, const QString& name);
    void removeWire(ZrNodeWire* wire);
    void fullReset();
    void resetSelection();

    static bool manhattanLengthAscending(const QPoint& a, const QPoint& b);
    static bool nodeCanMoveDescending(const ZrNode* a, const ZrNode* b);

public slots:
    void slotIndexSelected(QPoint index);

signals:
    void tileHasNewPosition(Zr::ZrNode* node);
    void indexSelected(QPoint index);
    void raiseNodeSelection(QPoint index);

private:
    void createMatrix();
    void showSceneWarning(const QString& text) const;

    ZrNodeMatrixEditor& m_editor;
    int m_rows;
    int m_columns;
    int m_visibleRows;
    int m_visibleColumns;
    double m_tileSize;
    double m_tileMargin;
    double m_tileSpacing;
    double m_innerTileSize = 0.0;
    QMap<QString, ZrNodeMatrixBaseTile*> m_baseTiles;
    QMap<QString, ZrNode*> m_nodes;
    QMap<QString, ZrNodeWire*> m_wires;
    QList<ZrNodePort*> m_inputSelection;
    QList<ZrNodePort*> m_outputSelection;
    QList<ZrNodeWire*> m_wireSelection;
    QList<ZrNode*> m_nodeSelection;
    MatrixLayout m_matrixLayout;
    bool m_clipping = false;
};
} // namespace Zr

#endif

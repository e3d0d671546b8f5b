#ifndef GUI_NODEMATRIX_ZRNODEMATRIXGRAPHICSVIEW_H
#define GUI_NODEMATRIX_ZRNODEMATRIXGRAPHICSVIEW_H

#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QString>

class KivoMainWindow;
class QAction;
class QPushButton;
class QRubberBand;

namespace Zr
{
class ZrNodeMatrixGraphicsScene;
class ZrNodeMatrixNavLabel;

// The view on the node matrix: the editor's shortcuts, rubber-band selection, panning with Alt,
// scrolling at the border during drags, zooming within fixed limits, navigation labels and tool
// buttons. It turns gestures into signals; the editor decides what they do.
class ZrNodeMatrixGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    ZrNodeMatrixGraphicsView(KivoMainWindow& mainWindow, ZrNodeMatrixGraphicsScene* scene, const QString& name,
                             QWidget* parent = nullptr);
    ~ZrNodeMatrixGraphicsView() override;

    ZrNodeMatrixGraphicsScene* myScene() const { return m_scene; }
    // (horizontal scroll-bar value, vertical scroll-bar value).
    virtual QPointF visiblePart();
    virtual void installViewportNavigation();
    virtual void installWiringTools();

    // Centres on the scene's centre node, or on the origin when there is none.
    void centerView();
    // Connects (true) or disconnects (false) the quick-save action from its slot.
    void enableQuickSave(bool enable);

    // One zoom step in: false (and nothing done) when a factor is already 1 or more.
    bool zoomIn();
    // One zoom step out while both factors exceed the limit; centres in every case.
    void zoomOut();
    // Reset, then scale both axes by the factor, then centre.
    void zoomTo(double factor);
    // Fit the used matrix into the widget, axes independently, centred on the origin.
    void zoomOverview();

    QList<ZrNodeMatrixNavLabel*> navigationLabels() const { return m_navLabels; }
    QList<QPushButton*> toolButtons() const { return m_toolButtons; }
    QPushButton* addWireButton() const { return m_addWireButton; }
    QPushButton* removeWireButton() const { return m_removeWireButton; }
    QPushButton* removeNodeButton() const { return m_removeNodeButton; }
    QPushButton* copyNodeButton() const { return m_copyNodeButton; }
    QRubberBand* rubberBand() const { return m_rubberBand; }
    bool navigationShown() const { return m_navigationShown; }
    QAction* quickSaveAction() const { return m_quickSaveAction; }

signals:
    void executeAddWire();
    void executeRemoveWire();
    void executeRemoveNode();
    void executeCopyNode();
    void rubberBandSelection(QPolygonF area);
    void shortCutSelection(bool select);
    void shortCutSaveProcessing();
    void shortCutCopyNode();
    void checkDataConsistency();
    void generalContextMenuRequest(QPointF scenePos);

public slots:
    void allowAddWire(bool allow = true);
    void allowRemoveWire(bool allow = true);
    void allowRemoveNode(bool allow = true);
    void allowCopyNode(bool allow = true);
    void slot_Ctrl_A();
    void slot_Ctrl_S();
    void slot_Ctrl_V();
    void slot_Ctrl_Plus();
    void slot_Ctrl_Minus();
    void slot_AltGr();
    void slot_Ctrl_Q();
    void slot_Ctrl_W();
    void slotExecuteAddWire();
    void slotExecuteRemoveWire();
    void slotExecuteRemoveNode();
    void slotDisplayNavLabels();
    void slotExecuteCopyNode();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // X11 never fires a shortcut made of a modifier alone: a bare AltGr press toggles here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* addShortcutAction(const QString& text, const QKeySequence& key, const char* slot);
    QPushButton* addToolButton(const QString& pixmap, const QString& name, int row, int offset, const QString& tip,
                               const char* slot);

    ZrNodeMatrixGraphicsScene* m_scene;
    QPushButton* m_addWireButton = nullptr;
    QPushButton* m_removeWireButton = nullptr;
    QPushButton* m_removeNodeButton = nullptr;
    QPushButton* m_copyNodeButton = nullptr;
    QList<ZrNodeMatrixNavLabel*> m_navLabels;
    bool m_navigationShown = true;
    QList<QPushButton*> m_toolButtons;
    QRubberBand* m_rubberBand = nullptr;
    QPoint m_rubberBandOrigin{0, 0};
    bool m_selectAll = false;
    QPoint m_lastMousePos{0, 0};
    QAction* m_quickSaveAction = nullptr;
    // The registry outlives the view: the action leaves it with the view.
    QPointer<KivoMainWindow> m_mainWindow;
};
} // namespace Zr

#endif

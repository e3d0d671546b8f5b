#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGET_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERWIDGET_H

#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QGridLayout;
class QLabel;
class QMouseEvent;
class QScrollArea;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixDS;
class ZrNodeMatrixEditor;
class ZrNodeMatrixNodeActionInterface;
class ZrNodeMatrixParameterCommInterface;

// Grid-layout placement of one widget: the arguments of QGridLayout::addWidget.
struct GridPosition
{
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

// The parameter panel of a node, described by the node's script.
class ZrNodeMatrixParameterWidget : public QGroupBox
{
    Q_OBJECT

public:
    enum Destination
    {
        Node = 0,
        Extended = 1
    };
    Q_ENUM(Destination)
    enum Processor
    {
        CPU = 0,
        GPU = 1
    };
    enum NodeState
    {
        Enabled = 0,
        Disabled = 1
    };
    enum Messaging
    {
        Connect = 0,
        Disconnect = 1
    };

    ZrNodeMatrixParameterWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                                const QString& objectName, QWidget* parent = nullptr);
    ~ZrNodeMatrixParameterWidget() override;

    Zr::ZrNode& node() const;
    void setTile(QPair<QString, QString> tile);
    QPair<QString, QString> tile() const;
    void setTitle(const QString& title);
    void setFont(QFont font);
    void setTimeStamp(const QString& key, const QDateTime& stamp);
    QDateTime timeStamp(const QString& key) const;

    Zr::ZrNodeMatrixParameterCommInterface* childWidget(const QString& name) const;
    QList<Zr::ZrNodeMatrixParameterCommInterface*> childWidgets() const;
    void enableChildWidgets(bool enable);
    void enableChildWidgets(const QList<QString>& names, bool enable);
    QMap<QString, QVariant> stateSpace();
    void setStateSpace(const QMap<QString, QVariant>& values);

    NodeState state() const;
    void setState(Zr::ZrNodeMatrixParameterWidget::NodeState state);
    Processor processor() const;
    void selectProcessor(Zr::ZrNodeMatrixParameterWidget::Processor processor);
    void setAllowDisable(bool allow);
    void enableProcessorSwitch(bool enable);
    void displayNodeExportIndicator(bool display);

    void pushIn(QWidget* widget);
    bool pushedIn(QWidget* widget) const;

    QStringList portHidingRequests() const;
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> extendedWidgets() const;
    QMap<QString, Zr::GridPosition> extendedWidgetPositions() const;
    QMap<QString, QLabel*> extendedLabels() const;
    QMap<QString, Zr::GridPosition> extendedLabelPositions() const;
    QMap<QString, QString> assignedWidgets(Destination destination) const;
    QMap<QString, QString> assignedActions(Destination destination) const;
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> otherWidgets() const;
    void assignChild(const QString& name, Zr::ZrNodeMatrixParameterCommInterface* control, Destination destination);
    void assignChildAction(const QString& identifier, Zr::ZrNodeMatrixNodeActionInterface* control,
                           Destination destination);
    bool shallAutoSubscribeToNodeMessaging() const;
    void execRanges();
    void execPresets();
    void execPositions();
    void execFileNameEditOptions();

    Zr::ZrNodeMatrixDS* dataSource() const;

    virtual void forceTabOrder();
    virtual void setImage(QImage image);
    virtual void setValue(QVariant value);

    void setRenderedImageInfo(QString portName, int width, int height);
    void requestedForViewing();

public slots:
    void addDescription(const QString& name, const QString& text = QString());

signals:
    void nodeMessage(QPair<QString, QString> tile, QString name, QVariant value, bool render);
    void nodeAction(QPair<QString, QString> tile, QString name, QVariant value, bool render);
    void requestToggleSelection(QMouseEvent* event);
    void requestResize(QPointF position, bool resizing);
    void requestExtendedParameterDisplay();
    void raiseZOrder();
    void resetZOrder();

protected:
    QScrollArea* m_scrollArea = nullptr;
    QGridLayout* m_gridLayout = nullptr;
};
} // namespace Zr

#endif

/*
 * Declares a view whose table cells hold parameter panels, with a splitter between the table and
 * the metadata labels. The export interface supplies the calls that hand panels in and out and
 * restore a stored layout. The slots answer the user's requests from the table and headers, and
 * the signals report the results for storing. Stored layouts must be fed back through restoreState
 * and restoreSpans, as only the splitter position is kept by the view itself.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSECONDARYVIEWTABLE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSECONDARYVIEWTABLE_H

#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"

#include <QMetaType>
#include <QWidget>

#include <string>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSplitter;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixNodeTable;
class ZrNodeMatrixSplitter;

// Export view that arranges exported panels in a table of cells with spans, beside a metadata panel.
class ZrNodeMatrixSecondaryViewTable : public QWidget, public ZrNodeMatrixNodeExportInterface
{
    Q_OBJECT

public:
    // How column widths follow the splitter.
    enum Stretching
    {
        // The first column takes the width that the other columns leave.
        StretchFirstColumn = 0,
        StretchLastColumn = 1,
        NoStretching = 2
    };

    // The table size is fixed by the constructor arguments; stretching takes a Stretching value.
    explicit ZrNodeMatrixSecondaryViewTable(QWidget* parent = nullptr, int rows = 3, int columns = 3,
                                            int stretching = StretchFirstColumn);
    ~ZrNodeMatrixSecondaryViewTable() override;

    // A null panel is ignored, here and in reclaim.
    void transfer(ZrNodeMatrixParameterWidget* panel) override;
    void reclaim(ZrNodeMatrixParameterWidget* panel) override;
    void restoreState(const QMap<QString, QString>& state) override;
    void restoreSpans(const QList<Zr::SpansQuadrupel>& spans) override;
    bool isLocked() override;
    void lockEditing(bool lock) override;

    QSplitter* splitter() const;
    QWidget* metaDataWidget() const { return m_metaDataPanel; }
    ZrNodeMatrixNodeTable* table() const { return m_table; }
    QLabel* reelSceneTakeLabel() const { return m_reelSceneTakeLabel; }
    QLabel* timeCodeLabel() const { return m_timeCodeLabel; }
    QLabel* imageContentLabel() const { return m_imageContentLabel; }
    // Time code, image content comparison and reel-scene-take texts.
    void setMetaData(const std::string& timeCode, const std::string& comparison, const std::string& clip);
    // Both header states as lower-case hexadecimal text.
    QMap<QString, QString> headerState() const;

public slots:
    // Row and column name the cell whose panel moves; at the table's edge nothing happens.
    void slotShiftRight(int row, int column);
    void slotShiftLeft(int row, int column);
    void slotShiftUp(int row, int column);
    void slotShiftDown(int row, int column);
    // The span slots change the cell by one row or column, never below one.
    void slotRowSpanPlus(int row, int column);
    void slotRowSpanMinus(int row, int column);
    void slotColSpanPlus(int row, int column);
    void slotColSpanMinus(int row, int column);
    void slotNewSpan();
    void slotSaveHeaderState();
    void slotSplitterMoved(int pos, int index);
    void slotManageRenderPorts(ZrNode* node);

signals:
    // x = row, y = column of the view's table.
    void newIndex(ZrNodeMatrixParameterWidget* panel, QPoint index) override;
    void saveState(QMap<QString, QString> state) override;
    // Carries no data; slotNewSpan answers it and sends the list by saveSpans.
    void newSpan();
    void saveSpans(QList<Zr::SpansQuadrupel> spans);
    void manageRenderPorts(ZrNode* node);
    void showMetaData();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The target must be a cell of the table.
    void shift(int row, int column, int targetRow, int targetColumn);
    void changeSpan(int row, int column, int rowDelta, int columnDelta);

    QHBoxLayout* m_layout;
    ZrNodeMatrixNodeTable* m_table;
    ZrNodeMatrixSplitter* m_splitter;
    QWidget* m_metaDataPanel;
    QGridLayout* m_metaDataGrid;
    QLabel* m_reelSceneTakeLabel;
    QLabel* m_timeCodeLabel;
    QLabel* m_imageContentLabel;
    // Follows lockEditing only, so headers shown by mouse do not alter it.
    bool m_locked;
    int m_stretching;
};
} // namespace Zr

// Must stand outside the namespace, because the macro specializes a Qt template.
Q_DECLARE_METATYPE(Zr::SpansQuadrupel)

#endif

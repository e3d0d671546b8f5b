#ifndef GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEW_H
#define GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEW_H

#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QWidget>

class QStackedWidget;

namespace Zr
{
class ZrNodeMatrixToolPage;

// The row of page titles of the tool view; its context menu asks for the title editor.
class ZrNodeMatrixToolViewMenu : public QListWidget
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixToolViewMenu(QWidget* parent = nullptr);

signals:
    void editUserSettings();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Export view that shows exported panels on titled pages of the side view.
class ZrNodeMatrixToolView : public QWidget, public ZrNodeMatrixNodeExportInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixToolView(const QString& objectName, QBoxLayout::Direction direction, QWidget* parent = nullptr);
    ~ZrNodeMatrixToolView() override;

    void transfer(ZrNodeMatrixParameterWidget* panel) override;
    void reclaim(ZrNodeMatrixParameterWidget* panel) override;
    void restoreState(const QMap<QString, QString>& state) override;
    void restoreSpans(const QList<Zr::SpansQuadrupel>& spans) override;
    bool isLocked() override;
    void lockEditing(bool lock) override;

    void addPage(const QString& title, QBoxLayout::Direction direction);
    // The page taken out of the view, re-parented to newParent; null unless exactly one entry has the title.
    ZrNodeMatrixToolPage* removePage(const QString& title, QWidget* newParent = nullptr);
    ZrNodeMatrixToolPage* page(int index) const;
    // Null unless exactly one entry has the title.
    ZrNodeMatrixToolPage* page(const QString& title) const;
    int pageCount() const;
    void setDirection(QBoxLayout::Direction direction) { m_direction = direction; }
    QBoxLayout::Direction direction() const { return m_direction; }
    void setGroupBoxMode(bool on) { m_groupBoxMode = on; }
    bool groupBoxMode() const { return m_groupBoxMode; }
    ZrNodeMatrixToolViewMenu* pageList() const { return m_pageList; }
    QStackedWidget* pageStack() const { return m_pageStack; }
    // The state over all pages: titles and splitter layouts.
    QMap<QString, QString> state() const;

public slots:
    void slotEnterToolPage(QListWidgetItem* item);
    void slotEditUserSettings();
    void slotPageSplitterMoved(int pos, int index);

signals:
    void saveState(QMap<QString, QString> state) override;
    void newIndex(ZrNodeMatrixParameterWidget* panel, QPoint index) override;

private:
    QListWidgetItem* uniqueItem(const QString& title) const;

    ZrNodeMatrixToolViewMenu* m_pageList;
    QStackedWidget* m_pageStack;
    QBoxLayout::Direction m_direction;
    bool m_locked;
    bool m_groupBoxMode;
};
} // namespace Zr

#endif

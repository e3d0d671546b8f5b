#ifndef GUI_NODEMATRIX_ZRNODEMATRIXTOOLPAGE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXTOOLPAGE_H

#include "gui/nodematrix/ZrNodeMatrixSplitter.h"

#include <QBoxLayout>
#include <QMap>
#include <QString>
#include <QWidget>

class QSplitter;

namespace Zr
{
// Handle of a tool page's splitter: paints a small mark only.
class ZrNodeMatrixToolPageSplitterHandle : public ZrNodeMatrixSplitterHandle
{
    Q_OBJECT

public:
    ZrNodeMatrixToolPageSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    // The entries its context menu lists.
    QStringList menuEntries() const;
    // The rectangle painted in the mark colour.
    QRect markRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Keeps its parts at their shares of its length whenever it is resized, shown or its parts change,
// so that a panel stands in one place for one size of the page. A drag makes the dragged sizes the
// shares until parts come or go, which brings the given shares back.
class ZrNodeMatrixToolPageSplitter : public ZrNodeMatrixSplitter
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixToolPageSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // No shares: the parts are alike.
    void setShares(const QList<int>& shares);
    // Takes the parts' present sizes as their shares.
    void keepSizes();
    // Back to the shares last given.
    void forgetKeptSizes();
    // Lays the parts out by the shares now.
    void applyShares();

protected:
    QSplitterHandle* createHandle() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> m_given;
    QList<int> m_shares;
};

// One page of the tool view: named widgets in a splitter, optionally each in a collapsible box.
class ZrNodeMatrixToolPage : public QWidget
{
    Q_OBJECT

public:
    ZrNodeMatrixToolPage(const QString& name, QBoxLayout::Direction direction, QWidget* parent = nullptr);
    ~ZrNodeMatrixToolPage() override;

    // index -1 appends; a name already on the page is not added again.
    void addWidget(QWidget* widget, const QString& name, bool inGroupBox = false, int index = -1);
    // The widget taken out, re-parented to newParent, or null.
    QWidget* removeWidget(const QString& name, QWidget* newParent = nullptr);
    bool hasWidget(const QString& name) const;
    QWidget* widget(const QString& name) const { return m_widgets.value(name); }
    QWidget* groupBox(const QString& name) const { return m_groupBoxes.value(name); }
    QString name() const { return m_name; }
    void rename(const QString& name);
    QSplitter* splitter() const { return m_splitter; }
    // The parts' shares of the page's length, which the page keeps (see ZrNodeMatrixToolPageSplitter).
    void setShares(const QList<int>& shares);
    void applyShares();
    void keepSizes();

    static const char* const FillerName;

signals:
    void splitterMoved(int pos, int index);

private:
    // The filler is there exactly while one other widget is.
    void tidyFiller();
    // Shows and places the controls of a widget just added to a shown page at once.
    void placeAtOnce(QWidget* widget);

    QBoxLayout* m_boxLayout;
    QString m_name;
    QMap<QString, QWidget*> m_groupBoxes;
    QMap<QString, QWidget*> m_widgets;
    ZrNodeMatrixToolPageSplitter* m_splitter;
};
} // namespace Zr

#endif

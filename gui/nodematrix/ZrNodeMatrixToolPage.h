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

class ZrNodeMatrixToolPageSplitter : public ZrNodeMatrixSplitter
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixToolPageSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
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

    static const char* const FillerName;

signals:
    void splitterMoved(int pos, int index);

private:
    QBoxLayout* m_boxLayout;
    QString m_name;
    QMap<QString, QWidget*> m_groupBoxes;
    QMap<QString, QWidget*> m_widgets;
    QSplitter* m_splitter;
};
} // namespace Zr

#endif

/*
 * Declares a box that keeps the collapsing of KivoGroupBox and adds tabs that report a new
 * selection through currentChanged. Tabs made by addTab have empty pages, so showing something for
 * them is left to the receiver of that signal.
 */
#ifndef GUI_TOOLKIT_KIVOGROUPBOXTABBED_H
#define GUI_TOOLKIT_KIVOGROUPBOXTABBED_H

#include "gui/toolkit/KivoGroupBox.h"

class QTabWidget;

// A KivoGroupBox with a row of tabs in the right part of its title bar.
class KivoGroupBoxTabbed : public KivoGroupBox
{
    Q_OBJECT
    Q_PROPERTY(double tabWidth READ tabWidth WRITE setTabWidth)

public:
    explicit KivoGroupBoxTabbed(QWidget* parent = nullptr);
    KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, QWidget* parent = nullptr);
    KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, const QString& title, QWidget* parent = nullptr);
    KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, const QString& title, const QString& name,
                       QWidget* parent = nullptr);

    QTabWidget* tabWidget() { return m_tabWidget; }
    void addTab(const QString& title);
    int count() const;
    // Returns -1 while there are no tabs.
    int tabSelected() const;
    QString tabText(int index) const;

public slots:
    double tabWidth() const { return m_tabWidth; }
    void setTabWidth(double width);
    void setCurrentIndex(int index);

signals:
    // Also emitted when setCurrentIndex changes the tab.
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareTabs();

    QTabWidget* m_tabWidget;
    // Share of the box's width, 0 to 1, measured from the right edge.
    double m_tabWidth;
};

#endif

#ifndef GUI_TOOLKIT_ZRINFODIALOG_H
#define GUI_TOOLKIT_ZRINFODIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QMap>
#include <QString>
#include <QWidget>

class KivoApplication;
class OstraVersionInfo;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;

namespace Zr
{
class ZrCredentials;
class ZrNodeMatrixImagePumpInterface;

// The shortcuts page: the main window's registered shortcuts by category, and the fixed help text.
class ZrKeyboardShortcutsDialog : public QWidget
{
    Q_OBJECT

public:
    ZrKeyboardShortcutsDialog(KivoApplication& application, QWidget* parent = nullptr,
                              Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrKeyboardShortcutsDialog() override;

    QTextBrowser* browser() const { return m_browser; }
    static QString shortcutsHtml(KivoApplication& application);

private:
    QTextBrowser* m_browser;
    QLabel* m_label;
};

// "Info and Settings": versions, node types, database connection, shortcuts and the log, one tab each.
class ZrInfoDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrInfoDialog(KivoApplication& application, const OstraVersionInfo& version, const Zr::ZrCredentials& credentials,
                 Zr::ZrNodeMatrixImagePumpInterface* imagePump, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrInfoDialog() override;

    void addPage(QWidget* page, QString title, int index);
    void removePage(const QString& name);
    void setIndex(int index);
    void watchLogFile(QString path);
    QSize sizeHint() const override;
    // The size at which every page shows its content, within the screen.
    QSize fittingSize() const;

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QStackedWidget* pageStack() const { return m_pages; }
    QWidget* page(const QString& name) const { return m_pageMap.value(name); }

    // The texts of the version page's rows 1 to 9, as this build fills them.
    static QStringList libraryVersionTexts();
    static QString databaseText(const Zr::ZrCredentials& credentials);

private:
    QTabWidget* m_tabWidget;
    QStackedWidget* m_pages;
    ZrKeyboardShortcutsDialog* m_shortcuts;
    QMap<QString, QWidget*> m_pageMap;
};
} // namespace Zr

#endif

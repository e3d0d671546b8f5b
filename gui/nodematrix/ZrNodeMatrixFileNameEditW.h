/*
 * Declares a widget that edits one file name and can watch that file for changes. The path sits in
 * a selection control, and a check box and a QFileSystemWatcher serve the watching. The widget is
 * both a QWidget and an implementation of the parameter interface, so a panel can drive it through
 * the interface calls, while Q_INVOKABLE also opens those calls to lookup by name in Qt's
 * meta-object system.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXFILENAMEEDITW_H
#define GUI_NODEMATRIX_ZRNODEMATRIXFILENAMEEDITW_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

class KivoSelectionControl;
class QCheckBox;
class QFileSystemWatcher;
class QValidator;

namespace Zr
{
// File name whose changes on disk are reported as the node action named by addNodeActionName.
class ZrNodeMatrixFileNameEditW : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixFileNameEditW(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixFileNameEditW() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    void setValidator(const QValidator* validator);
    Q_INVOKABLE void setFilter(const QString& filter);
    Q_INVOKABLE void enableFileWatching(bool enable = true);
    Q_INVOKABLE void enableFileWatchingControl(bool show = true);

    KivoSelectionControl* pathField() const { return m_path; }
    QCheckBox* watchingCheckBox() const { return m_watchingBox; }
    QFileSystemWatcher* fileWatcher() const { return m_watcher; }
    // The path last handed to the watcher (a missing file cannot be watched yet).
    QString watchedFile() const { return m_watchedFile; }
    QString filter() const { return m_filter; }
    bool isFileWatching() const { return m_fileWatching; }
    QString nodeActionName() const { return m_nodeActionName; }

signals:
    // The interface declares these two as virtual functions. Redeclaring them under signals lets
    // moc generate the bodies, so an emit through an interface pointer reaches this object's
    // connections.
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();
    void slotFileChanged(const QString& path);
    void slotFileWatchingControlChanged(int state);
    void execFileBrowser();

private:
    void watch(const QString& path);

    // The control, watcher and check box pointers have no default initialiser, so the constructor
    // has to set them before an accessor hands them out.
    KivoSelectionControl* m_path;
    QString m_filter;
    QFileSystemWatcher* m_watcher;
    bool m_fileWatching = false;
    QCheckBox* m_watchingBox;
    QString m_nodeActionName;
    QString m_watchedFile;
};
} // namespace Zr

#endif

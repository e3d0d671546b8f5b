/*
 * Joins a file field, a file watcher and a check box in one widget that reports to its node
 * through nodeAction. A changed path reaches slotFileChanged as a string and the check box state
 * reaches slotFileWatchingControlChanged as an int, the forms in which the QFileSystemWatcher and
 * QCheckBox signals deliver them.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSENDFILENAMEACTION_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSENDFILENAMEACTION_H

#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"

#include <QWidget>

class KivoSelectionControl;
class QCheckBox;
class QFileSystemWatcher;
class QValidator;

namespace Zr
{
// Sends a file name to the node, and again whenever the watched file changes.
class ZrNodeMatrixSendFileNameAction : public QWidget, public ZrNodeMatrixNodeActionInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixSendFileNameAction(const QString& identifier, QWidget* parent = nullptr);
    ~ZrNodeMatrixSendFileNameAction() override;

    // Q_INVOKABLE lets these methods be called by name through the meta-object, so a rename can
    // break callers that the compiler does not check.
    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void setFilter(const QString& filter);
    Q_INVOKABLE void enableFileWatching(bool enable = true);
    Q_INVOKABLE void enableFileWatchingControl(bool show = true);
    Q_INVOKABLE void setValidator(const QValidator* validator);

    KivoSelectionControl* fileField() const { return m_file; }
    QCheckBox* watchingSwitch() const { return m_switch; }
    QFileSystemWatcher* fileWatcher() const { return m_watcher; }
    QString filter() const { return m_filter; }
    bool isFileWatching() const { return m_watching; }

signals:
    // These signals override virtual functions of the interface, so code that holds only the
    // interface can emit them.
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder() override;
    void resetZOrder() override;

public slots:
    void slotEditingFinished();
    void slotFileChanged(const QString& path);
    void slotFileWatchingControlChanged(int state);
    void execFileBrowser();

private:
    KivoSelectionControl* m_file;
    QString m_filter;
    QFileSystemWatcher* m_watcher;
    // Off at first: isFileWatching() returns false until this is set.
    bool m_watching = false;
    QCheckBox* m_switch;
};
} // namespace Zr

#endif

/*
 * Declares a file name control that is a QWidget and also fulfils the parameter interface through
 * which nodes and scripts reach it. The user's input leaves as nodeMessage, a change of the
 * watched file as nodeAction.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXFILENAMEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXFILENAMEEDIT_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

class KivoSelectionControl;
class QCheckBox;
class QFileSystemWatcher;
class QValidator;

namespace Zr
{
// File name typed or chosen; optionally watched, a change on disk is sent as a node action.
class ZrNodeMatrixFileNameEdit : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixFileNameEdit(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixFileNameEdit() override;

    // Marked Q_INVOKABLE in this class so that its own meta object offers the call by name.
    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    void setValidator(const QValidator* validator);
    Q_INVOKABLE void setFilter(const QString& filter);
    Q_INVOKABLE void setWatched(bool watched = false);
    Q_INVOKABLE void displayWatchControl(bool show = true);

    KivoSelectionControl* pathField() const { return m_path; }
    QCheckBox* watchCheckBox() const { return m_watchBox; }
    QFileSystemWatcher* fileWatcher() const { return m_watcher; }
    QString filter() const { return m_filter; }
    bool isWatched() const { return m_watched; }

signals:
    // These signals override virtual functions of the interface, so an emit through the interface
    // reaches the body that moc generates here. Keep the signatures the same.
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();
    void slotFileChanged(const QString& path);
    void slotCheckFileSystemWatcher(int state);
    void execFileBrowser();

private:
    // The constructor makes these three as children of the widget, so Qt deletes them with it.
    KivoSelectionControl* m_path;
    QFileSystemWatcher* m_watcher;
    QCheckBox* m_watchBox;
    QString m_filter;
    // Gates the sending of nodeAction only; the watcher follows the path regardless.
    bool m_watched = false;
};
} // namespace Zr

#endif

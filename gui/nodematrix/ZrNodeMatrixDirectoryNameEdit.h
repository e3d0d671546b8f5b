#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDIRECTORYNAMEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDIRECTORYNAMEEDIT_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

class KivoSelectionControl;

namespace Zr
{
// Directory name typed (completed from directories) or chosen.
class ZrNodeMatrixDirectoryNameEdit : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixDirectoryNameEdit(const QString& parameterName, QWidget* parent = nullptr);
    ~ZrNodeMatrixDirectoryNameEdit() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    KivoSelectionControl* pathField() const { return m_path; }

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();
    void execFileBrowser();

private:
    KivoSelectionControl* m_path;
};
} // namespace Zr

#endif

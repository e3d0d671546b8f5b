/*
 * Declares a push button that is also a node action control. It keeps one command as its only
 * state of its own, returns it from currentSetting() and emits it on a click.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXCOMMANDBUTTON_H
#define GUI_NODEMATRIX_ZRNODEMATRIXCOMMANDBUTTON_H

#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"

#include <QPushButton>

namespace Zr
{
// Sends its fixed command text to the node on every click.
class ZrNodeMatrixCommandButton : public QPushButton, public ZrNodeMatrixNodeActionInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixCommandButton(const QString& identifier, QWidget* parent = nullptr);
    ~ZrNodeMatrixCommandButton() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    // Replaces the command for later clicks; nothing is sent by the call itself.
    Q_INVOKABLE void setCommandMessage(const QVariant& message);
    Q_INVOKABLE void setButtonText(const QString& text);

signals:
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder() override;
    void resetZOrder() override;

public slots:
    // Connected by name in the constructor, so a rename here must be repeated there.
    void slotClicked();

private:
    QVariant m_commandMessage;
};
} // namespace Zr

#endif

/*
 * Declares a parameter control with two browsers, one embedded and one in a window, that share a
 * single name field. A selection in either goes through its slot to apply(), which updates the
 * field and the other browser and then emits nodeMessage.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEBROWSER_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEBROWSER_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

class ImageSequenceInfoInterface;
class KivoImageBrowser;
class KivoSelectionControl;
class KivoSplitter;
class QPushButton;
class QValidator;

namespace Zr
{
class ZrSBDialog;

// Sequence-name control with an embedded browser and a browser window.
class ZrNodeMatrixSequenceBrowser : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixSequenceBrowser(const QString& parameterName, bool fullSequence, QWidget* parent = nullptr);
    ~ZrNodeMatrixSequenceBrowser() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    // Has no effect; the name is not stored.
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    void setValidator(const QValidator* validator);
    // Builds the name in the form chosen by the fullSequence constructor argument.
    QString getFileName(const ImageSequenceInfoInterface& info) const;

    KivoImageBrowser* browser() const { return m_browser; }
    ZrSBDialog* dialog() const { return m_dialog; }
    QPushButton* raiseButton() const { return m_raiseButton; }
    KivoSelectionControl* valueField() const { return m_value; }

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();
    void slotApply(bool selected);
    void slotApplyDialog(bool selected);
    void slotRaiseDialog();
    void slotDialogFinished(int result);
    // Shows the window when hidden, closes it when shown.
    void toggleDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the selection of from, makes follower show the same sequence and sends the name. The
    // two must be different browsers, as each slot passes its own one first.
    void apply(KivoImageBrowser* from, KivoImageBrowser* follower);

    KivoImageBrowser* m_browser;
    // Hidden field with the current name, which is what currentSetting() returns.
    KivoSelectionControl* m_value;
    bool m_fullSequence;
    // Obtained from m_browser, not created here; resizeEvent checks it for null.
    KivoSplitter* m_splitter;
    ZrSBDialog* m_dialog;
    // Hidden while the window is open and shown again when it finishes.
    QPushButton* m_raiseButton;
};
} // namespace Zr

#endif

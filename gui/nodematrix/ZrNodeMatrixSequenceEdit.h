/*
 * Declares a parameter control made of one path field, which can be edited by hand or filled from
 * the browser dialog. Either way the text is sent through nodeMessage.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCEEDIT_H

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"

#include <QWidget>

class ImageSequenceInfoInterface;
class KivoSelectionControl;
class QValidator;

namespace Zr
{
// Image-sequence name typed or picked in the image browser dialog.
class ZrNodeMatrixSequenceEdit : public QWidget, public ZrNodeMatrixParameterCommInterface
{
    Q_OBJECT

public:
    ZrNodeMatrixSequenceEdit(const QString& parameterName, bool fullSequence, QWidget* parent = nullptr);
    ~ZrNodeMatrixSequenceEdit() override;

    Q_INVOKABLE QObject* node() const override;
    Q_INVOKABLE QVariant currentSetting() const override;
    // Sets the field's text without a direct send; display() does the same with the field's
    // signals blocked.
    Q_INVOKABLE void preset(const QVariant& value) override;
    Q_INVOKABLE void setEditable(bool editable = true) override;
    Q_INVOKABLE void sendMessage(bool render = true) override;
    // Has no effect; the name is not stored.
    Q_INVOKABLE void addNodeActionName(const QString& name) override;
    Q_INVOKABLE void display(const QVariant& value) override;

    void setValidator(const QValidator* validator);
    QString getFileName(const ImageSequenceInfoInterface& info) const;

    KivoSelectionControl* pathField() const { return m_path; }

signals:
    void nodeMessage(QString name, QVariant value, bool render) override;
    void nodeAction(QString name, QVariant value, bool render) override;
    void raiseZOrder();
    void resetZOrder();

public slots:
    void slotEditingFinished();
    // Opens when the field is clicked and blocks until the dialog closes.
    void execSequenceBrowser();

private:
    KivoSelectionControl* m_path;
    // Fixed at construction; selects the name form that getFileName asks of sequenceName, with or
    // without the frame range.
    bool m_fullSequence;
};
} // namespace Zr

#endif

#ifndef GUI_ENGINE_ZRNORVACREATEBUFFERDIALOG_H
#define GUI_ENGINE_ZRNORVACREATEBUFFERDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include "ui_NorvaCreateBufferDialog.h"

#include <QString>

#include <cstdint>

namespace Zr
{
// Asks how large a camera input's recording buffer should be, as a size, a number of images or a
// recording time; remembers size and frame rate between runs.
class ZrNorvaCreateBufferDialog : public KivoGroupDialog, private Ui::NorvaCreateBufferDialog
{
    Q_OBJECT

public:
    // imageSize: bytes of one image.
    ZrNorvaCreateBufferDialog(long imageSize, QWidget* parent = nullptr);
    ~ZrNorvaCreateBufferDialog() override;

    // Megabytes of 2^20 bytes.
    int bufferSize() const;

    // The form's widgets, for callers that drive the dialog.
    QSpinBox* bufferSizeBox() const { return mBufferSize; }
    QSpinBox* numberOfImagesBox() const { return mNumberOfImages; }
    QSpinBox* recordingTimeBox() const { return mRecordingTime; }
    QSpinBox* fpsBox() const { return mNorvaFps; }
    QLabel* previewLabel() const { return mPreviewLbl; }
    QDialogButtonBox* buttons() const { return buttonBox; }

protected slots:
    void accept() override;
    void updatePreview();
    void updateFromBufferSize();
    void updateFromNumberOfImages();
    void updateFromRecordingTime();
    void updateFromFps();

private:
    void connectField(QSpinBox* box, bool on);

    int64_t m_imageSize;
    QString m_previewTemplate;
};
} // namespace Zr

#endif

/*
 * Keeps buffer size, number of images and recording time in step for a fixed image size and an
 * adjustable frame rate. Editing one of the three recalculates the other two while their signals
 * are disconnected, and a new frame rate recalculates from the buffer size. The constructor
 * restores the last settings; accept stores size and rate, the destructor the window geometry.
 */
#include "gui/engine/ZrNorvaCreateBufferDialog.h"

#include <QSettings>
#include <QVBoxLayout>

#include <cmath>

namespace Zr
{
namespace
{
const double kMegabyte = 1048576.0;

// Images that fit into a buffer of the given megabytes, rounded to nearest; 0 without image size.
int64_t imagesInBuffer(int64_t megabytes, int64_t imageSize)
{
    if (imageSize < 1)
        return 0;
    // For images of 3145728 bytes, 10 MB give 3.33 and so 3 images, 11 MB give 3.67 and so 4.
    return std::llround(static_cast<double>(megabytes) * kMegabyte / static_cast<double>(imageSize));
}

// Not an exact inverse of imagesInBuffer: with 3145728-byte images, 11 MB become 4 images, but 4
// images become 12 MB. The field being edited is therefore never written back.
int64_t megabytesOf(int64_t images, int64_t imageSize)
{
    return std::llround(static_cast<double>(images) * static_cast<double>(imageSize) / kMegabyte);
}

// A spin box limits every value to its range.
int limited(int64_t value)
{
    // Limits before the cast, which would otherwise cut off high bits and could turn a huge count
    // into a small or negative one.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}
} // namespace

ZrNorvaCreateBufferDialog::ZrNorvaCreateBufferDialog(long imageSize, QWidget* parent)
    : KivoGroupDialog(parent), m_imageSize(imageSize)
{
    setTitle("Adjust Norva Buffer");
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(false);
    setModal(true);

    setupUi(this);
    groupBox->setProperty("kivouistyle", "parameter_mac");
    groupBox_2->setProperty("kivouistyle", "parameter_mac");

    QVBoxLayout* layout = new QVBoxLayout();
    layout->addWidget(groupBox);
    layout->addWidget(groupBox_2);
    layout->addWidget(label_2);
    layout->addWidget(buttonBox);
    KivoGroupDialog::setLayout(layout);

    // Keeps the text with its placeholders before updatePreview overwrites the label.
    m_previewTemplate = mPreviewLbl->text();

    connect(buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    // Connected before the stored values are set, so restoring them already fills in image count
    // and time.
    connectField(mBufferSize, true);
    connectField(mNumberOfImages, true);
    connectField(mRecordingTime, true);
    connect(mNorvaFps, SIGNAL(valueChanged(int)), this, SLOT(updateFromFps()));

    QSettings settings;
    // The destructor and accept use the same group name, and all three must agree.
    settings.beginGroup(objectName());
    restoreGeometry(settings.value("geometry", saveGeometry()).toByteArray());
    mBufferSize->setValue(settings.value("sizeMB", 0).toInt());
    // First run: the form's frame rate.
    mNorvaFps->setValue(settings.value("cameraFPS", 24).toInt());
    settings.endGroup();

    // setValue emits nothing when the value stays the same, so the preview needs this call of its
    // own.
    updatePreview();
}

// Runs after a cancel too, so the geometry is kept either way.
ZrNorvaCreateBufferDialog::~ZrNorvaCreateBufferDialog()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue("geometry", saveGeometry());
    settings.endGroup();
}

int ZrNorvaCreateBufferDialog::bufferSize() const
{
    return mBufferSize->value();
}

// Any box other than the first two is treated as the recording time. Calls must alternate between
// off and on, as connecting twice would run the slot twice.
void ZrNorvaCreateBufferDialog::connectField(QSpinBox* box, bool on)
{
    const char* slot = box == mBufferSize       ? SLOT(updateFromBufferSize())
                       : box == mNumberOfImages ? SLOT(updateFromNumberOfImages())
                                                : SLOT(updateFromRecordingTime());
    if (on)
        connect(box, SIGNAL(valueChanged(int)), this, slot);
    else
        disconnect(box, SIGNAL(valueChanged(int)), this, slot);
}

void ZrNorvaCreateBufferDialog::updateFromBufferSize()
{
    // The division below drops the remainder: 110 images at 24 frames per second give 4 seconds.
    int64_t images = imagesInBuffer(mBufferSize->value(), m_imageSize);
    int fps = mNorvaFps->value();
    // At frame rate 0 the time ends at its minimum.
    int64_t seconds = fps > 0 ? images / fps : 0;
    connectField(mNumberOfImages, false);
    connectField(mRecordingTime, false);
    mNumberOfImages->setValue(limited(images));
    mRecordingTime->setValue(limited(seconds));
    connectField(mNumberOfImages, true);
    connectField(mRecordingTime, true);
    updatePreview();
}

void ZrNorvaCreateBufferDialog::updateFromNumberOfImages()
{
    int64_t images = mNumberOfImages->value();
    int64_t megabytes = megabytesOf(images, m_imageSize);
    int fps = mNorvaFps->value();
    // Rounded to nearest here: 110 images at 24 frames per second are 4.58, so 5 seconds.
    int64_t seconds = fps > 0 ? std::llround(static_cast<double>(images) / fps) : 0;
    connectField(mBufferSize, false);
    connectField(mRecordingTime, false);
    mBufferSize->setValue(limited(megabytes));
    mRecordingTime->setValue(limited(seconds));
    connectField(mBufferSize, true);
    connectField(mRecordingTime, true);
    updatePreview();
}

void ZrNorvaCreateBufferDialog::updateFromRecordingTime()
{
    // Widened before multiplying, so the product cannot overflow an int. 60 seconds at 24 frames
    // per second are 1440 images.
    int64_t images = static_cast<int64_t>(mRecordingTime->value()) * mNorvaFps->value();
    int64_t megabytes = megabytesOf(images, m_imageSize);
    connectField(mNumberOfImages, false);
    connectField(mBufferSize, false);
    mNumberOfImages->setValue(limited(images));
    mBufferSize->setValue(limited(megabytes));
    connectField(mNumberOfImages, true);
    connectField(mBufferSize, true);
    updatePreview();
}

void ZrNorvaCreateBufferDialog::updateFromFps()
{
    // The buffer size is held and the time follows the new rate.
    updateFromBufferSize();
}

void ZrNorvaCreateBufferDialog::updatePreview()
{
    int megabytes = mBufferSize->value();
    // Counted from the buffer size, not read from the image field, whose range may have limited
    // it.
    int64_t images = imagesInBuffer(megabytes, m_imageSize);
    int fps = mNorvaFps->value();
    double seconds = fps > 0 ? static_cast<double>(images) / fps : 0.0;
    // Chained arg() calls fill the lowest-numbered placeholder left, so this order has to match
    // the form's text.
    mPreviewLbl->setText(m_previewTemplate.arg(megabytes).arg(images).arg(seconds, 0, 'f', 2).arg(fps));
}

// Size and rate become the next defaults only on this path; a cancel leaves the stored ones alone.
void ZrNorvaCreateBufferDialog::accept()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue("sizeMB", mBufferSize->value());
    settings.setValue("cameraFPS", mNorvaFps->value());
    settings.endGroup();
    QDialog::accept();
}
} // namespace Zr

// The recording-buffer dialog typed into with QTest: the three ways of stating a size, the preview
// sentence, the limits of the fields and the stored settings.
#include "gui/engine/ZrNorvaCreateBufferDialog.h"

#include "tests/gui/engine/support/FacadeTestApp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>

FACADE_APP_ENVIRONMENT();

namespace
{
const long kEightMegabytes = 8388608;

void typeInto(QSpinBox* box, int value)
{
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

QString previewText(Zr::ZrNorvaCreateBufferDialog& dialog)
{
    QTextDocument document;
    document.setHtml(dialog.previewLabel()->text());
    return document.toPlainText().simplified();
}

class BufferDialog : public ::testing::Test
{
protected:
    void SetUp() override { facadetest::clearSettings(); }
};
} // namespace

TEST_F(BufferDialog, FormTextsAndFirstRun)
{
    Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
    EXPECT_EQ("NorvaCreateBufferDialog", dialog.objectName());
    EXPECT_EQ("Adjust Recording Buffer", dialog.windowTitle());
    EXPECT_EQ(24, dialog.fpsBox()->value());
    EXPECT_EQ(0, dialog.bufferSize());
    EXPECT_EQ("MB", dialog.bufferSizeBox()->suffix());
    EXPECT_EQ(65536, dialog.bufferSizeBox()->maximum());
    EXPECT_EQ(512, dialog.bufferSizeBox()->singleStep());
    EXPECT_EQ(65536, dialog.numberOfImagesBox()->maximum());
    EXPECT_EQ(999999, dialog.recordingTimeBox()->maximum());
    EXPECT_EQ("sec", dialog.recordingTimeBox()->suffix());
    EXPECT_EQ(99, dialog.fpsBox()->maximum());
    EXPECT_EQ("fps", dialog.fpsBox()->suffix());
    EXPECT_EQ("The current settings will result in a 0 MB buffer for 0 images, providing 0.00 seconds of recording "
              "time at a frame rate of 24 fps.",
              previewText(dialog));
}

TEST_F(BufferDialog, EachFieldDrivesTheOthers)
{
    struct Case
    {
        const char* field;
        int value;
        int megabytes, images, seconds;
        const char* preview;
    };
    const Case cases[] = {
        {"size", 512, 512, 64, 2, "512 MB buffer for 64 images, providing 2.67 seconds"},
        {"images", 64, 512, 64, 3, "512 MB buffer for 64 images, providing 2.67 seconds"},
        {"time", 10, 1920, 240, 10, "1920 MB buffer for 240 images, providing 10.00 seconds"},
    };
    for (const Case& c : cases)
    {
        Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
        dialog.show();
        QSpinBox* box = std::string(c.field) == "size"     ? dialog.bufferSizeBox()
                        : std::string(c.field) == "images" ? dialog.numberOfImagesBox()
                                                           : dialog.recordingTimeBox();
        if (box != dialog.bufferSizeBox())
            dialog.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(box == dialog.numberOfImagesBox() ? 1 : 2);
        typeInto(box, c.value);
        EXPECT_EQ(c.megabytes, dialog.bufferSizeBox()->value()) << c.field;
        EXPECT_EQ(c.images, dialog.numberOfImagesBox()->value()) << c.field;
        EXPECT_EQ(c.seconds, dialog.recordingTimeBox()->value()) << c.field;
        EXPECT_TRUE(previewText(dialog).contains(c.preview)) << previewText(dialog).toStdString();
    }
}

TEST_F(BufferDialog, FrameRateRecomputesTheTimeOnly)
{
    Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
    dialog.show();
    typeInto(dialog.bufferSizeBox(), 512);
    typeInto(dialog.fpsBox(), 25);
    EXPECT_EQ(512, dialog.bufferSizeBox()->value());
    EXPECT_EQ(64, dialog.numberOfImagesBox()->value());
    EXPECT_EQ(2, dialog.recordingTimeBox()->value());
    EXPECT_TRUE(previewText(dialog).contains("2.56 seconds of recording time at a frame rate of 25 fps"));

    // Frame rate 0: no time at all.
    dialog.fpsBox()->setValue(0);
    EXPECT_EQ(0, dialog.recordingTimeBox()->value());
    EXPECT_TRUE(previewText(dialog).contains("providing 0.00 seconds"));
}

TEST_F(BufferDialog, LimitedFieldsAndTheUnknownImageSize)
{
    Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
    dialog.show();
    dialog.fpsBox()->setValue(99);
    dialog.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(2);
    typeInto(dialog.recordingTimeBox(), 999999);
    EXPECT_EQ(65536, dialog.numberOfImagesBox()->value());
    EXPECT_EQ(65536, dialog.bufferSizeBox()->value());
    EXPECT_TRUE(previewText(dialog).contains("65536 MB buffer for 8192 images"));

    Zr::ZrNorvaCreateBufferDialog empty(0);
    empty.bufferSizeBox()->setValue(512);
    EXPECT_EQ(0, empty.numberOfImagesBox()->value());
    EXPECT_TRUE(previewText(empty).contains("512 MB buffer for 0 images"));
}

TEST_F(BufferDialog, OkStoresSizeAndRateCancelStoresNothing)
{
    {
        Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
        dialog.show();
        typeInto(dialog.bufferSizeBox(), 2048);
        typeInto(dialog.fpsBox(), 30);
        QTest::mouseClick(dialog.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(QDialog::Accepted, dialog.result());
    }
    QSettings settings;
    EXPECT_EQ(2048, settings.value("NorvaCreateBufferDialog/sizeMB").toInt());
    EXPECT_EQ(30, settings.value("NorvaCreateBufferDialog/cameraFPS").toInt());
    EXPECT_TRUE(settings.contains("NorvaCreateBufferDialog/geometry"));
    {
        Zr::ZrNorvaCreateBufferDialog dialog(kEightMegabytes);
        EXPECT_EQ(2048, dialog.bufferSize());
        EXPECT_EQ(30, dialog.fpsBox()->value());
        EXPECT_EQ(256, dialog.numberOfImagesBox()->value());
        dialog.show();
        typeInto(dialog.bufferSizeBox(), 512);
        QTest::mouseClick(dialog.buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(QDialog::Rejected, dialog.result());
    }
    EXPECT_EQ(2048, QSettings().value("NorvaCreateBufferDialog/sizeMB").toInt());
}

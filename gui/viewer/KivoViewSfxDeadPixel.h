/*
 * Holds the dead-pixel list, the mask texture and the dialog that steers them. The dialog works
 * directly on this list: it sets the marks through the mutable reference, then calls update(), and
 * passes a selected row to inspectPixel(). Its add and remove signals carry the same pixel type
 * that the two slots take.
 */
#ifndef GUI_VIEWER_KIVOVIEWSFXDEADPIXEL_H
#define GUI_VIEWER_KIVOVIEWSFXDEADPIXEL_H

#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "gui/viewer/KivoDeadPixel.h"
#include "gui/viewer/KivoViewSfx.h"

#include <QString>

#include <memory>
#include <vector>

class KivoViewSfxDeadPixelDialog;

// Marks the camera sensor's dead pixels over the raw image with a mask texture, and keeps the
// user's extra dead pixels in a file.
class KivoViewSfxDeadPixel : public KivoViewSfx
{
    Q_OBJECT

public:
    typedef KivoDeadPixel DeadPixel;

    explicit KivoViewSfxDeadPixel(KivoView& view);
    // Must be defined where KivoViewSfxDeadPixelDialog is complete, because m_dialog deletes a
    // type that is only forward declared here.
    ~KivoViewSfxDeadPixel() override;

    ErrorValue create() override;
    ErrorValue render() override;
    void enable() override;
    void disable() override;

    ErrorValue loadDeadPixelFile(const QString& path);
    ErrorValue loadDeadExtraPixelFile(const QString& path);
    void writeExtraDeadPixelFile();
    void inspectPixel(DeadPixel& pixel, bool inspect);
    ErrorValue update();
    void clear();

    // Gives write access. The dialog finds elements by their position, so adding or removing some
    // leaves its rows outdated until its update() runs.
    std::vector<DeadPixel>& deadPixelList() { return m_deadPixels; }
    KivoViewSfxDeadPixelDialog& dialog() { return *m_dialog; }
    velora::Texture& maskTexture() { return m_mask; }
    const ErrorValue& error() const { return m_error; }
    const QString& extraFileName() const { return m_extraFileName; }
    std::string fragmentShaderText() const;

    static QString calibratorTitle() { return "Dead Pixel Calibrator"; }

public slots:
    void addDeadPixel(KivoViewSfxDeadPixel::DeadPixel pixel);
    void removeDeadPixel(KivoViewSfxDeadPixel::DeadPixel pixel);

private:
    ErrorValue updateDeadPixelTexture();
    ErrorValue createShader();

    ErrorValue m_error;
    velora::Gpu& m_gpu;
    std::unique_ptr<KivoViewSfxDeadPixelDialog> m_dialog;
    velora::Shader m_shader;
    velora::Texture m_mask;
    std::vector<DeadPixel> m_deadPixels;
    bool m_inspecting;
    DeadPixel m_inspected;
    QString m_extraFileName;
};

// Lets QVariant carry the pixel type; the macro must stand outside the class, after the type is
// complete.
Q_DECLARE_METATYPE(KivoViewSfxDeadPixel::DeadPixel)

#endif

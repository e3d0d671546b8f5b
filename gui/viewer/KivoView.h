/*
 * Declares the widget that holds the displayed textures, the display settings and the interactive
 * effects. The settings (range, zebra limits, channel choice, anamorph mode, stereo orientation)
 * are plain members, and fragmentShaderText() turns them into program text. The effects are
 * members built with a reference to this view, and they call back into it for image size, content
 * offset, focus and cursor. Zoom and scroll position belong to the viewer, so code that converts
 * between widget and image coordinates needs both objects.
 */
#ifndef GUI_VIEWER_KIVOVIEW_H
#define GUI_VIEWER_KIVOVIEW_H

#include "foundation/ErrorValue.h"
#include "gpu/src/Tuple.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "gpu/src/timer/Animator.h"
#include "gui/viewer/KivoGPUWidget.h"
#include "gui/viewer/KivoViewSfxDeadPixel.h"
#include "gui/viewer/KivoViewSfxCrop.h"
#include "gui/viewer/KivoViewSfxGeometry.h"
#include "gui/viewer/KivoViewSfxHandler.h"
#include "gui/viewer/KivoViewSfxPan.h"
#include "gui/viewer/SfxHistogram.h"
#include "gui/viewer/SfxProfiles.h"

#include <QFont>
#include <QMetaType>
#include <QTimer>

#include <string>

class KivoGPUMainWindow;
class KivoViewer;

typedef Tuple4<int> Tuple4i;
Q_DECLARE_METATYPE(Tuple4<int>)

// The viewer's GL widget: draws the image or stereo pair scaled by the zoom through the generated
// display program, draws the view effects over it and shows a stored error instead of the image.
class KivoView : public KivoGPUWidget, public KivoViewSfxHandler
{
    Q_OBJECT

public:
    enum StereoOrientation
    {
        LeftRight = 0,
        RightLeft = 1
    };

    KivoView(KivoGPUMainWindow& window, KivoViewer& viewer, bool compactHistogram);
    ~KivoView() override;

    ErrorValue create();

    KivoViewer& viewer() { return m_viewer; }
    velora::Texture& getImage() { return m_image; }
    KivoViewSfxPan& pan() { return m_pan; }
    KivoViewSfxCrop& crop() { return m_crop; }
    KivoViewSfxGeometry& geometry() { return m_geometry; }
    KivoViewSfxDeadPixel& deadPixel() { return m_deadPixel; }
    Kivo::Viewer::SfxHistogram& histogram() { return m_histogram; }
    Kivo::Viewer::SfxProfiles& profiles() { return m_profiles; }
    int getAnamorph() const { return m_anamorph; }
    StereoOrientation getStereoOrientation() const { return m_stereoOrientation; }
    // The channel view is 0 for red, 1 for green, 2 for blue and 3 for all of them. With 1, only
    // the green getter returns true; a mix of exactly two channels cannot be expressed.
    bool redChannelEnabled() const { return m_channelView == 0 || m_channelView == 3; }
    bool greenChannelEnabled() const { return m_channelView == 1 || m_channelView == 3; }
    bool blueChannelEnabled() const { return m_channelView == 2 || m_channelView == 3; }

    ErrorValue setImage(velora::Texture& texture);
    ErrorValue setStereoImage(velora::Texture& left, velora::Texture& right);
    // Takes a non-const reference, so callers pass a named object. The dead pixel effect passes a
    // default ErrorValue here to take its own message away again.
    void setError(ErrorValue& error);
    const ErrorValue& error() const { return m_error; }

    // A maximum not above the minimum, or a NaN, keeps the previous range and program.
    void setDisplayRange(double minimum, double maximum);
    double displayMinimum() const { return m_displayMin; }
    double displayMaximum() const { return m_displayMax; }
    void enableZebra(bool on);
    bool zebraEnabled() const { return m_zebra; }
    void setZebraUpperLimit(bool on, int limit);
    void setZebraLowerLimit(bool on, int limit);
    bool zebraUpperLimitEnabled() const { return m_upperOn; }
    int zebraUpperLimit() const { return m_upperLimit; }
    bool zebraLowerLimitEnabled() const { return m_lowerOn; }
    int zebraLowerLimit() const { return m_lowerLimit; }
    velora::Animator& zebraAnimator() { return m_zebraAnimator; }
    void enableRedChannel(bool on);
    void enableGreenChannel(bool on);
    void enableBlueChannel(bool on);
    void enableAllChannels();
    void setStereoOrientation(StereoOrientation orientation);
    void enableStereoTest(bool on);
    void setAnamorphOff();
    void setAnamorphVerticalCompressed();
    void setAnamorphHorizontalStretched();
    void setBackgroundColor(float red, float green, float blue);

    // The effects' default content size comes from these two, so they must not ask an effect for
    // its content size in turn, or the calls would recurse without end.
    int getImageWidth();
    int getImageHeight();
    int getContentWidth();
    int getContentHeight();
    // The offsets count image pixels, not widget pixels: the crop effect multiplies them by the
    // zoom, so an offset of 10 at zoom 2 shifts the content by 20 widget pixels.
    float getContentXOffset();
    float getContentYOffset();

    // Public because an effect may draw the image itself before its overlay, as the dead pixel
    // effect does.
    void renderImage(int x, int y, bool mirrored);
    void pickColor(const QPoint& position);

    // The fragment program text for the current settings.
    std::string fragmentShaderText();
    bool picking() const { return m_picking; }

signals:
    void imageChanged();
    // The type is spelled out instead of using the typedef because Qt compares signal parameter
    // types by their text in string-based connections.
    void colorPicking(int x, int y, Tuple4<int> color);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    ErrorValue createShader();
    void renderErrorMessage();
    void setChannelView(int view);
    void setAnamorph(int mode);
    velora::Texture* firstValidTexture();

    // Held by reference, so the viewer must outlive this widget.
    KivoViewer& m_viewer;
    velora::Texture m_image;
    velora::Texture m_left;
    velora::Texture m_right;
    float m_background[4];
    bool m_initialised;
    bool m_picking;
    bool m_zebra;
    bool m_upperOn;
    int m_upperLimit;
    bool m_lowerOn;
    int m_lowerLimit;
    QTimer m_repaintTimer;
    velora::Animator m_zebraAnimator;
    double m_displayMin;
    double m_displayMax;
    bool m_stereoTest;
    StereoOrientation m_stereoOrientation;
    int m_anamorph;
    int m_channelView;
    velora::Shader m_shader;
    // Members are built in this order and destroyed in reverse, so the effects go before the
    // textures and settings above them. Their constructors receive a view that is not finished yet
    // and may rely only on its base classes and the earlier members.
    KivoViewSfxPan m_pan;
    KivoViewSfxCrop m_crop;
    KivoViewSfxGeometry m_geometry;
    KivoViewSfxDeadPixel m_deadPixel;
    Kivo::Viewer::SfxHistogram m_histogram;
    Kivo::Viewer::SfxProfiles m_profiles;
    ErrorValue m_error;
    QFont m_errorFont;
};

#endif

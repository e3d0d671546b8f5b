#ifndef OSTRAIP_OSTRARGBIRIMG_H
#define OSTRAIP_OSTRARGBIRIMG_H

#include "OstraIP/OstraRGBImg.h"

// Four-plane image (red, green, blue, infrared) with a ready-made RGB view `rgb` laid over the
// current views of the first three planes. `rgb` holds no share of that memory: every member
// that re-places the planes rebuilds it (mapRGB), and a failure part-way never leaves it
// describing memory the planes have given up.
// Instantiated for unsigned char, unsigned short, int, float and double.
template <class T>
class OstraRGBIrImg
{
public:
    OstraRGBIrImg();
    OstraRGBIrImg(const OstraRGBIrImg& src);
    OstraRGBIrImg(SInt h, SInt w, Ravell::Alignment al);
    OstraRGBIrImg(SInt h, SInt w, Ravell::LinBuf<T> buf);
    OstraRGBIrImg(SInt h, SInt w, Ravell::LinBuf<T> r, Ravell::LinBuf<T> g, Ravell::LinBuf<T> b, Ravell::LinBuf<T> ir);
    // The four matrices must have the same view size.
    OstraRGBIrImg(const Ravell::matrix<T>& r, const Ravell::matrix<T>& g, const Ravell::matrix<T>& b,
                  const Ravell::matrix<T>& ir);
    OstraRGBIrImg(const OstraRGBIrImg& src, Ravell::AOI aoi);

    OstraRGBIrImg& operator=(const OstraRGBIrImg&) = delete;

    // Lays rgb over the current views of the red, green and blue planes.
    bool mapRGB();

    bool map(SInt h, SInt w, Ravell::LinBuf<T> r, Ravell::LinBuf<T> g, Ravell::LinBuf<T> b, Ravell::LinBuf<T> ir);
    bool map(const OstraRGBImg<T>& src, const Ravell::matrix<T>& ir);
    bool map(const Ravell::matrix<T>& r, const Ravell::matrix<T>& g, const Ravell::matrix<T>& b,
             const Ravell::matrix<T>& ir);
    bool map(const OstraRGBIrImg& src, Ravell::AOI aoi);

    OstraRGBIrImg aoi(SInt y, SInt dy, SInt x, SInt dx) const;
    OstraRGBIrImg aoi(Ravell::AOI aoi) const;
    OstraRGBIrImg caoi(SInt dy, SInt dx) const;
    bool setAOI(const Ravell::AOI& aoi);
    void resetAOI();

    bool adjust(SInt h, SInt w, Ravell::Alignment al);
    ErrorValue adjustEv(SInt h, SInt w, Ravell::Alignment al);

    SInt DX() const { return m_red.DX(); }
    SInt DY() const { return m_red.DY(); }
    SInt DC() const { return 4; }
    Ravell::matrix<T>& operator[](SInt i) { return *planes[i]; }
    const Ravell::matrix<T>& operator[](SInt i) const { return *planes[i]; }

    // Plane-wise operations, defined in their own translation unit.
#include "OstraIP/OstraRGBIrImgOps.inc"

    Ravell::matrix<T> m_red;
    Ravell::matrix<T> m_green;
    Ravell::matrix<T> m_blue;
    Ravell::matrix<T> m_ir;
    OstraRGBImg<T> rgb;
    Ravell::matrix<T>* planes[4];

private:
    void setPlaneTable();
    void clearRGB();
    void repairRGB();
    bool rgbFollowsViews() const;
    bool rgbOnFullFrames() const;
    const Ravell::matrix<T>& ownPlaneFor(const Ravell::matrix<T>& m) const;
};

#endif

#ifndef OSTRAIP_OSTRATRIRGBIMG_H
#define OSTRAIP_OSTRATRIRGBIMG_H

#include "OstraIP/OstraRGBImg.h"

// Three RGB images of one size: nine planes, plane 3*i + c being colour c of image i.
// Instantiated for unsigned short.
template <class T>
class OstraTriRGBImg
{
public:
    OstraTriRGBImg();
    OstraTriRGBImg(SInt h, SInt w);
    OstraTriRGBImg(SInt h, SInt w, Ravell::LinBuf<T> buf);
    OstraTriRGBImg(const OstraTriRGBImg&) = delete;
    OstraTriRGBImg& operator=(const OstraTriRGBImg&) = delete;

    bool map(SInt h, SInt w, Ravell::LinBuf<T> buf);
    bool setAOI(const Ravell::AOI& aoi);
    void resetAOI();

    SInt DX() const { return m_img0.DX(); }
    SInt DY() const { return m_img0.DY(); }
    OstraRGBImg<T>& operator[](SInt i) { return *images[i]; }
    const OstraRGBImg<T>& operator[](SInt i) const { return *images[i]; }

    // Plane-wise operations, defined in their own translation unit.
#include "OstraIP/OstraTriRGBImgOps.inc"

    OstraRGBImg<T> m_img0;
    OstraRGBImg<T> m_img1;
    OstraRGBImg<T> m_img2;
    OstraRGBImg<T>* images[3];

private:
    void setImageTable();
};

#endif

#ifndef OSTRAIP_OSTRATRIIMG_H
#define OSTRAIP_OSTRATRIIMG_H

#include "OstraIP/OstraAOI.h"
#include "OstraIP/OstraAlignment.h"
#include "OstraIP/OstraLinBuf.h"
#include "OstraIP/OstraMatrix.h"

// Three planes of one size without colour meaning; the element of OstraTriImgSeq.
// Instantiated for unsigned short and int.
template <class T>
class OstraTriImg
{
public:
    OstraTriImg();
    OstraTriImg(SInt h, SInt w, Ravell::Alignment al);
    OstraTriImg(SInt h, SInt w, Ravell::LinBuf<T> buf);
    OstraTriImg(const OstraTriImg&) = delete;
    OstraTriImg& operator=(const OstraTriImg&) = delete;

    bool map(SInt h, SInt w, Ravell::LinBuf<T> buf);
    bool setAOI(const Ravell::AOI& aoi);
    void resetAOI();

    SInt DX() const { return m_plane0.DX(); }
    SInt DY() const { return m_plane0.DY(); }
    Ravell::matrix<T>& operator[](SInt i) { return *planes[i]; }
    const Ravell::matrix<T>& operator[](SInt i) const { return *planes[i]; }

    // Plane-wise operations, defined in their own translation unit.
#include "OstraIP/OstraTriImgOps.inc"

    Ravell::matrix<T> m_plane0;
    Ravell::matrix<T> m_plane1;
    Ravell::matrix<T> m_plane2;
    Ravell::matrix<T>* planes[3];

private:
    void setPlaneTable();
};

// A sequence of n three-plane images of one size, each plane its own block.
// Instantiated for unsigned short and int.
template <class T>
class OstraTriImgSeq
{
public:
    OstraTriImgSeq(SInt n, SInt h, SInt w);
    ~OstraTriImgSeq();
    OstraTriImgSeq(const OstraTriImgSeq&) = delete;
    OstraTriImgSeq& operator=(const OstraTriImgSeq&) = delete;

    SInt dN() const { return n; }
    OstraTriImg<T>& operator[](SInt i) { return *images[i]; }
    const OstraTriImg<T>& operator[](SInt i) const { return *images[i]; }
    // Size of plane 0 of image 0; 0 for an empty sequence.
    SInt DX() const { return n > 0 ? images[0]->DX() : 0; }
    SInt DY() const { return n > 0 ? images[0]->DY() : 0; }

    bool setAOI(const Ravell::AOI& aoi);
    void resetAOI();

    // Plane-wise operations over all images, defined in their own translation unit.
#include "OstraIP/OstraTriImgSeqOps.inc"

    OstraTriImg<T>** images;
    SInt n;
};

#endif

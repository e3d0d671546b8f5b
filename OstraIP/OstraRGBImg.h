#ifndef OSTRAIP_OSTRARGBIMG_H
#define OSTRAIP_OSTRARGBIMG_H

#include "OstraIP/OstraAOI.h"
#include "OstraIP/OstraAlignment.h"
#include "OstraIP/OstraLinBuf.h"
#include "OstraIP/OstraMatrix.h"

// Colour image: red, green and blue planes of one size. Geometric operations act on the three
// planes in order and undo nothing when a later plane fails.
// Instantiated for unsigned char, unsigned short, int, unsigned int, float and double.
template <class T>
class OstraRGBImg
{
public:
    OstraRGBImg();
    // Duplicates every plane (same full frame, view and area), sharing its memory.
    OstraRGBImg(const OstraRGBImg& src);
    // Three separately allocated planes of h x w.
    OstraRGBImg(SInt h, SInt w, Ravell::Alignment al);
    // Three consecutive planes of one caller buffer.
    OstraRGBImg(SInt h, SInt w, Ravell::LinBuf<T> buf);
    OstraRGBImg(SInt h, SInt w, Ravell::LinBuf<T> r, Ravell::LinBuf<T> g, Ravell::LinBuf<T> b);
    // A view of the area aoi of src.
    OstraRGBImg(const OstraRGBImg& src, Ravell::AOI aoi);

    // The plane table must keep pointing at this object's own planes.
    OstraRGBImg& operator=(const OstraRGBImg&) = delete;
    // Writes v into every element of the three views (after the self test).
    void operator=(T v);

    bool map(SInt h, SInt w, Ravell::LinBuf<T> buf);
    bool map(SInt h, SInt w, Ravell::LinBuf<T> r, Ravell::LinBuf<T> g, Ravell::LinBuf<T> b);
    bool map(const Ravell::matrix<T>& r, const Ravell::matrix<T>& g, const Ravell::matrix<T>& b);
    bool map(const OstraRGBImg& src);
    bool map(const OstraRGBImg& src, Ravell::AOI aoi);

    OstraRGBImg aoi(SInt y, SInt dy, SInt x, SInt dx) const;
    OstraRGBImg aoi(Ravell::AOI aoi) const;
    OstraRGBImg caoi(SInt dy, SInt dx) const;
    bool setAOI(const Ravell::AOI& aoi);
    void resetAOI();

    bool adjust(SInt h, SInt w, Ravell::Alignment al);
    ErrorValue adjustEv(SInt h, SInt w, Ravell::Alignment al);

    SInt DX() const { return m_red.DX(); }
    SInt DY() const { return m_red.DY(); }
    SInt DC() const { return 3; }
    Ravell::matrix<T>& operator[](SInt i) { return *planes[i]; }
    const Ravell::matrix<T>& operator[](SInt i) const { return *planes[i]; }

    // Checks the plane table and the equal plane sizes; throws an internal error otherwise.
    bool selftest(const char* name);

    // Plane-wise operations, defined in their own translation unit.
#include "OstraIP/OstraRGBImgOps.inc"

    Ravell::matrix<T> m_red;
    Ravell::matrix<T> m_green;
    Ravell::matrix<T> m_blue;
    Ravell::matrix<T>* planes[3];

private:
    void setPlaneTable();
};

#endif

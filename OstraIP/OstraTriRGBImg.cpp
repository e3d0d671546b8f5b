/*
 * Handles three RGB images as nine planes numbered straight through, so that one buffer can be
 * spread over them and one area of interest set on all. Each constructor fills the images table
 * first, because the loops find plane k as colour k % 3 of image k / 3. Calls that return bool
 * stop at the first plane that refuses and leave the earlier ones changed.
 */
#include "OstraIP/OstraTriRGBImg.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::detail::planePart;

template <class T>
void OstraTriRGBImg<T>::setImageTable()
{
    images[0] = &m_img0;
    images[1] = &m_img1;
    images[2] = &m_img2;
}

template <class T>
OstraTriRGBImg<T>::OstraTriRGBImg()
{
    setImageTable();
}

template <class T>
OstraTriRGBImg<T>::OstraTriRGBImg(SInt h, SInt w)
    : m_img0(h, w, Alignment()), m_img1(h, w, Alignment()), m_img2(h, w, Alignment())
{
    setImageTable();
}

// The part numbers have to follow the same order as map(): image 1 takes parts 3 to 5, so part 5
// is its colour 2 in both.
template <class T>
OstraTriRGBImg<T>::OstraTriRGBImg(SInt h, SInt w, LinBuf<T> buf)
    : m_img0(h, w, planePart(buf, h, w, 0, 9), planePart(buf, h, w, 1, 9), planePart(buf, h, w, 2, 9)),
      m_img1(h, w, planePart(buf, h, w, 3, 9), planePart(buf, h, w, 4, 9), planePart(buf, h, w, 5, 9)),
      m_img2(h, w, planePart(buf, h, w, 6, 9), planePart(buf, h, w, 7, 9), planePart(buf, h, w, 8, 9))
{
    setImageTable();
}

template <class T>
bool OstraTriRGBImg<T>::map(SInt h, SInt w, LinBuf<T> buf)
{
    for (SInt k = 0; k < 9; ++k)
        if (!(*images[k / 3])[k % 3].map(h, w, planePart(buf, h, w, k, 9)))
            return false;
    return true;
}

template <class T>
bool OstraTriRGBImg<T>::setAOI(const AOI& aoi)
{
    // Copied so that the nine planes get equal values even if aoi refers to data that setting a
    // plane's area changes.
    const AOI a = aoi;
    for (SInt k = 0; k < 9; ++k)
        if (!(*images[k / 3])[k % 3].setAOI(a))
            return false;
    return true;
}

template <class T>
void OstraTriRGBImg<T>::resetAOI()
{
    for (SInt k = 0; k < 9; ++k)
        (*images[k / 3])[k % 3].resetAOI();
}

template class OstraTriRGBImg<unsigned short>;

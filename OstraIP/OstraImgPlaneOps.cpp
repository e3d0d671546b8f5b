// Plane-wise operations of the image classes: each applies the matrix member of the same name to
// every plane in order. A failure on one plane ends the operation with the planes before it
// already changed.

#include "OstraIP/OstraMatrixIP.h"
#include "OstraIP/OstraVec.h"

using Ravell::AOI;
using Ravell::matrix;
using Ravell::vec;

namespace
{
// The RGB image's own plane members, in order (not the plane table, which selftest checks).
template <class T, class F>
void eachPlane(OstraRGBImg<T>& im, F f)
{
    // Centroid numbers its results by this order. f is taken by value and its result is dropped,
    // so a callable that counts must hold its counter by reference, and a plane returning false
    // cannot stop the walk.
    f(im.m_red);
    f(im.m_green);
    f(im.m_blue);
}

// Goes through the pointer table, unlike the RGB overload, so its four entries must point at live
// matrices before a plane-wise operation is called.
template <class T, class F>
void eachPlane(OstraRGBIrImg<T>& im, F f)
{
    for (SInt k = 0; k < 4; ++k)
        f(*im.planes[k]);
}

template <class T, class F>
void eachPlane(OstraTriImg<T>& im, F f)
{
    f(im.m_plane0);
    f(im.m_plane1);
    f(im.m_plane2);
}

// Images are taken in index order and each one's planes in the order of its own overload, giving 3
// x 3 = 9 calls of f. The inner call is resolved by the image type, so the overload for that type
// has to be declared above this one.
template <class T, class F>
void eachPlane(OstraTriRGBImg<T>& im, F f)
{
    for (SInt i = 0; i < 3; ++i)
        eachPlane(*im.images[i], f);
}

// The length comes from seq.n: with n = 2 the walk covers 6 planes, with n zero or negative it
// touches nothing. The first n entries of images must point at live images.
template <class T, class F>
void eachPlane(OstraTriImgSeq<T>& seq, F f)
{
    for (SInt i = 0; i < seq.n; ++i)
        eachPlane(*seq.images[i], f);
}
} // namespace

// Members common to every class: set, add, sub, mul, div, invertAt, rshift, swapBytes.
#define OSTRA_PLANE_OPS(CLASS)                                                                                         \
    template <class T>                                                                                                 \
    void CLASS<T>::add(T v)                                                                                            \
    {                                                                                                                  \
        eachPlane(*this, [v](matrix<T>& m) { m.add(v); });                                                             \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::sub(T v)                                                                                            \
    {                                                                                                                  \
        eachPlane(*this, [v](matrix<T>& m) { m.sub(v); });                                                             \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::mul(T v)                                                                                            \
    {                                                                                                                  \
        eachPlane(*this, [v](matrix<T>& m) { m.mul(v); });                                                             \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::div(T v)                                                                                            \
    {                                                                                                                  \
        eachPlane(*this, [v](matrix<T>& m) { m.div(v); });                                                             \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::invertAt(T v)                                                                                       \
    {                                                                                                                  \
        eachPlane(*this, [v](matrix<T>& m) { m.invertAt(v); });                                                        \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::rshift(long n)                                                                                      \
    {                                                                                                                  \
        eachPlane(*this, [n](matrix<T>& m) { m.rshift(n); });                                                          \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void CLASS<T>::swapBytes()                                                                                         \
    {                                                                                                                  \
        eachPlane(*this, [](matrix<T>& m) { m.swapBytes(); });                                                         \
    }

// Each line defines seven member templates for one class; set is not among them and is written out
// per class below. No semicolon follows because the expansion ends with a function body. A further
// class needs its own eachPlane overload before it can be added here.
OSTRA_PLANE_OPS(OstraRGBImg)
OSTRA_PLANE_OPS(OstraRGBIrImg)
OSTRA_PLANE_OPS(OstraTriImg)
OSTRA_PLANE_OPS(OstraTriImgSeq)
OSTRA_PLANE_OPS(OstraTriRGBImg)

// -- set -------------------------------------------------------------------------------------------

template <class T>
void OstraRGBImg<T>::set(T v)
{
    // Comes before the first write, so if selftest throws, this call has not yet written to a
    // plane. The arithmetic members generated above have no such step.
    selftest("set");
    eachPlane(*this, [v](matrix<T>& m) { m.set(v); });
}

// Gives each plane its own value: set(10, 20, 30) fills red with 10, green with 20 and blue with
// 30. Unlike the one-value overload it does not call selftest.
template <class T>
void OstraRGBImg<T>::set(T v0, T v1, T v2)
{
    m_red.set(v0);
    m_green.set(v1);
    m_blue.set(v2);
}

template <class T>
void OstraRGBIrImg<T>::set(T v)
{
    eachPlane(*this, [v](matrix<T>& m) { m.set(v); });
}

template <class T>
void OstraTriImg<T>::set(T v)
{
    eachPlane(*this, [v](matrix<T>& m) { m.set(v); });
}

template <class T>
void OstraTriImgSeq<T>::set(T v)
{
    eachPlane(*this, [v](matrix<T>& m) { m.set(v); });
}

// The RGB images' self-tests are not run.
template <class T>
void OstraTriRGBImg<T>::set(T v)
{
    // Goes down to the nine matrices directly instead of through each image's own set, which would
    // call selftest.
    eachPlane(*this, [v](matrix<T>& m) { m.set(v); });
}

// -- outside a rectangle -----------------------------------------------------------------------------

template <class T>
void OstraRGBImg<T>::setOutsideOfAOI(const AOI& aoi, T v)
{
    // aoi can be captured by reference because the walk finishes before this call returns. The
    // same rectangle and value go to each plane.
    eachPlane(*this, [&aoi, v](matrix<T>& m) { m.setOutsideOfAOI(aoi, v); });
}

template <class T>
void OstraRGBIrImg<T>::setOutsideOfAOI(const AOI& aoi, T v)
{
    eachPlane(*this, [&aoi, v](matrix<T>& m) { m.setOutsideOfAOI(aoi, v); });
}

// -- centroid ----------------------------------------------------------------------------------------

template <class T>
typename OstraRGBImg<T>::Centroids OstraRGBImg<T>::Centroid()
{
    Centroids c;
    // Index into the flat result array, two slots per plane: red fills v[0] and v[1], green v[2]
    // and v[3], blue v[4] and v[5].
    int k = 0;
    // k is captured by reference so that the count carries on from plane to plane. Changing the
    // plane order in eachPlane would change which slots a colour gets.
    eachPlane(*this,
              [&c, &k](matrix<T>& m)
              {
                  const std::pair<double, double> rc = m.Centroid();
                  c.v[k++] = rc.first;
                  c.v[k++] = rc.second;
              });
    return c;
}

// -- look-up tables and column resorting (three-plane images and sequences) -------------------------

template <class T>
void OstraTriImg<T>::applyLUT(const vec<T>& lut)
{
    eachPlane(*this, [&lut](matrix<T>& m) { m.applyLUT(lut); });
}

// The pointer is handed on unchanged, so each plane starts from the same luts[0]; nothing here
// advances it per plane or checks it for null.
template <class T>
void OstraTriImg<T>::applyLUTs32(vec<T>* luts)
{
    eachPlane(*this, [luts](matrix<T>& m) { m.applyLUTs32(luts); });
}

// Written out because eachPlane drops return values. The && chain stops at the first false: if
// plane 1 returns false, plane 2 is not called while plane 0 has already been processed, so after
// a false result the planes may differ in column order.
template <class T>
bool OstraTriImg<T>::resortColumns(long n)
{
    return m_plane0.resortColumns(n) && m_plane1.resortColumns(n) && m_plane2.resortColumns(n);
}

template <class T>
void OstraTriImgSeq<T>::applyLUT(const vec<T>& lut)
{
    eachPlane(*this, [&lut](matrix<T>& m) { m.applyLUT(lut); });
}

template <class T>
void OstraTriImgSeq<T>::applyLUTs32(vec<T>* luts)
{
    eachPlane(*this, [luts](matrix<T>& m) { m.applyLUTs32(luts); });
}

// The parameter is named count because n is the member holding the number of images; calling it n,
// as in OstraTriImg, would shadow that member and change the loop bound.
template <class T>
bool OstraTriImgSeq<T>::resortColumns(long count)
{
    // Stops at the first image that returns false and leaves the later ones untouched; an empty
    // sequence skips the loop and gives true.
    for (SInt i = 0; i < n; ++i)
        if (!images[i]->resortColumns(count))
            return false;
    return true;
}

// -- explicit instances ------------------------------------------------------------------------------

#define OSTRA_PLANE_OPS_INSTANTIATE(CLASS, T)                                                                          \
    template void CLASS<T>::set(T);                                                                                    \
    template void CLASS<T>::add(T);                                                                                    \
    template void CLASS<T>::sub(T);                                                                                    \
    template void CLASS<T>::mul(T);                                                                                    \
    template void CLASS<T>::div(T);                                                                                    \
    template void CLASS<T>::invertAt(T);                                                                               \
    template void CLASS<T>::rshift(long);                                                                              \
    template void CLASS<T>::swapBytes();

// The member templates are defined in this source file, so other sources can link just the class
// and type pairs instantiated here. The three-value set is a separate overload and needs its own
// line besides the set(T) of the shared list.
#define OSTRA_RGB_INSTANTIATE(T)                                                                                       \
    OSTRA_PLANE_OPS_INSTANTIATE(OstraRGBImg, T)                                                                        \
    template void OstraRGBImg<T>::set(T, T, T);                                                                        \
    template void OstraRGBImg<T>::setOutsideOfAOI(const AOI&, T);                                                      \
    template OstraRGBImg<T>::Centroids OstraRGBImg<T>::Centroid();

#define OSTRA_RGBIR_INSTANTIATE(T)                                                                                     \
    OSTRA_PLANE_OPS_INSTANTIATE(OstraRGBIrImg, T)                                                                      \
    template void OstraRGBIrImg<T>::setOutsideOfAOI(const AOI&, T);

// CLASS is a parameter because OstraTriImg and OstraTriImgSeq define the same three extra members
// with the same signatures.
#define OSTRA_TRI_INSTANTIATE(CLASS, T)                                                                                \
    OSTRA_PLANE_OPS_INSTANTIATE(CLASS, T)                                                                              \
    template void CLASS<T>::applyLUT(const vec<T>&);                                                                   \
    template void CLASS<T>::applyLUTs32(vec<T>*);                                                                      \
    template bool CLASS<T>::resortColumns(long);

// Instantiating compiles each listed body, so matrix<T> must provide the called members for each T
// named here, rshift and swapBytes on float and double included. The lists differ by class:
// unsigned int appears for OstraRGBImg alone, and OstraTriRGBImg gets the shared list for unsigned
// short.
OSTRA_RGB_INSTANTIATE(unsigned char)
OSTRA_RGB_INSTANTIATE(unsigned short)
OSTRA_RGB_INSTANTIATE(int)
OSTRA_RGB_INSTANTIATE(unsigned int)
OSTRA_RGB_INSTANTIATE(float)
OSTRA_RGB_INSTANTIATE(double)

OSTRA_RGBIR_INSTANTIATE(unsigned char)
OSTRA_RGBIR_INSTANTIATE(unsigned short)
OSTRA_RGBIR_INSTANTIATE(int)
OSTRA_RGBIR_INSTANTIATE(float)
OSTRA_RGBIR_INSTANTIATE(double)

OSTRA_TRI_INSTANTIATE(OstraTriImg, unsigned short)
OSTRA_TRI_INSTANTIATE(OstraTriImg, int)
OSTRA_TRI_INSTANTIATE(OstraTriImgSeq, unsigned short)
OSTRA_TRI_INSTANTIATE(OstraTriImgSeq, int)

OSTRA_PLANE_OPS_INSTANTIATE(OstraTriRGBImg, unsigned short)

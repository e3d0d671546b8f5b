#ifndef OSTRAIP_OSTRAMATRIXLIB_DRAW_H
#define OSTRAIP_OSTRAMATRIXLIB_DRAW_H

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraRGBImg.h"

// A pair of values; for positions the row first, then the column.
template <class T>
struct Group2
{
    T first;
    T second;
    Group2() : first(T()), second(T()) {}
    Group2(T a, T b) : first(a), second(b) {}
};

namespace Ravell
{
// Markers in a 16-bit view (row, column of the view). A dot is drawn whole or not at all.
void DrawDot2(matrix<unsigned short>& m, Group2<long> centre, unsigned short value);
void DrawDot3(matrix<unsigned short>& m, Group2<long> centre, unsigned short value);
void DrawDot4(matrix<unsigned short>& m, Group2<long> centre, unsigned short value);
void DrawDot5(matrix<unsigned short>& m, Group2<long> centre, unsigned short value);
void DrawDot7(matrix<unsigned short>& m, Group2<long> centre, unsigned short value);
// Bresenham line from the end with the smaller major coordinate, that end included, the other
// excluded; row 0 and column 0 are never drawn, and an end outside rows/columns 1 .. D-1 draws nothing.
void DrawLine(matrix<unsigned short>& m, Group2<long> p1, Group2<long> p2, unsigned short value);
void DrawCross1(matrix<unsigned short>& m, Group2<long> centre, long size, unsigned short value);
void DrawCross3(matrix<unsigned short>& m, Group2<long> centre, long size, unsigned short value);
// A closed 16-sided polygon of radius 100 around the centre: edges in planes 0 and 2, marks in plane 1.
int TestDrawLine(OstraRGBImg<unsigned short>& image, Group2<long> centre);
// Element (i, j) = (i * rowStep + j * colStep) modulo 65536.
void PicFillTstPat(matrix<unsigned short>& m, long rowStep, long colStep);
} // namespace Ravell

#endif

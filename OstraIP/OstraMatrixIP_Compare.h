#ifndef OSTRAIP_OSTRAMATRIXIP_COMPARE_H
#define OSTRAIP_OSTRAMATRIXIP_COMPARE_H

#include <vector>

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraTypes.h"

namespace Math
{
// A plain pair: x, then y.
template <class T>
struct V2T
{
    T x;
    T y;
    V2T() : x(T()), y(T()) {}
    V2T(T xv, T yv) : x(xv), y(yv) {}
};
typedef V2T<double> V2Type;
} // namespace Math

namespace Ravell
{
// -- comparison ---------------------------------------------------------------------------------------
EVT ImageDiff(SInt& MaxDiff, const matrix<unsigned char>& first, const matrix<unsigned char>& second);
EVT ImageDiff(SInt& MaxDiff, const matrix<unsigned short>& first, const matrix<unsigned short>& second);
EVT ImageDiff(SInt& MaxDiff, const img<unsigned short>& first, const img<unsigned short>& second);
// The largest absolute difference, or -1 on error (logged).
SInt ImageDiff(const matrix<unsigned char>& first, const matrix<unsigned char>& second);
SInt ImageDiff(const matrix<unsigned short>& first, const matrix<unsigned short>& second);
SInt ImageDiff(const img<unsigned short>& first, const img<unsigned short>& second);

// A 65536-entry table that maps the levels of Src so that its histogram follows that of Dst.
EVT CalcMatchHisLut(const matrix<unsigned short>& Src, const matrix<unsigned short>& Dst, U16* Lut, U16 DbgLvl);
EVT ImageMatchHis(matrix<unsigned short>& Src, const matrix<unsigned short>& Dst, U16 DbgLvl);
EVT CalcThPercentil(U16& Low, U16& High, U16& Tresh, const matrix<unsigned short>& image, double LowPercent,
                    double HighPercent, double Ratio, U16 DbgLvl);
EVT CalcColorShift(const matrix<unsigned short>& first, const matrix<unsigned short>& second, Math::V2T<double>& Sft,
                   Math::V2T<double>& Sym, U16 DbgLvl);

// Fractional position of x in a monotonic table; errors are thrown.
double FindIndex(const double* data, SInt AnzData, double x);
double FindIndex(const std::vector<double>& data, double x);
// Gaussian-weighted reading of a table at a fractional position; errors are thrown.
double GaussIP(const double* data, SInt AnzData, double x, double sigma);
} // namespace Ravell

#endif

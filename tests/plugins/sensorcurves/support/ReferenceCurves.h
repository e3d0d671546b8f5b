/*
 * Computes the expected tables from closed formulas, in double precision apart from a few float
 * constants. Small curve objects derive their constants once in the constructor and then map
 * single values. The table functions sample those curves over all 16-bit codes, chain them where a
 * table needs several stages, rescale between black and white, and round and clamp to integers.
 * Tests compare the results exactly, so even the order of the arithmetic matters: a rearranged but
 * equal formula can move an entry by one.
 */
#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_REFERENCECURVES_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_REFERENCECURVES_H

// A second, deliberately plain writing of the current curve maths and table formulas, kept apart
// from the library so that the tables can be compared entry for entry.

#include <cmath>
#include <cstdint>
#include <vector>

namespace reference
{
struct Param
{
    double nominalSpeed, blackSignal, midGraySignal, encodingGain, encodingOffset, encodingBlack, cutPoint;
};

// The quotients are formed in float and only then widened, so they carry float rounding. Dividing
// in double would give slightly different constants and could change table entries.
inline const Param norva = {double(400.0f),           double(16.0f / 4095.0f),  double(0.01f),
                            double(262.5f / 1023.0f), double(400.0f / 1023.0f), double(95.0f / 1023.0f),
                            double(1.0f / 9.0f)};

// Fills w with the cubic Hermite weights at x: w[0] and w[1] for the values at x0 and x1, w[2] and
// w[3] for the slopes there. Halfway along an interval of length 1 they are 0.5, 0.5, 0.125 and
// -0.125. x0 and x1 must differ.
inline void hermite(double x, double x0, double x1, double* w)
{
    double d = x1 - x0, t = (x - x0) / d, u = 1.0 - t;
    w[0] = (t + t + 1.0) * u * u;
    w[1] = (t * (-2.0) + 3.0) * t * t;
    w[2] = d * t * u * u;
    w[3] = -d * t * t * u;
}

struct Vexil
{
    Param p;
    double gain = 0, grey = 0, encGain = 0, encOffset = 0, blackOffset = 0, slope = 0, lineOffset = 0, max = 0;

    Vexil(const Param& param, double asa) : p(param)
    {
        // The straight part is the tangent of log10 at cutPoint, so value and slope both agree
        // where raw() changes from one to the other.
        slope = 1.0 / (p.cutPoint * std::log(10.0));
        lineOffset = std::log10(p.cutPoint) - p.cutPoint * slope;
        // A speed below 1 falls back to the nominal speed, which gives a gain of 1.
        double a = asa >= 1.0 ? asa : p.nominalSpeed;
        gain = a / p.nominalSpeed;
        grey = p.midGraySignal / gain;
        // Every doubling of the speed lowers the encoding gain by 0.11 / 3 of its base value:
        // twice the nominal speed gives a factor of about 0.9633.
        encGain = p.encodingGain * ((std::log(gain) / std::log(2.0)) * (-0.11) / 3 + 1);
        encOffset = p.encodingOffset;
        // blackOffset and encOffset depend on each other, so three rounds of substitution
        // approximate the pair. The number of rounds is part of the result; another count would
        // give other tables.
        for (int k = 0; k < 3; ++k)
        {
            blackOffset = ((p.encodingBlack - encOffset) / encGain - lineOffset) / slope;
            encOffset = p.encodingOffset - encGain * std::log10(blackOffset + 1);
        }
        // Must come last, since raw() reads the constants set above.
        max = raw(1.0);
    }
    double raw(double x) const
    {
        // t is the exposure in units of grey, shifted by blackOffset. An input of blackSignal +
        // grey gives t = blackOffset + 1, which on the logarithmic part encodes to encodingOffset.
        double t = blackOffset + (x - p.blackSignal) / grey;
        double r = p.cutPoint < t ? std::log10(t) : lineOffset + slope * t;
        return encOffset + encGain * r;
    }
    double value(double x) const
    {
        double v = raw(x);
        if (v < 0)
            return 0;
        // Where full scale would encode above 1, a shoulder bends the part from 0.8 to max into
        // 0.8 to 1. It leaves 0.8 with slope 1 and reaches 1 at v = max with slope k * k.
        if (v > 0.8 && max > 1.0)
        {
            double w[4];
            hermite(v, 0.8, max, w);
            double k = 0.2 / (max - 0.8);
            return ((w[0] * 0.8 + w[1]) + w[2]) + w[3] * k * k;
        }
        return v;
    }
};

struct ToneMap
{
    double x[5], y[5], m[5];
    ToneMap(double a, double b)
        : x{0.0, 0.256, 0.391, 0.606, 1.0}, y{0.0, 0.14 + 0.03 * a, 0.4, 0.86 - 0.03 * b, 1.0},
          m{0.266 + 0.1 * a, 1.208 - 0.052 * a, 2.3986 - 0.15725 * (b + a), 1.2591 + 0.2331 * b, 0.055 + 0.05 * b}
    {
    }
    double value(double v) const
    {
        if (v < x[0])
            return y[0];
        // The first knot above v selects the segment: 0.3 lies between 0.256 and 0.391, so i is 1.
        // From 1.0 upwards no segment matches and the last knot's value is returned.
        for (int i = 0; i < 4; ++i)
        {
            if (v < x[i + 1])
            {
                double w[4];
                hermite(v, x[i], x[i + 1], w);
                return ((w[0] * y[i] + y[i + 1] * w[1]) + m[i] * w[2]) + m[i + 1] * w[3];
            }
        }
        return y[4];
    }
};

// A power curve with a straight line near zero. b is the input where they meet, and dividing by s
// makes the line reach the power part's value there. For power 2.725 and offset 0.097, b is about
// 0.0562. The power must be above 1 and the offset above 0.
struct Pfwl
{
    double g, a, b, s;
    Pfwl(double power, double offset) : g(power), a(offset)
    {
        double d = g - 1;
        b = a / d;
        s = (std::pow(a + 1, g) * std::pow(d, d)) / (std::pow(g, g) * std::pow(a, d));
    }
    double value(double v) const { return b < v ? std::pow((a + v) / (a + 1), g) : v / s; }
    // The break sits at b / s here, because that is the value the forward curve gives at b.
    double inverse(double v) const { return b / s < v ? (a + 1) * std::pow(v, 1 / g) - a : s * v; }
};

// The conversion drops the fraction, so callers that want rounding add 0.5 first.
inline int clamp16(double v)
{
    return v < 0 ? 0 : (v > 65535 ? 65535 : int(v));
}

inline std::vector<uint16_t> vexilv3Table(const Param& p, double asa, int maxValue)
{
    Vexil c(p, double(float(asa)));
    std::vector<uint16_t> t(65536);
    for (int i = 0; i < 65536; ++i)
        t[i] = uint16_t(clamp16(std::floor(c.value(double(i) / double(maxValue)) * maxValue + 0.5)));
    return t;
}

inline std::vector<uint16_t> gammaTable(double power, double offset, int maxValue)
{
    Pfwl c(power, offset);
    std::vector<uint16_t> t(65536);
    for (int i = 0; i < 65536; ++i)
        t[i] = uint16_t(clamp16(std::floor(c.inverse(double(i) / double(maxValue)) * maxValue + 0.5)));
    return t;
}

inline std::vector<uint16_t> camera2VideoTable(const Param& p, double asa, double knee, double shoulder)
{
    Vexil v(p, asa);
    ToneMap t(knee, shoulder);
    double b = t.value(v.value(norva.blackSignal)), w = t.value(v.value(1.0));
    // k and o map the black level b to 1024 / 65535 and the white level w to 1, so black lands on
    // code 1024 and full scale on 65535.
    double o = 1024.0 / 65535.0, k = (1 - o) / (w - b), step = 1.0 / 65535;
    std::vector<uint16_t> table(65536);
    for (int i = 0; i < 65536; ++i)
    {
        double y = (t.value(v.value(i * step)) - b) * k + o;
        table[i] = y >= 1.0 ? 65535 : (y <= 0.0 ? 0 : uint16_t(clamp16(y * 65535 + 0.5)));
    }
    return table;
}

// The tone map of the tone-map table: the camera curve, or a look LUT of 12-bit codes.
struct ToneMapV3
{
    ToneMap camera;
    const std::vector<uint16_t>* look;
    ToneMapV3(double knee, double shoulder, const std::vector<uint16_t>* lookLut)
        : camera(knee, shoulder), look(lookLut)
    {
    }
    // Without a look the camera curve answers. With one, the value is interpolated between
    // neighbouring look entries; look is a borrowed pointer, so the vector must outlive this
    // object.
    double tm(double x) const
    {
        if (!look)
            return camera.value(x);
        const std::vector<uint16_t>& v = *look;
        long n = long(v.size());
        if (x >= 1)
            return double(float(v[n - 1]) * (1.0f / 4095.0f));
        double t = double(n - 1) * x;
        long i = long(t);
        if (std::isnan(x) || i < 0 || i + 1 >= n)
            return 0;
        // The fraction is cut to 1/1024 steps and the mix is done in integers. Entries 100 and 200
        // with f = 256 give 128000, which is 125 * 1024 and so stands for code 125.
        int f = int((t - double(i)) * 1024);
        int32_t mixed = int32_t(v[i + 1]) * f + int32_t(v[i]) * (1024 - f);
        return mixed * (1.0 / (4095.0 * 1024.0));
    }
};

struct ToneMapTables
{
    std::vector<uint16_t> lut;
    std::vector<uint16_t> curve12;
};

inline ToneMapTables toneMapV3Tables(double knee, double shoulder, int asa, const Param& p, int maxValue,
                                     const std::vector<uint16_t>* look)
{
    ToneMapV3 t(knee, shoulder, look);
    Vexil v(p, double(asa));
    Pfwl g(2.725, 0.097);
    // The white input is 1 when the shoulder brings full scale to 1, else the lower value full
    // scale really reaches.
    double w = v.max >= 1.0 ? 1.0 : v.max;
    double pb = g.value(t.tm(p.encodingBlack)), pw = g.value(t.tm(w));
    // Black is placed at 5 / 4095 and white at 1, since 5 + 4090 = 4095.
    double scale = (4090.0 / 4095.0) / (pw - pb), offset = 5.0 / 4095.0 - scale * pb;
    ToneMapTables out;
    out.lut.resize(65536);
    for (int i = 0; i < 65536; ++i)
    {
        double y = g.value(t.tm(i * (1.0 / 65535.0)));
        double c = y * scale + offset;
        c = c > 1 ? 1 : c;
        c = c < 0 ? 0 : c;
        double e = c * maxValue + 0.5;
        out.lut[i] = uint16_t(e <= 0 ? 0 : (e >= 65535 ? 65535 : int(e)));
    }
    out.curve12.resize(4096);
    for (int j = 0; j < 4096; ++j)
    {
        // This 12-bit curve holds the tone map alone, without the power stage, and truncates
        // instead of rounding.
        int c = int(t.tm(j * (1.0 / 4095.0)) * 4095);
        out.curve12[j] = uint16_t(c < 0 ? 0 : (c > 4095 ? 4095 : c));
    }
    return out;
}

// The channel-0 entries of a table.
template <class Lut>
std::vector<uint16_t> entries(const Lut& lut)
{
    const unsigned short* v = lut.getValue(0);
    return v ? std::vector<uint16_t>(v, v + lut.getDepth()) : std::vector<uint16_t>();
}
} // namespace reference

#endif

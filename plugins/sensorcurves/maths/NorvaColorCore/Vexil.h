#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_VEXIL_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_VEXIL_H

#include <string>

namespace NorvaColorCore
{
// The camera's logarithmic encoding: linear sensor signal (1.0 full scale) in, encoded signal out.
class Vexil
{
public:
    struct Param
    {
        constexpr Param(double nominalSpeed_, double blackSignal_, double midGraySignal_, double encodingGain_,
                        double encodingOffset_, double encodingBlack_, double cutPoint_)
            : nominalSpeed(nominalSpeed_), blackSignal(blackSignal_), midGraySignal(midGraySignal_),
              encodingGain(encodingGain_), encodingOffset(encodingOffset_), encodingBlack(encodingBlack_),
              cutPoint(cutPoint_)
        {
        }

        double nominalSpeed;   // exposure index of the parameters
        double blackSignal;    // linear signal of black
        double midGraySignal;  // mid grey above black at the nominal speed
        double encodingGain;   // scale of the encoded logarithm
        double encodingOffset; // encoded value of mid grey
        double encodingBlack;  // encoded value of black
        double cutPoint;       // below it the logarithm is replaced by its tangent
    };

    // An ASA of 0 means the nominal speed; so does any other ASA below 1, which the curve cannot
    // take (its exposure gain would stay 0 and every value would divide by it).
    Vexil(const Param& param, double asa);

    // False when the ASA is below 1 or gives the exposure gain the curve already has.
    bool setAsa(double asa);

    double unconstrainedValue(double x) const;
    // Never below 0; encoded values above 0.8 are softly limited so that signal 1.0 gives 1.0.
    double value(double x) const;
    // value(i/n) scaled back to n, rounded half up.
    int value(int i, int n) const;
    double skinValue() const;
    double valueZeroBase(double x) const;
    std::string paramAsText(std::string separator) const;

    const Param& param() const { return m_param; }
    double exposureGain() const { return m_exposureGain; }
    double graySignal() const { return m_graySignal; }
    double encodingGain() const { return m_encodingGain; }
    double encodingOffset() const { return m_encodingOffset; }
    double blackOffset() const { return m_blackOffset; }
    double linSlope() const { return m_linSlope; }
    double linOffset() const { return m_linOffset; }
    double maxValue() const { return m_maxValue; }

private:
    Param m_param;
    double m_exposureGain;
    double m_graySignal;
    double m_encodingGain;
    double m_encodingOffset;
    double m_blackOffset;
    double m_linSlope;
    double m_linOffset;
    double m_maxValue;
};

// The camera's own parameter set: each value the float nearest the ratio, widened to double.
// Constant-initialised, so every message default printed from it is right at any load order.
inline constexpr Vexil::Param gNorvaVexilparam(static_cast<double>(400.0f), static_cast<double>(16.0f / 4095.0f),
                                               static_cast<double>(0.01f), static_cast<double>(262.5f / 1023.0f),
                                               static_cast<double>(400.0f / 1023.0f),
                                               static_cast<double>(95.0f / 1023.0f), static_cast<double>(1.0f / 9.0f));
} // namespace NorvaColorCore

#endif

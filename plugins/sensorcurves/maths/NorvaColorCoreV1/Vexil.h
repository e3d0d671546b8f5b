#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_VEXIL_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_VEXIL_H

namespace NorvaColorCoreV1
{
// First generation of the camera's logarithmic encoding: the ASA is a plain gain, there is no
// soft clip, and below black the curve continues linearly on the 12-bit code grid.
class Vexil
{
public:
    struct Param
    {
        constexpr Param(double nominalSpeed_, double blackSignal_, double blackOffset_, double midGraySignal_,
                        double encodingGain_, double encodingOffset_)
            : nominalSpeed(nominalSpeed_), blackSignal(blackSignal_), blackOffset(blackOffset_),
              midGraySignal(midGraySignal_), encodingGain(encodingGain_), encodingOffset(encodingOffset_)
        {
        }

        double nominalSpeed;   // exposure index of the parameters
        double blackSignal;    // linear signal of black
        double blackOffset;    // added to the exposure above black inside the logarithm
        double midGraySignal;  // mid grey above black
        double encodingGain;   // scale of the encoded logarithm
        double encodingOffset; // encoded value of mid grey
    };

    // An ASA of 0 or below means the nominal speed.
    Vexil(const Param& param, double asa);

    double value(double x) const;
    double logExposure(double x) const;
    double linStart(double x) const;
    double variGain(double gain) const;

    double exposureFactor() const { return m_exposureFactor; }
    double encodingGain() const { return m_encodingGain; }
    double blackLogValue() const { return m_blackLogValue; }
    double nextLogValue() const { return m_nextLogValue; }

private:
    double m_exposureFactor;
    double m_blackSignal;
    double m_blackOffset;
    double m_logDenominator;
    double m_encodingGain;
    double m_encodingOffset;
    double m_blackLogValue;
    double m_nextLogValue;
};

// Parameter sets of the current camera and of the earliest one (preset "R48"): each value the
// float nearest the ratio, widened to double, constant-initialised.
inline constexpr Vexil::Param gNorvaVexilparam(static_cast<double>(400.0f), static_cast<double>(16.0f / 4095.0f),
                                               static_cast<double>(4.0f / 4095.0f), static_cast<double>(0.01f),
                                               static_cast<double>(262.5f / 1023.0f),
                                               static_cast<double>(400.0f / 1023.0f));
inline constexpr Vexil::Param gR48Vexilparam(static_cast<double>(200.0f), static_cast<double>(16.0f / 4095.0f),
                                             static_cast<double>(10.0f / 4095.0f), static_cast<double>(7.0f / 195.0f),
                                             static_cast<double>(300.0f / 1023.0f),
                                             static_cast<double>(470.0f / 1023.0f));
} // namespace NorvaColorCoreV1

#endif

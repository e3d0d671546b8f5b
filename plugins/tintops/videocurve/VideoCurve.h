#ifndef PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVE_H
#define PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVE_H

// The parameters of a two-segment video transfer curve.
struct VideoCurveParameters
{
    // Exponent of the power segment.
    double gamma;
    // Slope of the straight segment near black.
    double blackGain;
    // Scale of the power segment.
    double whiteGain;
};

// A straight segment near black and a power segment above it, of the form ITU-R BT.709 uses. The
// break point and the offset follow from the parameters, so that both segments meet with equal
// value and equal slope. Neither direction clamps.
class VideoCurve
{
public:
    VideoCurve();
    explicit VideoCurve(const VideoCurveParameters& parameters);

    void setup(const VideoCurveParameters& parameters);
    // Derives break points and offset from the parameters.
    void update();

    // videoValue for true, linearValue for false.
    double value(double x, bool toVideo) const;
    // Linear to video: w * x^g - o above the break point, b * x at and below it.
    double videoValue(double x) const;
    // Video to linear: ((y + o) / w)^(1/g) above the video break point, y / b at and below it.
    double linearValue(double y) const;

    static double getLinearBreakPoint(double gamma, double blackGain, double whiteGain);
    static double getLinearOffset(double gamma, double blackGain, double whiteGain);
    static double getVideoBreakPoint(double gamma, double blackGain, double whiteGain);

    double linearBreakPointValue() const { return linearBreakPoint; }
    double linearOffsetValue() const { return linearOffset; }
    double videoBreakPointValue() const { return videoBreakPoint; }

private:
    void setInitialParameters();

    double gamma;
    double blackGain;
    double whiteGain;
    double linearBreakPoint;
    double linearOffset;
    double videoBreakPoint;
};

#endif

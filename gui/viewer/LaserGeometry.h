#ifndef GUI_VIEWER_LASERGEOMETRY_H
#define GUI_VIEWER_LASERGEOMETRY_H

#include "foundation/ErrorValue.h"

#include <string>

// Where a digital image lies on the film: the result of placing it with a LaserGeometry.
class LaserImagePositions
{
public:
    int perfsPerFrame = 0;
    double perfPitch = 0.0;
    double pixelPitchMm = 0.0;
    double centerX = 0.0;
    double centerY = 0.0;
    double filmImageWidthMm = 0.0;
    double filmImageHeightMm = 0.0;
    double ipLeft = 0.0;
    double ipTop = 0.0;
    double ipWidth = 0.0;
    double ipHeight = 0.0;
    double frameLineTopMm = 0.0;
    double frameLineBottomMm = 0.0;
    double frameLineHeightMm = 0.0;
    int dx = 0;
    int dy = 0;
    bool intermedPositive = false;
    int ipDx = 0;
    int ipDy = 0;
    int ipOffsX = 0;
    int ipOffsY = 0;
    ErrorValue error;

    std::string asText() const;
};

// Where and how large the laser film recorder exposes a digital image (lengths in mm from the
// reference pin, pitch in micrometres per pixel, trims in pixels).
class LaserGeometry
{
public:
    struct Tolerance
    {
        double maxWidthDifferencePixels;
        double unused;
    };
    static const Tolerance msDefaultTolerance;

    static double msPitchMin4k;
    static double msPitchMax4k;
    static double msPitchMin2k;
    static double msPitchMax2k;

    std::string name;
    int perfsPerFrame = 0;
    double perfPitch = 0.0;
    double vcenter = 0.0;
    double filmImageWidth = 0.0;
    int htrim = 0;
    int vtrim = 0;
    double pitch = 0.0;

    ErrorValue isValid() const;
    static bool checkPitchRange(double pitch);
    bool checkPitchRange() const { return checkPitchRange(pitch); }
    static ErrorValue validatePitchRange(double pitch);

    // These throw an ErrorValue when the geometry is incomplete.
    double leftPosShiftToFullapMm() const;
    double dyVerticalCenterToRefPinMm() const;
    double dxHorizontalCenterToRefPinMm() const;
    double dxRefPinCenterToLeftMm() const;
    double widthMm() const;
    double dyRefPinCenterToTopMmForDigitalImageOfHeight(int height) const;
    double heightMmForDigitalImageOfHeight(int height) const;
    double dxRefPinCenterToLeftMmForDigitalImageOfWidth(int width) const;

    ErrorValue completeForDigitalImageWidth(int width, const Tolerance& tolerance);
    ErrorValue isValidForDigitalImageWidth(int width, const Tolerance& tolerance) const;
    ErrorValue getCorrespondingIntermedPositiveGeometry(LaserGeometry* intermed, int* ipHeight, int* ipWidth,
                                                        int* ipOffsY, int* ipOffsX, int imageHeight,
                                                        int imageWidth) const;
    LaserImagePositions getLaserImagePositionsForDigitalImageOfSize(int imageHeight, int imageWidth,
                                                                    bool intermedPositive) const;

    std::string asText() const;
};

#endif

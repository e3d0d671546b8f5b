/*
 * Supplies fixed film dimensions and picks the ones that depend on the number of perforations per
 * frame. The values are tied together: a frame's top edge is its centre line less half its image
 * height, so changing one usually means changing others. Derived constants are computed from
 * members declared above them, and that order must be kept.
 */
#ifndef GUI_VIEWER_LASERFILMCONSTANTS_H
#define GUI_VIEWER_LASERFILMCONSTANTS_H

// Dimensions of 35 mm film stock in millimetres, measured from the centre of the recorder's
// reference pin (x across the film, y downwards along it).
class LaserFilmConstants
{
public:
    static constexpr double dxPerfWidthMm = 2.794;
    static constexpr double dyPerfHeightMm = 1.854;
    static constexpr double dyPerfPitchShortMm = 4.74;
    static constexpr double dyPerfPitchLongMm = 4.75;
    // Twice the full-aperture centre of 14.085, so 28.17 - x mirrors a position about that centre.
    static constexpr double dxLateralPerforationDisplacementMm = 28.17;
    static constexpr double dxRefPinCenterToFullapLeftMm = 1.797;
    static constexpr double dyRefPinCenterTo4PerfFullapTopMm = 2.514;
    static constexpr double dyRefPinCenterTo3PerfFullapTopMm = 2.478;
    static constexpr double dyRefPinCenterTo2PerfFullapTopMm = 2.442;
    static constexpr double dxFilmImageWidthFullapMm = 24.576;
    static constexpr double dyFilmImageHeight4PerfFullapMm = 18.672;
    static constexpr double dyFilmImageHeight3PerfFullapMm = 14.004;
    static constexpr double dyFilmImageHeight2PerfFullapMm = 9.336;
    // The centre lines are 2.5, 2 and 1.5 pitches of 4.74 for 4, 3 and 2 perforations. For 4,
    // 11.85 - 18.672 / 2 gives the top of 2.514.
    static constexpr double dyRefPinCenterToHCenterLine4PerfMm = 11.85;
    static constexpr double dyRefPinCenterToHCenterLine3PerfMm = 9.48;
    static constexpr double dyRefPinCenterToHCenterLine2PerfMm = 7.11;
    // 1.797 + 12.288 = 14.085; the two Acad centres lie 1.27 to either side, at 12.815 and 15.355.
    static constexpr double dxRefPinCenterToVCenterFullapMm =
        dxRefPinCenterToFullapLeftMm + dxFilmImageWidthFullapMm / 2;
    static constexpr double dxRefPinCenterToVCenterAcadLeftMm = dxRefPinCenterToVCenterFullapMm - 1.27;
    static constexpr double dxRefPinCenterToVCenterAcadRightMm = dxRefPinCenterToVCenterFullapMm + 1.27;
    static constexpr double dxFilmWidthMm = 34.975;
    static constexpr double dxSoundTrackLeftMm = 1.797;
    static constexpr double dxSoundTrackWidthMm = 2.64;
    // What four pitches leave beside the image: 4 * 4.74 - 18.672 = 0.288.
    static constexpr double dyFrameLine4PerfHeightMm = 0.288;
    static constexpr double dyFrameLine3PerfHeightMm = 0.216;
    static constexpr double dyFrameLine2PerfHeightMm = 0.216;
    // The full-aperture width less the sound track: 24.576 - 2.64 = 21.936.
    static constexpr double dxFilmImageWidthAcadMm = 21.936;
    static constexpr double dyLimitOfFilmImageStartPosToHCenterLine4PerfMm = 9.8;
    static constexpr double dyLimitOfFilmImageEndPosToHCenterLine4PerfMm = 9.8;
    // 11.85 - 9.8 = 2.05, and the end position below is 11.85 + 9.8 = 21.65.
    static constexpr double dyLimitOfFilmImageStartPosFromRefPinCenterMm =
        dyRefPinCenterToHCenterLine4PerfMm - dyLimitOfFilmImageStartPosToHCenterLine4PerfMm;
    static constexpr double dyLimitOfFilmImageEndPosFromRefPinCenterMm =
        dyRefPinCenterToHCenterLine4PerfMm + dyLimitOfFilmImageEndPosToHCenterLine4PerfMm;
    // Allows 0.5 mm beyond the full aperture on each side, from 1.297 to 26.873.
    static constexpr double dxLimitOfFilmLeftStartPosFromRefPinCenterMm = dxRefPinCenterToFullapLeftMm - 0.5;
    static constexpr double dxLimitOfFilmRightEndPosFromRefPinCenterMm =
        dxRefPinCenterToFullapLeftMm + dxFilmImageWidthFullapMm + 0.5;

    // Lookups by perforations per frame; 0 for any count but 2, 3 and 4.
    static double dyRefPinCenterToNPerfFullapTopMm(int perfs)
    {
        return pick(perfs, dyRefPinCenterTo2PerfFullapTopMm, dyRefPinCenterTo3PerfFullapTopMm,
                    dyRefPinCenterTo4PerfFullapTopMm);
    }
    static double dyFilmImageHeightNPerfFullapMm(int perfs)
    {
        return pick(perfs, dyFilmImageHeight2PerfFullapMm, dyFilmImageHeight3PerfFullapMm,
                    dyFilmImageHeight4PerfFullapMm);
    }
    static double dyRefPinCenterToHCenterLineNPerfMm(int perfs)
    {
        return pick(perfs, dyRefPinCenterToHCenterLine2PerfMm, dyRefPinCenterToHCenterLine3PerfMm,
                    dyRefPinCenterToHCenterLine4PerfMm);
    }
    static double dyFrameLineNPerfHeightMm(int perfs)
    {
        return pick(perfs, dyFrameLine2PerfHeightMm, dyFrameLine3PerfHeightMm, dyFrameLine4PerfHeightMm);
    }

private:
    // Takes its values by copy, so the constexpr members need no definition outside the class even
    // before C++17; reference parameters would change that.
    static double pick(int perfs, double two, double three, double four)
    {
        switch (perfs)
        {
            case 2:
                return two;
            case 3:
                return three;
            case 4:
                return four;
            // A 0 is no usable dimension, so callers have to check the count first, as
            // LaserGeometry::isValid() does.
            default:
                return 0.0;
        }
    }
};

#endif

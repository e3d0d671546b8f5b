/*
 * Turns a film geometry and an image size into positions in millimetres on the film. A geometry
 * may leave either pitch or filmImageWidth at 0, meaning unknown; completeForDigitalImageWidth()
 * derives it from the image width and then checks the pitch against two allowed bands. The
 * position methods need a completed geometry and throw an ErrorValue otherwise, while the larger
 * operations catch that and return it as a value. getLaserImagePositionsForDigitalImageOfSize()
 * ties it together: it completes a copy, fills in the positions and, on request, places the image
 * within an intermediate positive frame.
 */
#include "gui/viewer/LaserGeometry.h"

#include "gui/viewer/LaserFilmConstants.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

// The image may differ from the film width by one pixel, the limit itself included.
const LaserGeometry::Tolerance LaserGeometry::msDefaultTolerance = {1.0, std::numeric_limits<double>::max()};

// Default bands in micrometres per pixel. They are changed at most once, by the first
// checkPitchRange() call, when the environment holds percentages.
double LaserGeometry::msPitchMin4k = 5.0;
double LaserGeometry::msPitchMax4k = 7.0;
double LaserGeometry::msPitchMin2k = 10.0;
double LaserGeometry::msPitchMax2k = 14.0;

namespace
{
// Leaves percent untouched and returns false if the variable is missing, does not start with a
// number or is not above 0. Text after the number is ignored, so "20%" reads as 20.
bool percentFromEnvironment(const char* variable, double& percent)
{
    const char* text = std::getenv(variable);
    if (!text)
        return false;
    std::istringstream stream(text);
    // The classic locale keeps the decimal point a point, whatever the global locale is.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    if (!(stream >> value) || !(value > 0.0))
        return false;
    percent = value;
    return true;
}

// Spreads each band by a percentage around its centre of 12 or 6 micrometres. Later changes to the
// environment have no effect, since the flag is set on the first call.
void readPitchBandsOnce()
{
    static bool read = false;
    if (read)
        return;
    read = true;
    double p = 0.0;
    if (percentFromEnvironment("KIVOBEAM_PITCHBAND_2K", p))
    {
        LaserGeometry::msPitchMax2k = 12.0 * (1.0 + p / 100.0);
        // The 2K band must stay above 9.0 and the 4K band below it. With 20 percent the minimum is
        // 9.6; with 30 it would be 8.4 and becomes 9.01.
        const double minimum = 12.0 * (1.0 - p / 100.0);
        LaserGeometry::msPitchMin2k = minimum > 9.0 ? minimum : 9.01;
    }
    if (percentFromEnvironment("KIVOBEAM_PITCHBAND_4K", p))
    {
        LaserGeometry::msPitchMin4k = 6.0 * (1.0 - p / 100.0);
        // With 20 percent this is 7.2; with 60 it would be 9.6 and becomes 8.99.
        const double maximum = 6.0 * (1.0 + p / 100.0);
        LaserGeometry::msPitchMax4k = maximum < 9.0 ? maximum : 8.99;
    }
}

std::ostringstream textStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}
} // namespace

// Reports only the first problem found. A single zero in pitch or filmImageWidth is accepted
// because it can be derived from the other, but two zeros leave nothing to start from.
ErrorValue LaserGeometry::isValid() const
{
    ErrorValue error;
    if (perfsPerFrame < 2 || perfsPerFrame > 4)
        error.setError("invalid number of perfs per frame %d", perfsPerFrame);
    else if (pitch < 0)
        error.setError("pitch %f is negative", pitch);
    else if (vcenter < 0)
        error.setError("vcenter %f is negative", vcenter);
    else if (filmImageWidth < 0)
        error.setError("filmImageWidth %f is negative", filmImageWidth);
    else if (pitch == 0.0 && filmImageWidth == 0.0)
        error.setError("both pitch and filmImageWidth are zero");
    return error.propagate("invalid laser film geometry '%s'", name.c_str());
}

bool LaserGeometry::checkPitchRange(double value)
{
    readPitchBandsOnce();
    if (msPitchMin2k <= value && value <= msPitchMax2k)
        return true;
    return msPitchMin4k <= value && value <= msPitchMax4k;
}

ErrorValue LaserGeometry::validatePitchRange(double value)
{
    if (msPitchMin2k <= 9.0 || msPitchMax4k >= 9.0)
        return ErrorValue("internal error: overlapping pitch range  %.3f .. %.3f and %.3f .. %.3f microns",
                          msPitchMin4k, msPitchMax4k, msPitchMin2k, msPitchMax2k);
    if (!checkPitchRange(value))
        return ErrorValue("pitch %.3f is outside the allowed range of %.3f .. %.3f and %.3f .. %.3f microns", value,
                          msPitchMin4k, msPitchMax4k, msPitchMin2k, msPitchMax2k);
    return ErrorValue();
}

double LaserGeometry::dyVerticalCenterToRefPinMm() const
{
    if (pitch == 0.0)
        throw ErrorValue("LaserGeometry::dyVerticalCenterToRefPinMm - incomplete geometry : pitch is zero");
    // The centre lies half a frame below its first perforation step: for 4 perforations at 4.74,
    // 2.5 * 4.74 = 11.85. The trim is in pixels and the pitch in micrometres, hence the division
    // by 1000: 10 pixels at 6 add 0.06.
    return ((perfsPerFrame - 1) * 0.5 + 1) * perfPitch + pitch * vtrim / 1000.0;
}

double LaserGeometry::dxHorizontalCenterToRefPinMm() const
{
    if (pitch == 0.0)
        throw ErrorValue("LaserGeometry::dxHorizontalCenterToRefPinMm - incomplete geometry : pitch is zero");
    return vcenter + pitch * htrim / 1000.0;
}

double LaserGeometry::dxRefPinCenterToLeftMm() const
{
    if (pitch == 0.0 || filmImageWidth == 0.0)
        throw ErrorValue("LaserGeometry::dxRefPinCenterToLeftMm: incomplete geometry '%s'", name.c_str());
    // Half the image width to the left of the trimmed centre: 14.085 - 12.288 = 1.797 for the full
    // aperture without trim.
    return vcenter - 0.5 * filmImageWidth + pitch * htrim / 1000.0;
}

double LaserGeometry::leftPosShiftToFullapMm() const
{
    if (pitch == 0.0 || filmImageWidth == 0.0)
        throw ErrorValue("LaserGeometry::leftPosShiftToFullapMm: incomplete geometry '%s'", name.c_str());
    // Zero when the image starts at the full-aperture edge, positive when it starts further right.
    return dxRefPinCenterToLeftMm() - LaserFilmConstants::dxRefPinCenterToFullapLeftMm;
}

double LaserGeometry::dyRefPinCenterToTopMmForDigitalImageOfHeight(int height) const
{
    if (pitch == 0.0)
        throw ErrorValue(
            "LaserGeometry::dyRefPinCenterToTopMmForDigitalImageOfHeight - incomplete geometry : pitch is zero");
    // Dividing by 2000 combines micrometres to millimetres with half the height: 3112 rows at 6
    // give 9.336, so a centre at 11.85 puts the top at 2.514.
    return dyVerticalCenterToRefPinMm() - height * pitch / 2000.0;
}

double LaserGeometry::heightMmForDigitalImageOfHeight(int height) const
{
    if (pitch == 0.0)
        throw ErrorValue("LaserGeometry::ForDigitalImageOfHeight - incomplete geometry : pitch is zero");
    return pitch * height / 1000.0;
}

double LaserGeometry::widthMm() const
{
    if (filmImageWidth == 0.0)
        throw ErrorValue("LaserGeometry::widthtMm - incomplete geometry : filmImageWidth is zero");
    return filmImageWidth;
}

// Changes this object, and may leave a derived pitch or width in it even when it fails, so callers
// that need the original work on a copy. Errors thrown inside are caught below and returned with
// context.
ErrorValue LaserGeometry::completeForDigitalImageWidth(int width, const Tolerance& tolerance)
{
    ErrorValue result;
    try
    {
        // Ensures that pitch and filmImageWidth are not both 0 before one is computed from the
        // other.
        ErrorValue valid = isValid();
        if (valid.isError())
            throw valid;
        bool derived = false;
        if (pitch == 0.0)
        {
            // 24.576 mm over 4096 pixels gives 6 micrometres and over 2048 gives 12, both inside
            // the default bands; 3000 pixels give 8.192, which falls between them.
            pitch = filmImageWidth / width * 1000.0;
            derived = true;
        }
        else if (filmImageWidth == 0.0)
        {
            filmImageWidth = width * pitch / 1000.0;
        }
        if (!checkPitchRange(pitch))
        {
            // Separates a pitch that follows from this image width from one that was already wrong
            // in the geometry.
            if (derived)
                throw ErrorValue("geometry '%s' is not suitable for a digital image of %d pixels width since this "
                                 "would require a pitch of %.3f microns",
                                 name.c_str(), width, pitch);
            throw ErrorValue("geometry '%s' has invalid pitch %.3f microns", name.c_str(), pitch);
        }
        // Matters when both values were given, since a derived one agrees up to rounding. For
        // 24.576 mm at 6 micrometres, 4096 pixels are expected; with a tolerance of 1, 4095 passes
        // and 4094 fails.
        if (std::fabs(1000.0 * filmImageWidth / pitch - width) > tolerance.maxWidthDifferencePixels)
            throw ErrorValue("geometry '%s' is not suitable for a digital image of %d pixels width since %d * %.3f "
                             "micron = %.3f mm != %.3f mm",
                             name.c_str(), width, width, pitch, width * pitch / 1000.0, filmImageWidth);
    }
    catch (ErrorValue& error)
    {
        result = error;
        result.propagate("failed to complete film geometry '%s' for a digital image of %d pixel width", name.c_str(),
                         width);
    }
    return result;
}

// Completes a copy, so this geometry stays unchanged, and throws where completion would return an
// error.
double LaserGeometry::dxRefPinCenterToLeftMmForDigitalImageOfWidth(int width) const
{
    LaserGeometry copy(*this);
    ErrorValue error = copy.completeForDigitalImageWidth(width, msDefaultTolerance);
    if (error.isError())
        throw error;
    return copy.dxRefPinCenterToLeftMm();
}

ErrorValue LaserGeometry::isValidForDigitalImageWidth(int width, const Tolerance& tolerance) const
{
    ErrorValue error = isValid();
    if (error.isError())
        return error;
    LaserGeometry copy(*this);
    // The suffix shows up in messages from the copy and tells them apart from those about the
    // geometry itself.
    copy.name += ".geocheck";
    error = copy.completeForDigitalImageWidth(width, tolerance);
    // Checks the derived values as well: a width of -100 with a pitch of 6 passes the width
    // comparison but yields a filmImageWidth of -0.6, which isValid() rejects.
    if (!error.isError())
        error = copy.isValid();
    return error.propagate("invalid laser film geometry '%s' is not valid for an image of %d pixel width", name.c_str(),
                           width);
}

// Describes a full-aperture frame with the same pitch and perforations, and finds where the image
// lies in it. Each output pointer may be null, and none is written unless all values were
// computed.
ErrorValue LaserGeometry::getCorrespondingIntermedPositiveGeometry(LaserGeometry* intermed, int* ipHeight, int* ipWidth,
                                                                   int* ipOffsY, int* ipOffsX, int imageHeight,
                                                                   int imageWidth) const
{
    // Completion also validates perfsPerFrame, so the lookups by perforation count below do not
    // return 0.
    LaserGeometry g(*this);
    ErrorValue error = g.completeForDigitalImageWidth(imageWidth, msDefaultTolerance);
    if (error.isError())
        return error.propagate("LaserGeometry::getCorrespondingIntermedPositiveGeometry");

    try
    {
        LaserGeometry p;
        p.name = g.name + ".ip";
        p.perfsPerFrame = g.perfsPerFrame;
        p.perfPitch = g.perfPitch;
        p.vcenter = LaserFilmConstants::dxRefPinCenterToVCenterFullapMm;
        p.filmImageWidth = LaserFilmConstants::dxFilmImageWidthFullapMm;
        p.htrim = 0;
        p.vtrim = 0;
        p.pitch = g.pitch;

        const int perfs = g.perfsPerFrame;
        // The frame is made slightly taller than the image area: 18.672 + 1.1 * 0.288 = 18.9888
        // mm, which is 3165 rows at 6 micrometres.
        const double frameHeight = LaserFilmConstants::dyFilmImageHeightNPerfFullapMm(perfs) +
                                   1.1 * LaserFilmConstants::dyFrameLineNPerfHeightMm(perfs);
        const int height = (int)(0.5 + frameHeight / g.pitch * 1000.0);
        // The distance between both top edges in pixels. Without vertical trim it is half the
        // height difference: an image of 3001 rows in a frame of 3165 starts at row 82.
        const int offsY = (int)(0.5 + (g.dyRefPinCenterToTopMmForDigitalImageOfHeight(imageHeight) -
                                       p.dyRefPinCenterToTopMmForDigitalImageOfHeight(height)) /
                                          g.pitch * 1000.0);
        const int width = (int)(LaserFilmConstants::dxFilmImageWidthFullapMm / g.pitch * 1000.0 + 0.5);
        // The image lies mirrored here, so its right edge becomes the left one. With vcenter
        // 15.355, width 21.936 and pitch 6, that edge is at 28.17 - 15.355 - 10.968 = 1.847, which
        // is 0.05 mm or 8 pixels from the frame's left at 1.797.
        const int offsX = (int)(0.5 + (LaserFilmConstants::dxLateralPerforationDisplacementMm - g.vcenter -
                                       0.5 * g.filmImageWidth - p.dxRefPinCenterToLeftMm()) /
                                          g.pitch * 1000.0);
        if (intermed)
            *intermed = p;
        if (ipHeight)
            *ipHeight = height;
        if (ipWidth)
            *ipWidth = width;
        if (ipOffsY)
            *ipOffsY = offsY;
        if (ipOffsX)
            *ipOffsX = offsX;
    }
    catch (ErrorValue& thrown)
    {
        error = thrown;
        return error.propagate("LaserGeometry::getCorrespondingIntermedPositiveGeometry");
    }
    return ErrorValue();
}

LaserImagePositions LaserGeometry::getLaserImagePositionsForDigitalImageOfSize(int imageHeight, int imageWidth,
                                                                               bool intermedPositive) const
{
    LaserImagePositions result;
    // The wider type matters: 65536 x 65536 does not fit into a 32-bit int, and a product wrapped
    // to 0 would look like an empty image.
    if ((long long)imageWidth * imageHeight == 0)
    {
        result.error = ErrorValue("input image of invalid size %d x %d", imageWidth, imageHeight);
        return result;
    }
    try
    {
        result.dx = imageWidth;
        result.dy = imageHeight;
        LaserGeometry g(*this);
        // The copy g gets the missing pitch or width, which the position methods called below
        // would otherwise throw about.
        ErrorValue error = g.completeForDigitalImageWidth(imageWidth, msDefaultTolerance);
        if (error.isError())
            throw error;

        result.perfsPerFrame = g.perfsPerFrame;
        result.perfPitch = g.perfPitch;
        result.pixelPitchMm = g.pitch / 1000.0;
        result.centerX = g.dxHorizontalCenterToRefPinMm();
        result.centerY = g.dyVerticalCenterToRefPinMm();
        result.filmImageWidthMm = g.filmImageWidth;
        result.filmImageHeightMm = imageHeight * g.pitch / 1000.0;

        const int perfs = g.perfsPerFrame;
        result.frameLineHeightMm = LaserFilmConstants::dyFrameLineNPerfHeightMm(perfs);
        // Top and bottom are the middles of the two frame lines: for 4 perforations 2.514 - 0.144
        // = 2.37 and 2.37 + 18.672 + 0.288 = 21.33, one frame of 18.96 apart.
        result.frameLineTopMm =
            LaserFilmConstants::dyRefPinCenterToNPerfFullapTopMm(perfs) - 0.5 * result.frameLineHeightMm;
        result.frameLineBottomMm = result.frameLineTopMm + LaserFilmConstants::dyFilmImageHeightNPerfFullapMm(perfs) +
                                   result.frameLineHeightMm;
        if (!intermedPositive)
            return result;

        LaserGeometry p;
        int ipDy = 0;
        int ipDx = 0;
        int offsY = 0;
        int offsX = 0;
        error = g.getCorrespondingIntermedPositiveGeometry(&p, &ipDy, &ipDx, &offsY, &offsX, imageHeight, imageWidth);
        if (error.isError())
            throw error;
        result.ipLeft = p.dxRefPinCenterToLeftMm();
        result.ipWidth = p.widthMm();
        result.ipTop = p.dyRefPinCenterToTopMmForDigitalImageOfHeight(ipDy);
        result.ipHeight = p.heightMmForDigitalImageOfHeight(ipDy);
        result.ipDx = ipDx;
        result.ipDy = ipDy;
        result.ipOffsX = offsX;
        result.ipOffsY = offsY;
        // The centre is mirrored like the offset, while centerY stays the same. A centre at 14.085
        // maps onto itself.
        result.centerX = LaserFilmConstants::dxLateralPerforationDisplacementMm - result.centerX;
        result.intermedPositive = true;

        // The last row, not the one after it, must lie inside the frame, hence the - 1. The
        // positions are already stored, so a result with this error still carries them.
        if (offsY < 0 || offsY + imageHeight - 1 >= ipDy)
            throw ErrorValue("image of size %dx%d pixels is to high to fit into the intermed positive frame",
                             imageWidth, imageHeight);
        if (offsX < 0 || offsX + imageWidth - 1 >= ipDx)
            throw ErrorValue("image of size %dx%d pixels is to wide to fit into the intermed positive frame",
                             imageWidth, imageHeight);
    }
    catch (ErrorValue& error)
    {
        result.error = error;
    }
    return result;
}

// Numbers use the stream's default precision of six significant digits, so the text is for reading
// and not for restoring exact values.
std::string LaserGeometry::asText() const
{
    std::ostringstream s = textStream();
    s << "LaserGeometry='" << name << "' perfsPerFrame=" << perfsPerFrame << " perfPitch=" << perfPitch
      << " vcenter=" << vcenter << " fiw=" << filmImageWidth << " htrim=" << htrim << " vtrim=" << vtrim
      << " pitch=" << pitch;
    return s.str();
}

std::string LaserImagePositions::asText() const
{
    // The classic locale of textStream() keeps decimal points and leaves out digit grouping.
    std::ostringstream s = textStream();
    s << "LaserImagePositions "
      << " perfsPerFrame=" << perfsPerFrame << " perfPitch=" << perfPitch << " pixelPitchMm=" << pixelPitchMm
      << " centerX=" << centerX << " centerY=" << centerY << " dx=" << dx << " dy=" << dy
      << " intermedPositive=" << (intermedPositive ? 1 : 0) << " ipLeft=" << ipLeft << " ipTop=" << ipTop
      << " ipWidth=" << ipWidth << " ipHeight=" << ipHeight << " ipDx=" << ipDx << " ipOffsX=" << ipOffsX
      << " ipOffsY=" << ipOffsY << " error=" << (error.isError() ? "yes:" : "no")
      << " filmImageWidthMm=" << filmImageWidthMm << " filmImageHeightMm=" << filmImageHeightMm;
    if (error.isError())
        s << error.getMsg();
    return s.str();
}

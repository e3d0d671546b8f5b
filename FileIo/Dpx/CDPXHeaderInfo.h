#ifndef FILEIO_DPX_CDPXHEADERINFO_H
#define FILEIO_DPX_CDPXHEADERINFO_H

#include <string>

#include "FileIo/ImageMetaData.h"
#include "foundation/FrameMetrics/TimeCode.h"
#include "foundation/FrameMetrics/keycode.h"

// Per-frame values of a written DPX header, taken from the image metadata.
class CDPXHeaderInfo
{
public:
    // Selects the transfer characteristic and colorimetric code of element 1.
    enum DPXType : int
    {
        DpxTypeDefault = 0,
        DpxTypeUserDefined = 1,
        DpxTypeLinear = 2,
        DpxTypeLogarithmic = 3,
        DpxTypePrintingDensity = 4
    };

    CDPXHeaderInfo();
    CDPXHeaderInfo(DPXType type, TimeCode timeCode, float frameRate, unsigned int timeCodeBCD, unsigned int userBits,
                   keycode keyCode, int keyCodeType, ImageMetaData::KeycodeFormat keyCodeFormat,
                   ImageMetaData::KeycodeStatus keyCodeStatus, const std::string& projectName,
                   const std::string& reelName, const std::string& creator, int posInSequence, int sequenceLength);
    CDPXHeaderInfo(const CDPXHeaderInfo& other);
    CDPXHeaderInfo& operator=(const CDPXHeaderInfo& other);
    ~CDPXHeaderInfo();

    void assign(const CDPXHeaderInfo& other);
    bool operator==(const CDPXHeaderInfo& other) const;
    bool operator!=(const CDPXHeaderInfo& other) const { return !(*this == other); }
    // Type, time code and key code back to their defaults; the other fields stay.
    void clear();

    DPXType type;
    TimeCode timeCode;
    float frameRate;
    unsigned int timeCodeBCD;
    unsigned int userBits;
    keycode keyCode;
    int keyCodeType; // perforations per frame
    ImageMetaData::KeycodeFormat keyCodeFormat;
    ImageMetaData::KeycodeStatus keyCodeStatus;
    std::string projectName;
    std::string reelName;
    std::string creator;
    int posInSequence;
    int sequenceLength;
};

#endif

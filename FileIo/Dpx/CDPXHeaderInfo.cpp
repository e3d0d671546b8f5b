/*
 * Holds the metadata for one DPX header as plain values that can be copied, compared and partly
 * reset. Both copy paths end in assign(), and operator== goes through the same fourteen fields, so
 * a new field has to be added to the constructors, to assign() and to operator== together. Nothing
 * is checked or converted on the way: the long constructor stores its arguments as given, and
 * timeCode and timeCodeBCD are independent values that the class does not keep in step.
 */
#include "FileIo/Dpx/CDPXHeaderInfo.h"

CDPXHeaderInfo::CDPXHeaderInfo()
    : type(DpxTypeDefault), timeCode(0, 0, 0, 0, TimeCode::FR_24), frameRate(0.0f), timeCodeBCD(0), userBits(0),
      keyCodeType(0), keyCodeFormat(ImageMetaData::KeycodeFormatPerfs),
      keyCodeStatus(ImageMetaData::KeycodeStatusUnknown), posInSequence(0), sequenceLength(0)
{
    keyCode.clear();
}

CDPXHeaderInfo::CDPXHeaderInfo(DPXType type_, TimeCode timeCode_, float frameRate_, unsigned int timeCodeBCD_,
                               unsigned int userBits_, keycode keyCode_, int keyCodeType_,
                               ImageMetaData::KeycodeFormat keyCodeFormat_, ImageMetaData::KeycodeStatus keyCodeStatus_,
                               const std::string& projectName_, const std::string& reelName_,
                               const std::string& creator_, int posInSequence_, int sequenceLength_)
    : type(type_), timeCode(timeCode_), frameRate(frameRate_), timeCodeBCD(timeCodeBCD_), userBits(userBits_),
      keyCode(keyCode_), keyCodeType(keyCodeType_), keyCodeFormat(keyCodeFormat_), keyCodeStatus(keyCodeStatus_),
      projectName(projectName_), reelName(reelName_), creator(creator_), posInSequence(posInSequence_),
      sequenceLength(sequenceLength_)
{
}

// Delegating to the default constructor gives the members defined values before assign()
// overwrites them, so a field left out of assign() would silently hold its default in copies.
CDPXHeaderInfo::CDPXHeaderInfo(const CDPXHeaderInfo& other) : CDPXHeaderInfo()
{
    assign(other);
}

CDPXHeaderInfo& CDPXHeaderInfo::operator=(const CDPXHeaderInfo& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

CDPXHeaderInfo::~CDPXHeaderInfo() {}

void CDPXHeaderInfo::assign(const CDPXHeaderInfo& o)
{
    type = o.type;
    timeCode = o.timeCode;
    frameRate = o.frameRate;
    timeCodeBCD = o.timeCodeBCD;
    userBits = o.userBits;
    keyCode = o.keyCode;
    keyCodeType = o.keyCodeType;
    keyCodeFormat = o.keyCodeFormat;
    keyCodeStatus = o.keyCodeStatus;
    projectName = o.projectName;
    reelName = o.reelName;
    creator = o.creator;
    posInSequence = o.posInSequence;
    sequenceLength = o.sequenceLength;
}

bool CDPXHeaderInfo::operator==(const CDPXHeaderInfo& o) const
{
    // frameRate is compared exactly, so 23.976f and 23.98f differ, and a NaN rate makes an object
    // unequal even to itself.
    return type == o.type && timeCode == o.timeCode && frameRate == o.frameRate && timeCodeBCD == o.timeCodeBCD &&
           userBits == o.userBits && keyCode == o.keyCode && keyCodeType == o.keyCodeType &&
           keyCodeFormat == o.keyCodeFormat && keyCodeStatus == o.keyCodeStatus && projectName == o.projectName &&
           reelName == o.reelName && creator == o.creator && posInSequence == o.posInSequence &&
           sequenceLength == o.sequenceLength;
}

void CDPXHeaderInfo::clear()
{
    type = DpxTypeDefault;
    timeCode = TimeCode(0, 0, 0, 0, TimeCode::FR_24);
    keyCode.clear();
}

/*
 * Copies, compares, resets and prints the metadata record of one image. The copy constructor and
 * operator= both go through assign; the default constructor ends in resetAll, and the four-string
 * constructor builds on it. The field list is written out by hand in assign, operator==, resetAll
 * and asText, so a new field has to be added to each. The created-by strings are left alone by
 * resetAll, so the origin outlives a reset.
 */
#include "FileIo/ImageMetaData.h"

#include "foundation/StringUtil.h"

// The initialisers only give the plain members a defined value; resetAll is still needed because
// it also marks the time code as invalid, which the initialiser list does not do.
ImageMetaData::ImageMetaData()
    : mTimeCode(TimeCode::FR_NONE), mFrameRate(0.0f), mTimeCodeBCD(0), mUserBits(0), mKeycodeType(keycode::ID_UNKNOWN),
      mKeycodeFormat(KeycodeFormatPerfs), mKeycodeStatus(KeycodeStatusUnknown), mPosInSequence(0), mSequenceLength(0)
{
    resetAll();
}

// Delegating first gives the production fields their reset values; the body then adds the origin,
// the part resetAll does not touch.
ImageMetaData::ImageMetaData(const std::string& nodeType, const std::string& nodeName, const std::string& portName,
                             const std::string& rootSequence)
    : ImageMetaData()
{
    mCreatedByNodeType = nodeType;
    mCreatedByNodeName = nodeName;
    mCreatedByPortName = portName;
    mCreatedByRootSequence = rootSequence;
}

// Skips resetAll, so the time code is stored as passed and not marked invalid. The out file name,
// error info and created-by strings start empty, and the position reads 0 of 0. User bits come in
// signed and are stored unsigned: with a 32-bit int, -1 becomes 4294967295.
ImageMetaData::ImageMetaData(const std::string& fileName, const std::string& projectName, const std::string& reelName,
                             const std::string& sceneName, const std::string& takeName, const std::string& jobName,
                             const std::string& creator, const TimeCode& timeCode, const float& frameRate,
                             const unsigned& timeCodeBCD, const int& userBits, const keycode& keyCode,
                             const int& keycodeType, const KeycodeFormat& keycodeFormat,
                             const KeycodeStatus& keycodeStatus)
    : mProjectName(projectName), mReelName(reelName), mSceneName(sceneName), mTakeName(takeName), mJobName(jobName),
      mCreator(creator), mFileName(fileName), mTimeCode(timeCode), mFrameRate(frameRate), mTimeCodeBCD(timeCodeBCD),
      mUserBits(static_cast<unsigned>(userBits)), mKeycode(keyCode), mKeycodeType(keycodeType),
      mKeycodeFormat(keycodeFormat), mKeycodeStatus(keycodeStatus), mPosInSequence(0), mSequenceLength(0)
{
}

// These start values last only until assign overwrites them; a field missing from assign would
// show up here as a copy stuck at its start value.
ImageMetaData::ImageMetaData(const ImageMetaData& other)
    : mTimeCode(TimeCode::FR_NONE), mFrameRate(0.0f), mTimeCodeBCD(0), mUserBits(0), mKeycodeType(0),
      mKeycodeFormat(KeycodeFormatPerfs), mKeycodeStatus(KeycodeStatusUnknown), mPosInSequence(0), mSequenceLength(0)
{
    assign(other);
}

ImageMetaData& ImageMetaData::operator=(const ImageMetaData& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

ImageMetaData::~ImageMetaData() {}

void ImageMetaData::assign(const ImageMetaData& other)
{
    mCreatedByNodeType = other.mCreatedByNodeType;
    mCreatedByNodeName = other.mCreatedByNodeName;
    mCreatedByPortName = other.mCreatedByPortName;
    mCreatedByRootSequence = other.mCreatedByRootSequence;
    mProjectName = other.mProjectName;
    mReelName = other.mReelName;
    mSceneName = other.mSceneName;
    mTakeName = other.mTakeName;
    mJobName = other.mJobName;
    mCreator = other.mCreator;
    mFileName = other.mFileName;
    mOutFileName = other.mOutFileName;
    mErrorInfo = other.mErrorInfo;
    mTimeCode = other.mTimeCode;
    mFrameRate = other.mFrameRate;
    mTimeCodeBCD = other.mTimeCodeBCD;
    mUserBits = other.mUserBits;
    mKeycode = other.mKeycode;
    mKeycodeType = other.mKeycodeType;
    mKeycodeFormat = other.mKeycodeFormat;
    mKeycodeStatus = other.mKeycodeStatus;
    mPosInSequence = other.mPosInSequence;
    mSequenceLength = other.mSequenceLength;
}

// Equal means equal in all fields, the origin included: two records with the same content from
// different nodes differ. The frame rate is compared exactly, so 23.976 and 23.98 are different,
// and a NaN rate makes a record unequal even to itself.
bool ImageMetaData::operator==(const ImageMetaData& o) const
{
    return mCreatedByNodeType == o.mCreatedByNodeType && mCreatedByNodeName == o.mCreatedByNodeName &&
           mCreatedByPortName == o.mCreatedByPortName && mCreatedByRootSequence == o.mCreatedByRootSequence &&
           mProjectName == o.mProjectName && mReelName == o.mReelName && mSceneName == o.mSceneName &&
           mTakeName == o.mTakeName && mJobName == o.mJobName && mCreator == o.mCreator && mFileName == o.mFileName &&
           mOutFileName == o.mOutFileName && mErrorInfo == o.mErrorInfo && mTimeCode == o.mTimeCode &&
           mFrameRate == o.mFrameRate && mTimeCodeBCD == o.mTimeCodeBCD && mUserBits == o.mUserBits &&
           mKeycode == o.mKeycode && mKeycodeType == o.mKeycodeType && mKeycodeFormat == o.mKeycodeFormat &&
           mKeycodeStatus == o.mKeycodeStatus && mPosInSequence == o.mPosInSequence &&
           mSequenceLength == o.mSequenceLength;
}

void ImageMetaData::resetAll()
{
    mProjectName.clear();
    mReelName.clear();
    mSceneName.clear();
    mTakeName.clear();
    mJobName.clear();
    mCreator.clear();
    mFileName.clear();
    mOutFileName.clear();
    mErrorInfo.clear();
    // The fresh value is assigned before the invalid mark is set, so that the assignment cannot
    // undo the mark.
    mTimeCode = TimeCode(TimeCode::FR_NONE);
    // No time code is known yet: the record says so rather than showing midnight.
    mTimeCode.setValid(false);
    mFrameRate = 0.0f;
    mTimeCodeBCD = 0;
    mUserBits = 0;
    mKeycode.clear();
    mKeycodeType = keycode::ID_UNKNOWN;
    mKeycodeFormat = KeycodeFormatPerfs;
    mKeycodeStatus = KeycodeStatusUnknown;
    mPosInSequence = 0;
    mSequenceLength = 0;
}

// The format stays as it was, so a caller whose key code comes in another format has to call
// setKeycodeFormat too.
void ImageMetaData::setKeycode(const keycode& code, const int& type, const KeycodeStatus& status)
{
    mKeycode = code;
    mKeycodeType = type;
    mKeycodeStatus = status;
}

void ImageMetaData::setSequenceInfo(const int& position, const int& length)
{
    mPosInSequence = position;
    mSequenceLength = length;
}

void ImageMetaData::createdBy(std::string& nodeType, std::string& nodeName, std::string& portName,
                              std::string& rootSequence) const
{
    nodeType = mCreatedByNodeType;
    nodeName = mCreatedByNodeName;
    portName = mCreatedByPortName;
    rootSequence = mCreatedByRootSequence;
}

// Text values go in as they are, so a line break inside a name gives an extra line.
std::string ImageMetaData::asText() const
{
    std::string text;
    text += "Project name = " + mProjectName + "\n";
    text += "Reel name = " + mReelName + "\n";
    text += "Scene name = " + mSceneName + "\n";
    text += "Take name = " + mTakeName + "\n";
    text += "Job name = " + mJobName + "\n";
    text += "Creator name = " + mCreator + "\n";
    text += "File name = " + mFileName + "\n";
    text += "Outfile name = " + mOutFileName + "\n";
    text += "Error info = " + mErrorInfo + "\n";
    text += "Time Code = " + mTimeCode.asText() + "\n";
    // This asprintf yields text that can be joined to a string, unlike the C library function of
    // that name, which returns a length. A rate of 24 is shown as 24.000.
    text += "Frame rate = " + asprintf("%2.3f", mFrameRate) + "\n";
    // Printed in decimal: a stored 0x10 reads 16, not 10.
    text += "Time Code BCD = " + asprintf("%u", mTimeCodeBCD) + "\n";
    text += "User bits = " + asprintf("%u", mUserBits) + "\n";
    text += "Keykode = " + mKeycode.asText() + "\n";
    text += "Keykode Type = " + asprintf("%d", mKeycodeType) + "\n";
    text += "Keykode Format = " + asprintf("%d", static_cast<int>(mKeycodeFormat)) + "\n";
    text += "Keykode Status = " + asprintf("%d", static_cast<int>(mKeycodeStatus)) + "\n";
    text += "Pos in sequence = " + asprintf("%d/%d", mPosInSequence, mSequenceLength) + "\n";
    return text;
}

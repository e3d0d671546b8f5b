/*
 * Carries one image's production, timing and key code data as a plain value that can be copied and
 * compared. Getters hand out copies, so a change reaches the record only through a call on the
 * record itself, and setters store what they get without checking it or adjusting related fields.
 * The key code, its type and its status change together in one call, while the format is set
 * apart. The created-by strings have no setter: they come from the four-string constructor or from
 * another record.
 */
#ifndef FILEIO_IMAGEMETADATA_H
#define FILEIO_IMAGEMETADATA_H

#include <string>

#include "foundation/FrameMetrics/TimeCode.h"
#include "foundation/FrameMetrics/keycode.h"

// Production and timing data that travels with every image; stored in a MetaDataMap under the key
// "ImageMetaData" as a boost::shared_ptr to a copy.
class ImageMetaData
{
public:
    // How the key code's offset is given.
    enum KeycodeFormat : int
    {
        // asText prints this number, so renumbering changes the text. Perfs is the reset value.
        KeycodeFormatPerfs = 0,
        KeycodeFormatFrames = 1,
        KeycodeFormatFramesAsPerfs = 2
    };
    // Validity of the key code.
    enum KeycodeStatus : int
    {
        // Kept as the caller sets it; nothing here derives it from the key code. Unknown is the
        // value after a reset.
        KeycodeStatusUnknown = 0,
        KeycodeStatusValid = 1,
        KeycodeStatusInvalid = 2
    };

    ImageMetaData();
    ImageMetaData(const std::string& nodeType, const std::string& nodeName, const std::string& portName,
                  const std::string& rootSequence);
    // Seven strings in a row share one type, so swapped arguments still compile: the file name
    // comes first, before the project name.
    ImageMetaData(const std::string& fileName, const std::string& projectName, const std::string& reelName,
                  const std::string& sceneName, const std::string& takeName, const std::string& jobName,
                  const std::string& creator, const TimeCode& timeCode, const float& frameRate,
                  const unsigned& timeCodeBCD, const int& userBits, const keycode& keyCode, const int& keycodeType,
                  const KeycodeFormat& keycodeFormat, const KeycodeStatus& keycodeStatus);
    ImageMetaData(const ImageMetaData& other);
    ImageMetaData& operator=(const ImageMetaData& other);
    // Virtual so that a derived record can be deleted through this type; copying one as an
    // ImageMetaData keeps just the fields declared here.
    virtual ~ImageMetaData();

    void assign(const ImageMetaData& other);
    bool operator==(const ImageMetaData& other) const;
    bool operator!=(const ImageMetaData& other) const { return !(*this == other); }

    // Every field except the four created-by strings back to its reset value.
    void resetAll();

    std::string getProjectName() const { return mProjectName; }
    void setProjectName(const std::string& v) { mProjectName = v; }
    std::string getReelName() const { return mReelName; }
    void setReelName(const std::string& v) { mReelName = v; }
    std::string getSceneName() const { return mSceneName; }
    void setSceneName(const std::string& v) { mSceneName = v; }
    std::string getTakeName() const { return mTakeName; }
    void setTakeName(const std::string& v) { mTakeName = v; }
    std::string getJobName() const { return mJobName; }
    void setJobName(const std::string& v) { mJobName = v; }
    std::string getCreator() const { return mCreator; }
    void setCreator(const std::string& v) { mCreator = v; }
    std::string getFileName() const { return mFileName; }
    void setFileName(const std::string& v) { mFileName = v; }
    std::string getOutFileName() const { return mOutFileName; }
    void setOutFileName(const std::string& v) { mOutFileName = v; }
    std::string getErrorInfo() const { return mErrorInfo; }
    void setErrorInfo(const std::string& v) { mErrorInfo = v; }
    // Returns a copy: calling setValid on the result leaves the record's own time code as it was
    // until setTimeCode stores the changed one.
    TimeCode getTimeCode() const { return mTimeCode; }
    void setTimeCode(const TimeCode& v) { mTimeCode = v; }
    float getFrameRate() const { return mFrameRate; }
    void setFrameRate(const float& v) { mFrameRate = v; }
    unsigned getTimeCodeBCD() const { return mTimeCodeBCD; }
    // Independent of setTimeCode: setting one does not update the other.
    void setTimeCodeBCD(const unsigned& v) { mTimeCodeBCD = v; }
    unsigned getUserBits() const { return mUserBits; }
    void setUserBits(const unsigned& v) { mUserBits = v; }
    keycode getKeycode() const { return mKeycode; }
    int getKeycodeType() const { return mKeycodeType; }
    KeycodeStatus getKeycodeStatus() const { return mKeycodeStatus; }
    void setKeycode(const keycode& code, const int& type, const KeycodeStatus& status);
    KeycodeFormat getKeycodeFormat() const { return mKeycodeFormat; }
    void setKeycodeFormat(const KeycodeFormat& v) { mKeycodeFormat = v; }
    int getPosInSequence() const { return mPosInSequence; }
    int getSequenceLength() const { return mSequenceLength; }
    void setSequenceInfo(const int& position, const int& length);
    void createdBy(std::string& nodeType, std::string& nodeName, std::string& portName,
                   std::string& rootSequence) const;

    // One "label value" line per field; the created-by strings are not shown.
    std::string asText() const;

private:
    // Copied by assign too, so a record assigned from another gives up its own origin for that of
    // the source.
    std::string mCreatedByNodeType;
    std::string mCreatedByNodeName;
    std::string mCreatedByPortName;
    std::string mCreatedByRootSequence;
    std::string mProjectName;
    std::string mReelName;
    std::string mSceneName;
    std::string mTakeName;
    std::string mJobName;
    std::string mCreator;
    std::string mFileName;
    std::string mOutFileName;
    std::string mErrorInfo;
    TimeCode mTimeCode;
    // 0 after a reset, so code that divides by the rate has to test for 0 first.
    float mFrameRate;
    unsigned mTimeCodeBCD;
    unsigned mUserBits;
    keycode mKeycode;
    int mKeycodeType;
    KeycodeFormat mKeycodeFormat;
    KeycodeStatus mKeycodeStatus;
    int mPosInSequence;
    int mSequenceLength;
};

#endif

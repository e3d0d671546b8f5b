#ifndef IMAGEOUTPUT_IMAGEHANDLINGSTATUSUPDATER_H
#define IMAGEOUTPUT_IMAGEHANDLINGSTATUSUPDATER_H

#include <atomic>
#include <string>

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

// Receives the saving thread's reports; an embedding program overrides what it needs. The base
// logs texts and ignores status and previews.
class ImageHandlingStatusUpdater : public ErrorObject
{
public:
    enum PreviewType
    {
        PreviewTypeUnknown = 0,
        PreviewTypeRgb5551 = 1,
        PreviewTypeRgba8 = 2
    };

    ImageHandlingStatusUpdater();
    ~ImageHandlingStatusUpdater() override;

    virtual ErrorValue pushMessage(const std::string& text);
    virtual ErrorValue pushWarning(const std::string& text);
    virtual ErrorValue pushError(const std::string& text);
    virtual ErrorValue pushCurrentJobStatus(long currentFrame, long totalFrames, long scriptLoadPercent,
                                            long queueFillPercent);
    // The data points at the preview's pixels and is valid only during the call.
    virtual ErrorValue pushPreview(char* data, PreviewType type, long width, long height, unsigned long bytes,
                                   const std::string& fileName);

    // Kept up to date by the embedding program, read by the saving thread (frames per second).
    void setCurrentFrameRate(double current, double average, double minimum, double maximum);
    double getFrameRateCurrent() const { return m_current; }
    double getFrameRateAvg() const { return m_average; }
    double getFrameRateMin() const { return m_minimum; }
    double getFrameRateMax() const { return m_maximum; }

private:
    std::atomic<double> m_current;
    std::atomic<double> m_average;
    std::atomic<double> m_minimum;
    std::atomic<double> m_maximum;
};

#endif

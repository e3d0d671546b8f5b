#include "ImageOutput/ImageHandlingStatusUpdater.h"

ImageHandlingStatusUpdater::ImageHandlingStatusUpdater()
    : ErrorObject(0, "ImageHandlingStatusUpdater"), m_current(0), m_average(0), m_minimum(0), m_maximum(0)
{
}

ImageHandlingStatusUpdater::~ImageHandlingStatusUpdater() {}

ErrorValue ImageHandlingStatusUpdater::pushMessage(const std::string& text)
{
    logMessage("%s", text.c_str());
    return ErrorValue();
}

ErrorValue ImageHandlingStatusUpdater::pushWarning(const std::string& text)
{
    logWarning("%s", text.c_str());
    return ErrorValue();
}

ErrorValue ImageHandlingStatusUpdater::pushError(const std::string& text)
{
    logError("%s", text.c_str());
    return ErrorValue();
}

ErrorValue ImageHandlingStatusUpdater::pushCurrentJobStatus(long, long, long, long)
{
    return ErrorValue();
}

ErrorValue ImageHandlingStatusUpdater::pushPreview(char*, PreviewType, long, long, unsigned long, const std::string&)
{
    return ErrorValue();
}

void ImageHandlingStatusUpdater::setCurrentFrameRate(double current, double average, double minimum, double maximum)
{
    m_current = current;
    m_average = average;
    m_minimum = minimum;
    m_maximum = maximum;
}

#include "SequenceParser/ImageBrowserOutput.h"

namespace
{
std::string text(const char* s)
{
    return s ? s : "";
}
} // namespace

ImageBrowserOutput::ImageBrowserOutput() : m_firstFrame(0), m_lastFrame(0), m_increment(0) {}

ImageBrowserOutput::ImageBrowserOutput(const ImageBrowserOutput& other)
    : ImageSequenceInfoInterface(), m_sequenceName(other.m_sequenceName), m_firstFrame(other.m_firstFrame),
      m_lastFrame(other.m_lastFrame), m_increment(other.m_increment)
{
}

ImageBrowserOutput& ImageBrowserOutput::operator=(const ImageBrowserOutput& other)
{
    if (this != &other)
    {
        m_sequenceName = other.m_sequenceName;
        m_firstFrame = other.m_firstFrame;
        m_lastFrame = other.m_lastFrame;
        m_increment = other.m_increment;
    }
    return *this;
}

ImageBrowserOutput::~ImageBrowserOutput() {}

bool ImageBrowserOutput::isValid() const
{
    return m_sequenceName.good() && !m_sequenceName.isEmpty();
}

std::string ImageBrowserOutput::getPrefix() const
{
    return isValid() ? text(m_sequenceName.FilePrefix()) : std::string();
}

std::string ImageBrowserOutput::getSuffix() const
{
    return isValid() ? text(m_sequenceName.FilePostfix()) : std::string();
}

std::string ImageBrowserOutput::getPath() const
{
    return isValid() ? text(m_sequenceName.Path()) : std::string();
}

int ImageBrowserOutput::getDigitsCount() const
{
    return isValid() ? m_sequenceName.FileNumDigits() : 0;
}

std::string ImageBrowserOutput::repeated(const std::string& placeholder) const
{
    std::string out;
    for (int i = 0; i < getDigitsCount(); ++i)
        out += placeholder;
    return out;
}

std::string ImageBrowserOutput::getFullPath(const std::string& placeholder) const
{
    if (!isValid())
        return std::string();
    return getPath() + "/" + getPrefix() + repeated(placeholder) + getSuffix();
}

std::string ImageBrowserOutput::getSequenceParserFriendlyFullPath(const std::string& placeholder) const
{
    if (!isValid())
        return std::string();
    return getPath() + "/" + getPrefix() + std::to_string(getFirstFrame()) + "-" + std::to_string(getLastFrame()) +
           repeated(placeholder) + getSuffix();
}

int ImageBrowserOutput::getFirstFrame() const
{
    return getDigitsCount() == 0 ? 0 : m_firstFrame;
}

void ImageBrowserOutput::setFirstFrame(int frame)
{
    m_firstFrame = frame;
}

int ImageBrowserOutput::getLastFrame() const
{
    return getDigitsCount() == 0 ? 0 : m_lastFrame;
}

void ImageBrowserOutput::setLastFrame(int frame)
{
    m_lastFrame = frame;
}

int ImageBrowserOutput::getIncrement() const
{
    return m_increment;
}

void ImageBrowserOutput::setIncrement(int increment)
{
    m_increment = increment;
}

void ImageBrowserOutput::reset()
{
    m_firstFrame = 0;
    m_lastFrame = 0;
    m_sequenceName.setEmpty();
}

void ImageBrowserOutput::setSequenceName(const std::string& pattern, int flags)
{
    if (pattern.empty())
        m_sequenceName.setEmpty();
    else
        m_sequenceName.set(pattern.c_str(), flags);
}

ErrorValue ImageBrowserOutput::setSequenceNameEv(const std::string& pattern, int flags)
{
    if (pattern.empty())
    {
        m_sequenceName.setEmpty();
        return ErrorValue("Empty sequence name");
    }
    return m_sequenceName.set(pattern.c_str(), flags);
}

SequenceName ImageBrowserOutput::getSequenceName() const
{
    return m_sequenceName;
}

void ImageBrowserOutput::setSequenceName(const SequenceName& name)
{
    m_sequenceName = name;
}

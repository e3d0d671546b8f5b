#include "ImageOutput/ImageDefinition.h"

#include <cstring>
#include <ostream>
#include <sstream>

namespace
{
void setText(char (&target)[ImageDefinition::TextSize], const char* text)
{
    std::memset(target, 0, sizeof(target));
    if (text)
        std::strncpy(target, text, sizeof(target) - 1);
}
} // namespace

ImageDefinition::ImageDefinition() : ImageDefinition(-1, -1) {}

ImageDefinition::ImageDefinition(int absFrame, int jobFrame) : ImageDefinition(absFrame, jobFrame, nullptr, nullptr, 0)
{
}

ImageDefinition::ImageDefinition(int absFrame, int jobFrame, const char* sequenceName, const char* thumbnailDirectory,
                                 int thumbnailMaxPixels)
    : absFrame(absFrame), jobFrame(jobFrame), total(0), thumbnailMaxPixels(thumbnailMaxPixels), preflight(false)
{
    setText(this->sequenceName, sequenceName);
    setText(this->thumbnailDirectory, thumbnailDirectory);
}

std::ostream& operator<<(std::ostream& out, const ImageDefinition& definition)
{
    // Decimal whatever the caller's stream flags are.
    std::ostringstream text;
    text << "abs: " << definition.absFrame << ", job: " << definition.jobFrame << ", total: " << definition.total
         << ", ThumbnailMaxPixels: " << definition.thumbnailMaxPixels;
    return out << text.str();
}

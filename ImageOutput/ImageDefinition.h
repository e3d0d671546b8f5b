#ifndef IMAGEOUTPUT_IMAGEDEFINITION_H
#define IMAGEOUTPUT_IMAGEDEFINITION_H

#include <iosfwd>
#include <type_traits>

// One frame request. The record owns no memory and is copied byte for byte into the worker
// queue, so both texts always end inside their arrays.
class ImageDefinition
{
public:
    enum
    {
        TextSize = 1024
    };

    ImageDefinition();
    ImageDefinition(int absFrame, int jobFrame);
    // Texts longer than 1023 characters are cut; a null text counts as empty.
    ImageDefinition(int absFrame, int jobFrame, const char* sequenceName, const char* thumbnailDirectory,
                    int thumbnailMaxPixels);

    void setPreflight() { preflight = true; }

    int absFrame;
    int jobFrame;
    int total;
    char sequenceName[TextSize];
    char thumbnailDirectory[TextSize];
    int thumbnailMaxPixels;
    bool preflight;
};

static_assert(std::is_trivially_copyable<ImageDefinition>::value,
              "ImageDefinition travels through the worker queue as plain bytes");

// "abs: A, job: J, total: T, ThumbnailMaxPixels: N"
std::ostream& operator<<(std::ostream& out, const ImageDefinition& definition);

#endif

#ifndef GUI_BROWSER_KIVODRINTERFACEIMAGEPUMP_H
#define GUI_BROWSER_KIVODRINTERFACEIMAGEPUMP_H

#include "gui/browser/KivoDRInterface.h"

// Answers file information by reading the image header through the reader facade.
class KivoDRInterfaceImagePump : public KivoDRInterface
{
public:
    ErrorValue FileInfo(const char* sequencePath, int frame, int* width, int* height, int* bitDepth,
                        Kivo::Beam::ZRImgType* imgType) override;
    const char* DisplayImgTypeName(Kivo::Beam::ZRImgType type) override;
};

#endif

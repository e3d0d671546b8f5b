#ifndef GUI_BROWSER_IMAGESEQUENCEINFOPROVIDERINTERFACE_H
#define GUI_BROWSER_IMAGESEQUENCEINFOPROVIDERINTERFACE_H

#include <QtPlugin>

class ImageSequenceInfoInterface;

// Whatever lets the user pick an image sequence and describes the current choice.
class ImageSequenceInfoProviderInterface
{
public:
    virtual ~ImageSequenceInfoProviderInterface() = default;
    virtual ImageSequenceInfoInterface* getSequenceInfo() const = 0;
};

Q_DECLARE_INTERFACE(ImageSequenceInfoProviderInterface, "ImageSequenceInfoProviderInterface")

#endif

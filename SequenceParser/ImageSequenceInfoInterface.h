/*
 * Declares, with no data of its own, what can be read from an image sequence and which values can
 * be changed: first frame, last frame and increment. The name parts have getters only.
 */
#ifndef SEQUENCEPARSER_IMAGESEQUENCEINFOINTERFACE_H
#define SEQUENCEPARSER_IMAGESEQUENCEINFOINTERFACE_H

#include <string>

// One image sequence as the image browser hands it to the rest of the program.
class ImageSequenceInfoInterface
{
public:
    // Virtual, so deleting an implementation through this type runs its own destructor.
    virtual ~ImageSequenceInfoInterface() {}

    virtual bool isValid() const = 0;
    virtual std::string getPrefix() const = 0;
    virtual std::string getSuffix() const = 0;
    virtual std::string getPath() const = 0;
    virtual std::string getFullPath(const std::string& placeholder) const = 0;
    virtual std::string getSequenceParserFriendlyFullPath(const std::string& placeholder) const = 0;
    virtual int getDigitsCount() const = 0;
    virtual int getFirstFrame() const = 0;
    virtual void setFirstFrame(int frame) = 0;
    virtual int getLastFrame() const = 0;
    virtual void setLastFrame(int frame) = 0;
    virtual int getIncrement() const = 0;
    virtual void setIncrement(int increment) = 0;
};

#endif

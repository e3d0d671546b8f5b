#ifndef SEQUENCEPARSER_IMAGEBROWSEROUTPUT_H
#define SEQUENCEPARSER_IMAGEBROWSEROUTPUT_H

#include <string>

#include "SequenceParser/ImageSequenceInfoInterface.h"
#include "SequenceParser/SequenceName.h"
#include "foundation/ErrorValue.h"

// One sequence found by a directory scan: its name and frame range.
class ImageBrowserOutput : public virtual ImageSequenceInfoInterface
{
public:
    ImageBrowserOutput();
    ImageBrowserOutput(const ImageBrowserOutput& other);
    ImageBrowserOutput& operator=(const ImageBrowserOutput& other);
    ~ImageBrowserOutput() override;

    bool isValid() const override;
    std::string getPrefix() const override;
    std::string getSuffix() const override;
    std::string getPath() const override;
    std::string getFullPath(const std::string& placeholder) const override;
    std::string getSequenceParserFriendlyFullPath(const std::string& placeholder) const override;
    int getDigitsCount() const override;
    int getFirstFrame() const override;
    void setFirstFrame(int frame) override;
    int getLastFrame() const override;
    void setLastFrame(int frame) override;
    int getIncrement() const override;
    void setIncrement(int increment) override;

    virtual void reset();
    virtual void setSequenceName(const std::string& pattern, int flags);
    virtual SequenceName getSequenceName() const;
    virtual void setSequenceName(const SequenceName& name);

    ErrorValue setSequenceNameEv(const std::string& pattern, int flags);

private:
    std::string repeated(const std::string& placeholder) const;

    SequenceName m_sequenceName;
    int m_firstFrame;
    int m_lastFrame;
    int m_increment;
};

#endif

#ifndef IMAGEOUTPUT_OUTPUTGENERATOR_H
#define IMAGEOUTPUT_OUTPUTGENERATOR_H

#include <string>

class ImageDefinition;
class JobScriptRunner;
class OutImages;

// Turns one frame's images into output (files, queued saves).
class OutputGenerator
{
public:
    enum ExtraStatusInfoType
    {
        ExtraStatusInfoMessage = 0,
        ExtraStatusInfoWarning = 1
    };

    virtual ~OutputGenerator();
    // Throws ErrorValue when the frame cannot be written.
    virtual void generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner& scriptRunner,
                                const std::string& extraStatusInfo, ExtraStatusInfoType extraStatusInfoType) = 0;
    // A frame that produces no output.
    virtual void skipOutput(const ImageDefinition& request) = 0;
};

#endif

#ifndef IMAGEOUTPUT_OUTPUTGENERATORFILE_H
#define IMAGEOUTPUT_OUTPUTGENERATORFILE_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "ImageOutput/OutImageSequence.h"
#include "ImageOutput/OutputGenerator.h"

class SaveCoordinator;

// Writes each frame's images into the output sequences, in the calling thread, before it returns.
class OutputGeneratorFile : public OutputGenerator
{
public:
    // The sequences are shared with their creator; the coordinator is not owned and may be null.
    OutputGeneratorFile(std::vector<boost::shared_ptr<OutImageSequence>> sequences, SaveCoordinator* saveCoordinator);
    ~OutputGeneratorFile() override;

    // For each sequence in order: the image named by its id is prepared and saved under the
    // request's job frame; the first error is thrown and ends the frame.
    void generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner& scriptRunner,
                        const std::string& extraStatusInfo, ExtraStatusInfoType extraStatusInfoType) override;
    // Tells the save coordinator that the frame is skipped.
    void skipOutput(const ImageDefinition& request) override;

    const std::vector<boost::shared_ptr<OutImageSequence>>& sequences() const { return m_sequences; }

private:
    std::vector<boost::shared_ptr<OutImageSequence>> m_sequences;
    SaveCoordinator* m_saveCoordinator;
};

#endif

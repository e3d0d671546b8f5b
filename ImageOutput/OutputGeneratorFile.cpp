#include "ImageOutput/OutputGeneratorFile.h"

#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/SaveCoordinator.h"

OutputGeneratorFile::OutputGeneratorFile(std::vector<boost::shared_ptr<OutImageSequence>> sequences,
                                         SaveCoordinator* saveCoordinator)
    : m_sequences(std::move(sequences)), m_saveCoordinator(saveCoordinator)
{
}

OutputGeneratorFile::~OutputGeneratorFile() {}

void OutputGeneratorFile::generateOutput(OutImages& images, const ImageDefinition& request, const JobScriptRunner&,
                                         const std::string&, ExtraStatusInfoType)
{
    for (const boost::shared_ptr<OutImageSequence>& sequence : m_sequences)
    {
        if (!sequence)
            continue;
        const std::string& id = sequence->getId();
        ErrorValue result = sequence->addImage(images.getImg(id), images.getMetaData(id));
        if (result.isError())
            throw result;
        result = sequence->saveImage(request.jobFrame, request.sequenceName);
        if (result.isError())
            throw result;
    }
}

void OutputGeneratorFile::skipOutput(const ImageDefinition& request)
{
    if (m_saveCoordinator)
        m_saveCoordinator->skipItem(request);
}

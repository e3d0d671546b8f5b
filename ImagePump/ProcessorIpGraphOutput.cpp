// Render targets and what leaves the processor after a frame.

#include "FileIo/Jpeg/OstraImgWriteFileOpJpeg.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutputGenerator.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePortImg.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "RenderOutput/RenderOutputFactory.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "Scripts/JobScriptRunner.h"
#include "Scripts/ScriptManager.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/StringAsList.h"

// Turns target texts of the form node.port into the render target list and, after a frame,
// collects what those ports hold. setRenderTargets has to succeed before a frame can render,
// because process and dispatchOutput both walk that list. dispatchOutput then serves the render
// output signal, the output generator and the thumbnail file; a preflight run records image sizes
// in place of the last two. A failed frame passes through here as well, with its error carried in
// the output set.
ErrorValue ProcessorIpGraph::setOutputGenerator(boost::shared_ptr<OutputGenerator> generator)
{
    // A null generator is allowed and turns full-size image output off, since dispatchOutput tests
    // the pointer before each use.
    outputGenerator = generator;
    return ErrorValue();
}

ErrorValue ProcessorIpGraph::setRenderTargets(const std::vector<std::string>& targets)
{
    renderTargets.clear();
    for (const std::string& text : targets)
    {
        // "blur.left" selects port "left" of node "blur", while "blur" alone selects its port
        // "out". Anything after a second dot is ignored.
        Kivo::StringAsList parts(text, '.');
        const std::string name = parts.size() > 0 ? parts.getItem(0) : std::string();
        bool found = false;
        const ElementIdHashedString id = getNodeIdByName(name, found);
        if (!found)
            return ErrorValue("Render target node '%s' not found.", name.c_str());
        RenderTarget target;
        target.node = findNode(id);
        target.port = parts.size() > 1 ? parts.getItem(1) : std::string("out");
        try
        {
            // Some nodes answer null instead of throwing for a port they lack.
            if (!target.node->getOutPort(target.port))
                throw ErrorValue("Out port with ID '%s' not found", target.port.c_str());
        }
        catch (ErrorValue& e)
        {
            return e.propagate("Error in render targets");
        }
        renderTargets.push_back(target);
    }
    renderTargets.unique();
    // The source nodes are found by walking back from the render targets, so a new target list
    // also means a new set of input sequences to activate.
    updateInputSequences();
    return ErrorValue();
}

// Runs once per frame, called by process while it holds the processing lock. The returned error is
// about the thumbnail or the signal, never a repeat of frameResult.
ErrorValue ProcessorIpGraph::dispatchOutput(const ImageDefinition& request, const ErrorValue& frameResult,
                                            const Graph::ProcessStatistic& statistic)
{
    RenderOutputSet outputs(request.jobFrame, frameResult, statistic);
    OutImages images;
    ErrorValue thumbnailResult;
    bool haveOutput = false;
    RenderOutputFactory factory;

    for (const RenderTarget& t : renderTargets)
    {
        NodePortOut* port = t.node->getOutPort(t.port);
        if (!port)
            continue;
        // Signal outputs are gathered for ports of any kind, before the image check below, so a
        // port without an image can still be signalled. The factory answers null for a port it has
        // no output for.
        if (renderOutput)
            if (RenderOutput* output = factory.create(port))
                outputs.add(output);
        NodePortOutImg* imagePort = dynamic_cast<NodePortOutImg*>(port);
        if (!imagePort)
            continue;
        // The key has the same node.port form that setRenderTargets reads, with the port spelled
        // out even when it was defaulted.
        const std::string key = t.node->getId().name() + "." + port->id.name();
        Ravell::img<unsigned short>& image = imagePort->getImg();
        if (!request.preflight)
        {
            // The channel count is tested first because m_planes[0] may only be read when there is
            // at least one plane.
            if (outputGenerator && image.m_dc > 0 && image.m_planes[0].DX() >= 1)
            {
                haveOutput = !frameResult.isError();
                images.setImg(key, image, *port->getMetaData());
            }
            if (request.thumbnailMaxPixels > 0)
            {
                Ravell::img<unsigned short> thumbnail;
                thumbnailResult = Ravell::createThumbnail(thumbnail, request.thumbnailMaxPixels, image);
                // An image without channels yields no thumbnail file and is not treated as an
                // error.
                if (!thumbnailResult.isError() && thumbnail.m_dc > 0)
                {
                    Ravell::OstraImgWriteFileOpJpeg<unsigned short> writer(thumbnail);
                    writer.quality = 100;
                    thumbnailResult = writer.write(std::string(request.thumbnailDirectory) + "/thumbnail" +
                                                   std::to_string(request.jobFrame) + ".jpg");
                }
            }
        }
        else
        {
            logDebug("dispatchOutput: Adding preflight result for target %s", key.c_str());
            PreflightResult r;
            // An empty image is still recorded, with zero channels, so the result map shows that
            // the target was visited.
            if (image.m_dc > 0)
            {
                r.width = static_cast<int>(image.m_planes[0].DX());
                r.height = static_cast<int>(image.m_planes[0].DY());
            }
            r.channels = static_cast<int>(image.m_dc);
            preflightResults.insert(std::make_pair(key, r));
        }
    }

    if (renderOutput)
    {
        Kivo::HighPerfTimer timer;
        timer.cleartime();
        try
        {
            renderOutput->addRenderOutput(outputs);
        }
        catch (ErrorValue& e)
        {
            return e.propagate("Error sending render output");
        }
        logDebug("dispatchOutput: BENCH sending signal %.2f ms", timer.diff_msec());
    }

    // Skipped for preflight runs, and for failed frames because haveOutput is set only when
    // frameResult holds no error.
    if (!request.preflight && outputGenerator && haveOutput)
    {
        JobScriptRunner none;
        outputGenerator->generateOutput(images, request, scriptManager ? *scriptManager->scriptRunner() : none, "",
                                        OutputGenerator::ExtraStatusInfoMessage);
    }
    return thumbnailResult;
}

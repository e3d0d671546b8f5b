/*
 * Bakes slope, offset and power into three one-channel table textures and draws the input through
 * a shader that looks them up. Messages reach the shared base first; when they change its state,
 * the follow-up may switch the settings' source. process then rebuilds table, textures and shader
 * if lutDirty is set, and renders into the node's own output texture. Textures come before the
 * shader because the fragment text is generated from them.
 */
#include "plugins/look/zrc/ColorDecisionListGpuNodeZRC.h"

#include "GpuNodes/OutputTexture.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"
#include "plugins/look/frame/ColorDecisionListGpuSteps.h"
#include "plugins/look/frame/LookSettingsReport.h"

ColorDecisionListGpuNodeZRC::ColorDecisionListGpuNodeZRC(ElementIdHashedString id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), ColorDecisionListNodeBaseZRC(id), outputTexture(gpu), shader(gpu)
{
    canBeDisabled = true;
    // Read access is enough, because rendering writes to outputTexture and not to the input.
    inPort->dataAccessPolicy = DataAccessRead;
}

ColorDecisionListGpuNodeZRC::~ColorDecisionListGpuNodeZRC() {}

int ColorDecisionListGpuNodeZRC::currentDataAccessPolicy()
{
    return DataAccessRead;
}

void ColorDecisionListGpuNodeZRC::initialize()
{
    NodeGpuProcKadic::initialize();
    sendSettings();
}

Node::MsgReply ColorDecisionListGpuNodeZRC::receiveMsg(const Message& msg)
{
    MsgReply reply = ColorDecisionListNodeBaseZRC::receiveMsg(msg);
    // Without a change the message ends here: one the shared state does not know goes on to the
    // graph node, a known one keeps its own reply.
    if (!reply.dirty)
        return reply.type == MsgUnknown ? NodeGpuProcMonadic::receiveMsg(msg) : reply;
    return ColorDecisionListCore::afterChange(
        *this, reply, sourceModeChanged,
        [this]
        {
            // The switch lives in the shared base, so this node lends it its own header and report
            // steps, with the metadata found on the input port.
            switchSourceMode(
                *inPort->getMetaData(), [this](const MetaDatum& d) { setHeaderValues(d); }, [this] { sendSettings(); });
        });
}

void ColorDecisionListGpuNodeZRC::setHeaderValues(const MetaDatum& datum)
{
    ColorDecisionListCore::setHeaderValues(*this, datum, nodeId, slope, offset, power);
}

void ColorDecisionListGpuNodeZRC::sendSettings()
{
    reportSettings(*this);
}

std::string ColorDecisionListGpuNodeZRC::getVertexShader()
{
    return std::string();
}

std::string ColorDecisionListGpuNodeZRC::getFragmentShader()
{
    velora1DLUT* const luts[3] = {lutTextures[0].get(), lutTextures[1].get(), lutTextures[2].get()};
    return ColorDecisionListGpuSteps::fragmentShader(luts, false);
}

ErrorValue ColorDecisionListGpuNodeZRC::createShader()
{
    return ColorDecisionListGpuSteps::createShader(shader, gpu(), getFragmentShader());
}

void ColorDecisionListGpuNodeZRC::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        velora::Texture& input = inPort->getTexture();
        fitOutputTexture(gpu(), outputTexture, input);
        // The flag starts true, so the first frame builds everything. It is cleared only after the
        // textures and the shader exist, so a throw on the way leaves it set and the next frame
        // tries again.
        if (lutDirty)
        {
            computeCDLLut();
            for (int c = 0; c < 3; ++c)
            {
                // Each rebuild replaces the texture object. Data is uploaded only if creation
                // worked, and either failure ends in one error that names the channel, 0 to 2.
                lutTextures[c].reset(new velora1DLUT(gpu()));
                ErrorValue e = lutTextures[c]->create();
                if (!e.isError())
                    e = lutTextures[c]->setData(cdlLut.getValue(c));
                if (e.isError())
                    throw ErrorValue("failed to create gpu lut for color %d", c);
            }
            ErrorValue e = createShader();
            if (e.isError())
                throw e;
            lutDirty = false;
        }
        if (!lutTextures[0] || !lutTextures[1] || !lutTextures[2])
            throw ErrorValue("internal error : lut(s) are NULL");
        velora1DLUT* const luts[3] = {lutTextures[0].get(), lutTextures[1].get(), lutTextures[2].get()};
        ColorDecisionListGpuSteps::render(outputTexture, shader, luts, input);
        outPort->setTexture(outputTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    guardedProcess(step);
}

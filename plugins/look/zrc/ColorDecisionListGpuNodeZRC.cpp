#include "plugins/look/zrc/ColorDecisionListGpuNodeZRC.h"

#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"
#include "plugins/look/frame/LookGpuFrame.h"
#include "plugins/look/frame/LookSettingsReport.h"

#include <exception>

namespace
{
const char* const kLookups[3][2] = {
    {"v1DLookup.r", "vColor.r"}, {"v1DLookup.g", "vColor.g"}, {"v1DLookup.b", "vColor.b"}};
} // namespace

ColorDecisionListGpuNodeZRC::ColorDecisionListGpuNodeZRC(ElementIdHashedString id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), ColorDecisionListNodeBaseZRC(id), outputTexture(gpu), shader(gpu)
{
    canBeDisabled = true;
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
    if (!reply.dirty)
        return reply.type == MsgUnknown ? LookGpuFrame::receiveFrameworkMsg(*this, msg, inPort) : reply;
    return ColorDecisionListCore::afterChange(
        *this, reply, sourceModeChanged,
        [this]
        {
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
    std::string text = "uniform sampler2DRect u_sImage;";
    for (const std::unique_ptr<velora1DLUT>& lut : lutTextures)
        text += "uniform sampler2DRect " + (lut ? lut->uniformName() : std::string("uTex0")) + ";";
    text += "void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
            "(65535.0 / 256.0);";
    for (int c = 0; c < 3; ++c)
        if (lutTextures[c])
            text += lutTextures[c]->fragmentCode(kLookups[c][0], kLookups[c][1]);
    text += "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}";
    return text;
}

ErrorValue ColorDecisionListGpuNodeZRC::createShader()
{
    ErrorValue e = shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    velora::scoped_bind bound(shader);
    shader.setUniform("u_sImage", 0);
    return e;
}

void ColorDecisionListGpuNodeZRC::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        velora::Texture& input = inPort->getTexture();
        LookGpuFrame::fitOutput(gpu(), outputTexture, input);
        if (lutDirty)
        {
            computeCDLLut();
            for (int c = 0; c < 3; ++c)
            {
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
        {
            velora::scoped_bind target(*outputTexture.frameBuffer());
            velora::scoped_bind program(shader);
            for (int c = 0; c < 3; ++c)
                shader.setUniform(lutTextures[c]->uniformName(), c + 1);
            velora::scoped_bind red(*lutTextures[0], 1);
            velora::scoped_bind green(*lutTextures[1], 2);
            velora::scoped_bind blue(*lutTextures[2], 3);
            ErrorValue e = input.render(0, velora::Texture::MirrorNone);
            if (e.isError())
                throw e;
        }
        outPort->setTexture(outputTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    LookGpuFrame::guardedProcess(*this, step);
}

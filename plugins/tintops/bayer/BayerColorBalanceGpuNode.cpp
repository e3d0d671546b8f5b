#include "plugins/tintops/bayer/BayerColorBalanceGpuNode.h"

#include <GL/glew.h>

#include <cstdlib>

#include "gpu/src/property/BindableProperty.h"
#include "plugins/tintops/bayer/BayerColorBalanceNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

BayerColorBalanceGpuNode::BayerColorBalanceGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), ColorBalanceNodeBase(id), factorTexture(gpu), factorsChanged(true)
{
}

BayerColorBalanceGpuNode::~BayerColorBalanceGpuNode() {}

Node::MsgReply BayerColorBalanceGpuNode::receiveMsg(const Message& msg)
{
    return ColorGpuNodeFrame::receiveMsg(msg);
}

std::string BayerColorBalanceGpuNode::getFragmentShader()
{
    return "#extension GL_ARB_texture_rectangle : enable\n"
           "uniform sampler2DRect uImage;\n"
           "uniform sampler2D uFactors;\n"
           "uniform float uDataOffset;\n"
           "void main()\n"
           "{\n"
           "    float texColor = texture2DRect(uImage, gl_TexCoord[0].st).r;\n"
           "    float factor = texture2D(uFactors, gl_TexCoord[0].st / 2.0).r;\n"
           "    gl_FragColor = vec4(vec3(clamp(((texColor - uDataOffset) * factor) + uDataOffset, 0.0, 1.0)), 1.0);\n"
           "}\n";
}

ErrorValue BayerColorBalanceGpuNode::createShader()
{
    ErrorValue e = ColorGpuNodeFrame::createShader();
    if (e.isError())
        return e;
    velora::scoped_bind bound(shader);
    shader.setUniform("uFactors", 1);
    return ErrorValue();
}

char BayerColorBalanceGpuNode::pattern(int x, int y) const
{
    const size_t k = static_cast<size_t>((std::abs(y) % 2) * 2 + std::abs(x) % 2);
    return k < bayerPattern.size() ? bayerPattern[k] : '\0';
}

Node::MsgReply BayerColorBalanceGpuNode::receiveParameterMsg(const Message& msg)
{
    MsgReply reply = ColorBalanceNodeBase::receiveMsg(msg);
    if (reply.dirty)
    {
        factorsChanged = true;
        return reply;
    }
    if (reply.type != MsgUnknown || msg.first != BayerColorBalanceNodeMessages::msgBayerPattern)
        return reply;
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   const std::string value =
                                       BayerPattern::upperCase(boost::any_cast<std::string>(msg.second));
                                   if (value == bayerPattern)
                                       return ColorNodeReply::Unchanged;
                                   bayerPattern = value;
                                   factorsChanged = true;
                                   return ColorNodeReply::Changed;
                               });
}

const char* BayerColorBalanceGpuNode::samplerName() const
{
    return "uImage";
}

void BayerColorBalanceGpuNode::createFactorTexture()
{
    veloraTextureInternalFormat internal;
    veloraTextureExternalFormat external;
    ErrorValue e = internal.chooseFormat(1, 32);
    if (e.isError())
        throw e;
    e = external.chooseFormat(1, 32);
    if (e.isError())
        throw e;
    velora::Texture factors(gpu());
    e = factors.create(2, 2, internal, external, GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT);
    if (e.isError())
        throw e;
    factorTexture = factors;
    // A new texture holds no factors yet.
    factorsChanged = true;
}

void BayerColorBalanceGpuNode::initializeShader()
{
    createFactorTexture();
    ColorGpuNodeFrame::initializeShader();
}

void BayerColorBalanceGpuNode::ensureShader()
{
    if (!factorTexture.isValid())
        createFactorTexture();
    ColorGpuNodeFrame::ensureShader();
}

void BayerColorBalanceGpuNode::prepareRender(velora::Texture&)
{
    if (!factorsChanged)
        return;
    double siteGains[2][2];
    ErrorValue e = BayerPattern::decode(bayerPattern, red, green, blue, siteGains);
    if (e.isError())
        throw e;
    const float factors[4] = {static_cast<float>(siteGains[0][0]), static_cast<float>(siteGains[0][1]),
                              static_cast<float>(siteGains[1][0]), static_cast<float>(siteGains[1][1])};
    e = factorTexture.downloadData(factors);
    if (e.isError())
        throw e;
    factorsChanged = false;
}

void BayerColorBalanceGpuNode::setUniforms()
{
    shader.setUniform("uDataOffset", static_cast<double>(imageDataOffset) * (1.0 / 65535.0));
}

void BayerColorBalanceGpuNode::renderInput(velora::Texture& input)
{
    velora::scoped_bind factors(factorTexture, 1);
    ColorGpuNodeFrame::renderInput(input);
}

#ifndef PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCEGPUNODE_H
#define PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCEGPUNODE_H

#include <string>

#include "plugins/tintops/colorbalance/ColorBalanceNodeBase.h"
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// White balance of a sensor mosaic on the GPU: the gain of each site comes from a repeating 2x2
// float texture; the balanced sample goes to red, green and blue, alpha 1.0. No bit depth: the
// result is clamped to full scale.
class BayerColorBalanceGpuNode : public ColorGpuNodeFrame, private ColorBalanceNodeBase
{
public:
    BayerColorBalanceGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~BayerColorBalanceGpuNode() override;

    // The whole chain, reached through either base.
    MsgReply receiveMsg(const Message& msg) override;
    std::string getFragmentShader() override;
    // Also points "uFactors" at texture unit 1.
    ErrorValue createShader() override;
    // The pattern letter of pixel (x, y); '\0' where the pattern is too short.
    char pattern(int x, int y) const;

protected:
    // The gains and offset, then "bayerPattern"; a change marks the factors for rewriting.
    MsgReply receiveParameterMsg(const Message& msg) override;
    const char* samplerName() const override;
    // The factor texture, then the shader.
    void initializeShader() override;
    // Makes up for a factor texture or a shader whose creation failed in initialize.
    void ensureShader() override;
    // Rewrites the factor texture after a change.
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
    // With the factor texture bound on unit 1.
    void renderInput(velora::Texture& input) override;

    // 2x2, one 32-bit float per texel, nearest filtering, repeating.
    void createFactorTexture();

    velora::Texture factorTexture;
    bool factorsChanged;
    std::string bayerPattern;
};

#endif

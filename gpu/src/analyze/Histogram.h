#ifndef GPU_ANALYZE_HISTOGRAM_H
#define GPU_ANALYZE_HISTOGRAM_H

#include "foundation/ErrorValue.h"
#include "gpu/src/Tuple.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"

#include <cstdint>
#include <vector>

namespace velora
{
// 256-bin histogram and per-channel minimum, maximum and average of a 16-bit texture, drawn as
// a diagram with a grid.
class Histogram : public GpuProperty
{
public:
    enum ScaleMethod
    {
        ScaleFixed = 0,
        ScaleToPeak = 1
    };
    enum Style
    {
        StyleLine = 0,
        StyleArea = 1
    };

    explicit Histogram(Gpu& gpu);
    virtual ~Histogram();

    virtual ErrorValue create();
    ErrorValue update(Texture& input);
    ErrorValue render(int width, int height, bool red, bool green, bool blue, ScaleMethod scale, Style style);

    Tuple3<float> colorMinMaxAvgRed() const { return Tuple3<float>(mSummaries[0]); }
    Tuple3<float> colorMinMaxAvgGreen() const { return Tuple3<float>(mSummaries[1]); }
    Tuple3<float> colorMinMaxAvgBlue() const { return Tuple3<float>(mSummaries[2]); }

    Texture& data() { return mBinTexture; }
    uint64_t totalPixelCount() const { return mTotalPixelCount; }
    // Count of one bin and channel as uploaded last.
    float bin(int index, int channel) const;

private:
    Texture mBinTexture;
    std::vector<float> mBins;
    int mCachedWidth;
    int mCachedHeight;
    std::vector<unsigned short> mSamples;
    uint64_t mTotalPixelCount;
    Tuple3<int> mSummaries[4];
    Shader mShader;
};
} // namespace velora

#endif

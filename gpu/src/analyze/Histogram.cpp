/*
 * Counts an image's 16-bit samples into 256 bins per channel and draws the counts as curves or
 * filled areas. update copies the image out of its transfer buffer, counts on the CPU and writes
 * the bins into a one-row float texture; render sends only bin numbers as vertices, and the vertex
 * shader looks up each height in that texture. create must succeed before update, which checks the
 * texture first. The per-channel minimum, maximum and average are kept beside the bins.
 */
#include "gpu/src/analyze/Histogram.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

namespace velora
{
namespace
{
// gl_Vertex.x is a bin number, and adding 0.5 hits the texel's centre, since rectangle textures
// use unnormalised coordinates. gl_Vertex.y is only a switch: 0 puts the vertex at the bin's
// count, anything else on the baseline. uSelectedBin is a unit vector that both picks the channel
// and gives the colour: (0, 1, 0) reads green and draws in green.
const char* const kVertexSource = "#version 120\n"
                                  "#extension GL_EXT_gpu_shader4 : enable\n"
                                  "#extension GL_ARB_texture_rectangle : enable\n"
                                  "uniform sampler2DRect uHistogram;\n"
                                  "uniform vec3 uSelectedBin;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    vec4 texel = texture2DRect(uHistogram, vec2(gl_Vertex.x + 0.5, 0.5));\n"
                                  "    vec3 selected = texel.rgb * uSelectedBin;\n"
                                  "    float value = selected.r + selected.g + selected.b;\n"
                                  "    vec4 position = gl_Vertex;\n"
                                  "    position.y = (gl_Vertex.y == 0.0) ? value : 0.0;\n"
                                  "    gl_Position = gl_ModelViewProjectionMatrix * position;\n"
                                  "    gl_FrontColor = vec4(uSelectedBin, 1.0);\n"
                                  "}\n";

const char* const kFragmentSource = "#version 120\n"
                                    "#extension GL_EXT_gpu_shader4 : enable\n"
                                    "void main()\n"
                                    "{\n"
                                    "    gl_FragColor = gl_Color;\n"
                                    "}\n";

const int kBinCount = 256;
} // namespace

Histogram::Histogram(Gpu& gpu)
    : GpuProperty(gpu), mBinTexture(gpu), mCachedWidth(0), mCachedHeight(0), mTotalPixelCount(0), mShader(gpu)
{
}

Histogram::~Histogram() {}

ErrorValue Histogram::create()
{
    try
    {
        veloraTextureInternalFormat internal;
        veloraTextureExternalFormat external;
        // Four 32-bit components make 16 bytes per texel, the size update relies on when it copies
        // the bins.
        throwIfError(internal.chooseFormat(4, 32));
        throwIfError(external.chooseFormat(4, 32));
        throwIfError(mBinTexture.create(kBinCount, 1, internal, external, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST,
                                        GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE));
        mBins.assign(static_cast<size_t>(mBinTexture.width()) * 4, 0.0f);
        ErrorValue e = mShader.apply("", kVertexSource, kFragmentSource);
        if (e.isError())
            throw e.propagate("Internal shader error.");
        // OpenGL sets uniforms on the program in use, so the shader is bound first. Sampler value
        // 0 means texture unit 0, where render binds the bins.
        scoped_bind bound(mShader);
        mShader.setUniform("uHistogram", 0);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating histogram.");
    }
    return ErrorValue();
}

// Bins are stored interleaved, four floats per bin: bin 18 of channel 1 is element 73. An index
// out of range, or a call before create, gives 0.
float Histogram::bin(int index, int channel) const
{
    if (index < 0 || index >= kBinCount || channel < 0 || channel > 3 || mBins.empty())
        return 0.0f;
    return mBins[static_cast<size_t>(index) * 4 + channel];
}

ErrorValue Histogram::update(Texture& input)
{
    try
    {
        if (!mBinTexture.isValid())
            throw ErrorValue("Histogram is invalid.");
        int planes = input.planes();
        // The plane count later indexes four-element arrays and the four slots of each bin, so it
        // may not exceed 4.
        if (planes <= 0 || planes > 4)
            throw ErrorValue("Input image is invalid.");
        // The mapped buffer is read as 16-bit samples; anything else would be misread or overrun.
        if (input.externalFormat().pixelSizeInBytes() != 2 * planes)
            throw ErrorValue("Input image is invalid.");
        size_t pixels = static_cast<size_t>(input.width()) * static_cast<size_t>(input.height());
        size_t n = pixels * static_cast<size_t>(planes);
        mTotalPixelCount = pixels;
        // For an image of unchanged size the buffer is reused without clearing, as the copy below
        // overwrites the first n samples and only those are read.
        if (input.width() != mCachedWidth || input.height() != mCachedHeight || mSamples.size() < n)
            mSamples.assign(n, 0);
        mCachedWidth = input.width();
        mCachedHeight = input.height();

        veloraMemoryManager* memory = gpu().memoryManager();
        {
            // The input's transfer buffers belong to its shared storage: map under the GPU mutex.
            boost::mutex::scoped_lock lock(Gpu::mutex());
            void* mapped = nullptr;
            ErrorValue e = memory->map(input, mapped, veloraMemoryManager::READ);
            if (e.isError())
                return e;
            // Copying lets the lock go before the counting, so other threads do not wait for the
            // loop over all samples.
            std::memcpy(mSamples.data(), mapped, n * sizeof(unsigned short));
            e = memory->unmap(input, veloraMemoryManager::READ);
            if (e.isError())
                return e;
        }

        std::fill(mBins.begin(), mBins.end(), 0.0f);
        unsigned int minimum[4] = {65535, 65535, 65535, 65535};
        unsigned int maximum[4] = {0, 0, 0, 0};
        // 64 bits are needed: 65,538 white pixels already add up to more than 32 bits can hold.
        uint64_t sum[4] = {0, 0, 0, 0};
        for (size_t j = 0; j < n; ++j)
        {
            unsigned int v = mSamples[j];
            // Samples are interleaved by plane: with three planes, sample 7 is channel 1 of pixel
            // 2.
            size_t c = j % static_cast<size_t>(planes);
            // The high byte is the bin, so 65535 falls into bin 255. A value of 4660 falls into
            // bin 18, and in channel 1 raises element 73.
            mBins[(v >> 8) * 4 + c] += 1.0f;
            minimum[c] = std::min(minimum[c], v);
            maximum[c] = std::max(maximum[c], v);
            sum[c] += v;
        }
        for (int c = 0; c < planes; ++c)
        {
            double count = static_cast<double>(n / static_cast<size_t>(planes));
            // The average is cut to a whole number, 2 for samples 2 and 3. The test avoids
            // dividing by zero for an image without pixels.
            int average = count > 0 ? static_cast<int>(static_cast<double>(sum[c]) / count) : 0;
            mSummaries[c] = Tuple3<int>(static_cast<int>(minimum[c]), static_cast<int>(maximum[c]), average);
        }

        {
            boost::mutex::scoped_lock lock(Gpu::mutex());
            void* mapped = nullptr;
            ErrorValue e = memory->map(mBinTexture, mapped, veloraMemoryManager::WRITE);
            if (e.isError())
                return e;
            // Four floats of 4 bytes per bin, so 256 bins copy 4096 bytes, exactly the size of
            // mBins.
            std::memcpy(mapped, mBins.data(), static_cast<size_t>(mBinTexture.width()) * 16);
            e = memory->unmap(mBinTexture, veloraMemoryManager::WRITE);
            if (e.isError())
                return e;
        }
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error updating histogram.");
    }
    return ErrorValue();
}

ErrorValue Histogram::render(int width, int height, bool red, bool green, bool blue, ScaleMethod scale, Style style)
{
    // The scale set below must not reach the caller's drawing, so the modelview matrix is saved
    // here and restored on both ways out.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    try
    {
        glLineWidth(1.0f);
        glColor4f(0.18f, 0.18f, 0.18f, 1.0f);
        glBegin(GL_LINES);
        for (int i = 0; i <= 10; ++i)
        {
            // Ten steps make eleven grid lines, held inside the area: a width of 200 gives x = 1,
            // 20, 40 and so on up to 200.
            int x = std::min(std::max(static_cast<int>(static_cast<float>(width) / 10.0f * static_cast<float>(i)), 1),
                             width);
            glVertex2i(x, 0);
            glVertex2i(x, height);
        }
        for (int i = 0; i <= 10; ++i)
        {
            // The last line is pulled in by one: a height of 100 gives 0, 10 and so on to 90, then
            // 99.
            int y = std::min(std::max(static_cast<int>(static_cast<float>(height) / 10.0f * static_cast<float>(i)), 0),
                             height - 1);
            glVertex2i(0, y);
            glVertex2i(width, y);
        }
        glEnd();

        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        scoped_bind texture(mBinTexture, 0);
        bool selected[3] = {red, green, blue};
        int peak = 0;
        for (int c = 0; c < 3; ++c)
            if (selected[c])
                peak = std::max(peak, mSummaries[c].y);
        // Bin 255 lands on the right edge because 256 bins have 255 gaps: a width of 510 gives 2
        // units per bin.
        float xScale = static_cast<float>(width) / static_cast<float>(mBinTexture.width() - 1);
        // A black image has peak 0; scaling by height / 0 would make the matrix infinite.
        float divisor = scale == ScaleToPeak ? static_cast<float>(std::max(peak, 1)) : 1024.0f;
        // With the fixed divisor 1024 and a height of 256, a bin holding 512 samples is drawn 128
        // high.
        glScalef(xScale, static_cast<float>(height) / divisor, 1.0f);
        glLineWidth(1.0f);
        scoped_bind program(mShader);
        mShader.setUniform("uHistogram", 0);
        for (int c = 0; c < 3; ++c)
        {
            if (!selected[c])
                continue;
            float unit[3] = {0.0f, 0.0f, 0.0f};
            unit[c] = 1.0f;
            mShader.setUniform("uSelectedBin", unit, 3, 1);
            if (style == StyleLine)
            {
                glBegin(GL_LINE_STRIP);
                for (int i = 0; i < kBinCount; ++i)
                    glVertex2i(i, 0);
                glEnd();
            }
            else
            {
                glEnable(GL_BLEND);
                // Adds the channels up, so where red and green areas overlap the result is yellow.
                glBlendFunc(GL_ONE, GL_ONE);
                glBegin(GL_QUADS);
                for (int i = 0; i < kBinCount; ++i)
                {
                    // The -1 corners stay on the baseline and the 0 corners rise to the counts of
                    // bins i and i + 1, so the top edge slopes between neighbours. The last quad
                    // asks for bin 256, which edge clamping turns into bin 255.
                    glVertex2i(i, -1);
                    glVertex2i(i, 0);
                    glVertex2i(i + 1, 0);
                    glVertex2i(i + 1, -1);
                }
                glEnd();
                glDisable(GL_BLEND);
            }
        }
    }
    catch (ErrorValue& e)
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        return e.propagate("Error rendering histogram.");
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return ErrorValue();
}
} // namespace velora

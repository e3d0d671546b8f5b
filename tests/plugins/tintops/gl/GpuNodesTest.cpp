// The GPU colour nodes render on Mesa and agree with their CPU twins.

#include "tests/plugins/tintops/gl/GpuNodeFixture.h"

#include "gpu/src/shader/Shader.h"
#include "plugins/tintops/gain/GainCpuNode.h"
#include "plugins/tintops/gain/GainGpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixCpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixGpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixCpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixGpuNode.h"

using tintops::difference;
using tintops::makeImage;
using tintops::send;

namespace
{
// GPU results are quantised by the RGBA16 output texture: one code value of 16 bits apart at most.
using tintops::kGpuTolerance;

using tintops::kElements;

using tintops::Probe;

using tintops::setMatrix;

// The two matrix tests send these to their CPU nodes before the first run. The GPU nodes are not
// sent them, and the CPU gain nodes run without them.
void sendThreading(Node& node)
{
    send(node, "setThreadingModel", std::string("default"));
    send(node, "setNumCpuThreads", 2);
}

// 13 rows by 17 columns, so the sides differ and swapped dimensions would show. Each call must
// yield the same pixels, because one test uploads one call's result and gives the CPU node
// another's.
Ravell::img<unsigned short> testImage()
{
    return makeImage(3, 13, 17, tintops::scrambled);
}
} // namespace

// Every fragment text compiles as it is given, with no extension line in front.
TEST_F(TintOpsGpuTest, EveryFragmentTextCompiles)
{
    GainGpuNode gain(ElementIdHashedString("Gain", "g"), gpu);
    ColorMatrixGpuNode matrix(ElementIdHashedString("ColorMatrix", "m"), gpu);
    SaturationColorMatrixGpuNode saturation(ElementIdHashedString("SaturationMatrix", "s"), gpu);
    // Base pointers let one loop cover three unrelated node classes; the nodes live on the stack
    // and outlast the vector.
    for (ColorGpuNodeFrame* node : std::vector<ColorGpuNodeFrame*>{&gain, &matrix, &saturation})
    {
        // A new shader object per node, so each result comes from that node's text alone.
        velora::Shader shader(gpu);
        EXPECT_EQ(node->getVertexShader(), "");
        ErrorValue e = shader.apply("", node->getVertexShader(), node->getFragmentShader());
        EXPECT_FALSE(e.isError()) << e.getMsg();
    }
    // An untouched node holds the identity. The matrix is written into the text as constants, so
    // changing an element means a new program, while the offset stays a uniform. In GLSL `vColor
    // *= mat3(...)` takes the dot product of the colour with each column, so the first three
    // constants give the new red.
    EXPECT_EQ(matrix.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform float u_fImageDataOffset;\nvoid main(){vec3 vColor = "
              "texture2DRect(u_sImage, gl_FragCoord.xy).rgb - vec3(u_fImageDataOffset);vColor *= "
              "mat3(1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0);gl_FragColor = clamp(vec4(vColor + u_fImageDataOffset, "
              "1.0), vec4(0.0), vec4(1.0));}");
    // Both settings are uniforms here, so this text is the same for every gain. The gain counts in
    // powers of two around the offset: with gain 1 and offset 4096, code 5096 becomes 1000 * 2 +
    // 4096 = 6096.
    EXPECT_EQ(gain.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform float gain;uniform float u_fImageDataOffset;\nvoid main(){vec3 "
              "dataOffset = vec3(u_fImageDataOffset,u_fImageDataOffset,u_fImageDataOffset);\ngl_FragColor = "
              "clamp(vec4(((texture2DRect(u_sImage, gl_TexCoord[0].st).rgb - dataOffset)* pow(2.0, gain)) + "
              "dataOffset, 1.0), vec4(0.0), vec4(1.0));\n}");
}

// Runs both nodes over ten pairs of gain and offset, with new nodes for each pair so that no
// setting or output carries over.
TEST_F(TintOpsGpuTest, GainMatchesTheCpuNode)
{
    const Ravell::img<unsigned short> input = testImage();
    // Factors of 2, 0.5 and about 1.29, then two extremes. 2^16 pushes values above the offset to
    // 65535 and those below it to 0; 2^-30 collapses the whole image onto the offset.
    const double gains[] = {1.0, -1.0, 0.37, 16.0, -30.0};
    const int offsets[] = {0, 4096};
    for (double g : gains)
        for (int offset : offsets)
        {
            SCOPED_TRACE(testing::Message() << "gain " << g << " offset " << offset);
            GainCpuNode cpu(ElementIdHashedString("Gain", "c"), Ravell::Alignment(), allocator);
            GainGpuNode gpuNode(ElementIdHashedString("Gain", "g"), gpu);
            for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
            {
                send(*n, "setGain", g);
                send(*n, "setImageDataOffsetValue", offset);
            }
            velora::Texture in = upload(input);
            velora::Texture out = runGpu(gpuNode, in);
            std::vector<unsigned short> alpha;
            EXPECT_EQ(difference(download(out, &alpha), runCpu(cpu, input), kGpuTolerance), "");
            // The shader writes alpha as 1.0 whatever the input held, which a 16-bit channel
            // stores as 65535.
            EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));
        }
    // The log lives in the fixture and gathers the lines of all ten runs. The size is printed rows
    // first and the gain with six decimals.
    EXPECT_GT(log.countContaining("GainGpuNode processing 13x17, gain 0.370000"), 0);
}

// Gain 0 and the identity matrix render the input unchanged: rows are not flipped, whether the
// shader reads the texture coordinate (Gain) or the window position (matrix).
TEST_F(TintOpsGpuTest, NeutralSettingsKeepAnAsymmetricImageInPlace)
{
    // Every sample is unique, so a flip, a mirrored row or swapped planes would change the result.
    // The last one, plane 2 at row 2 and column 3, is 1000 * 11 + 20 + 7 = 11027.
    const Ravell::img<unsigned short> input = makeImage(
        3, 3, 4, [](long p, long y, long x) { return static_cast<unsigned short>(1000 * (y * 4 + x) + 10 * p + 7); });
    GainGpuNode gain(ElementIdHashedString("Gain", "g"), gpu);
    send(gain, "setGain", 0.0);
    velora::Texture in = upload(input);
    velora::Texture out = runGpu(gain, in);
    EXPECT_EQ(difference(download(out), input), "");

    // No message is sent: a new node must start out as the identity.
    ColorMatrixGpuNode matrix(ElementIdHashedString("ColorMatrix", "m"), gpu);
    out = runGpu(matrix, in);
    std::vector<unsigned short> alpha;
    EXPECT_EQ(difference(download(out, &alpha), input), "");
    // 3 rows of 4 pixels give 12 alpha values, so the count is checked as well.
    EXPECT_EQ(alpha, std::vector<unsigned short>(12, 65535));
    // Both runs above added a "filename" datum to the same source port, yet only one entry may
    // remain there, and one must reach the node's output.
    EXPECT_EQ(source.getMetaData()->count("filename"), 1u);
    EXPECT_EQ(matrix.getOutPort("out")->getMetaData()->count("filename"), 1u);
}

TEST_F(TintOpsGpuTest, MatrixNodesMatchTheirCpuTwins)
{
    const Ravell::img<unsigned short> input = testImage();
    // Each group of three sums to 1, so under a row-wise product equal channels stay equal. The
    // matrix is not symmetric, so applying it transposed in one twin would give a different image.
    const double m[9] = {1.3, -0.2, -0.1, -0.15, 1.25, -0.1, 0.05, -0.3, 1.25};
    for (int offset : {0, 4096})
    {
        SCOPED_TRACE(offset);
        ColorMatrixCpuNode cpu(ElementIdHashedString("ColorMatrix", "c"), Ravell::Alignment(), allocator);
        ColorMatrixGpuNode gpuNode(ElementIdHashedString("ColorMatrix", "g"), gpu);
        sendThreading(cpu);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            setMatrix(*n, m);
            send(*n, "setImageDataOffsetValue", offset);
        }
        velora::Texture in = upload(input);
        velora::Texture out = runGpu(gpuNode, in);
        EXPECT_EQ(difference(download(out), runCpu(cpu, input), kGpuTolerance), "");

        SaturationColorMatrixCpuNode cpuSat(ElementIdHashedString("SaturationMatrix", "c"), Ravell::Alignment(),
                                            allocator);
        SaturationColorMatrixGpuNode gpuSat(ElementIdHashedString("SaturationMatrix", "g"), gpu);
        sendThreading(cpuSat);
        for (Node* n : std::vector<Node*>{&cpuSat, &gpuSat})
        {
            setMatrix(*n, m);
            send(*n, "setImageDataOffsetValue", offset);
            send(*n, "setSaturationFactor", 0.6);
            send(*n, "setSaturationRed", 0.3);
        }
        // The input texture is reused, since rendering only reads it; runCpu likewise works on its
        // own copy of the image.
        out = runGpu(gpuSat, in);
        EXPECT_EQ(difference(download(out), runCpu(cpuSat, input), kGpuTolerance), "");
    }
    EXPECT_GT(log.countContaining("ColorMatrixGpuNode processing 13x17"), 0);
    EXPECT_GT(log.countContaining("SaturationColorMatrixGpuNode processing 13x17"), 0);
}

// Counts createShader calls through Probe. What is written into the shader text costs a build at
// the next run; what is a uniform must not.
TEST_F(TintOpsGpuTest, ShaderRebuiltOncePerMatrixChangeNotForTheOffset)
{
    velora::Texture in = upload(testImage());
    // Not the identity: with it the compiler may drop the offset uniform altogether.
    Probe<ColorMatrixGpuNode> matrix("ColorMatrix", gpu);
    send(matrix, "set01", 0.125);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 1);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 1);

    send(matrix, "setImageDataOffsetValue", 4096);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 1);
    EXPECT_FLOAT_EQ(matrix.uniform("u_fImageDataOffset"), static_cast<float>(4096.0 / 65535.0));

    // Two changes before one run cost one build, because messages only mark the change and the run
    // does the work.
    send(matrix, "set12", 0.25);
    send(matrix, "set12", 0.5);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 2);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 2);
    // Sending the value the node already has must not trigger a build.
    send(matrix, "set12", 0.5);
    runGpu(matrix, in);
    EXPECT_EQ(matrix.builds, 2);

    Probe<SaturationColorMatrixGpuNode> saturation("SaturationMatrix", gpu);
    send(saturation, "setSaturationFactor", 0.5);
    runGpu(saturation, in);
    // 65535 / 65535 is exactly 1, so the uniform can be compared without a tolerance.
    send(saturation, "setImageDataOffsetValue", 65535);
    runGpu(saturation, in);
    EXPECT_EQ(saturation.builds, 1);
    EXPECT_EQ(saturation.uniform("u_fImageDataOffset"), 1.0f);
    // The saturation settings are part of the shader text, unlike the offset, so this one costs a
    // second build.
    send(saturation, "setSaturationRed", 0.3);
    runGpu(saturation, in);
    EXPECT_EQ(saturation.builds, 2);

    Probe<GainGpuNode> gain("Gain", gpu);
    send(gain, "setImageDataOffsetValue", 65535);
    send(gain, "setGain", 0.5);
    runGpu(gain, in);
    EXPECT_EQ(gain.builds, 1);
    EXPECT_EQ(gain.uniform("u_fImageDataOffset"), 1.0f);
    EXPECT_EQ(gain.uniform("gain"), 0.5f);
}

TEST_F(TintOpsGpuTest, OutputTextureKeptWhileTheSizeStays)
{
    GainGpuNode gain(ElementIdHashedString("Gain", "g"), gpu);
    velora::Texture small = upload(makeImage(3, 4, 5, tintops::scrambled));
    velora::Texture large = upload(makeImage(3, 6, 5, tintops::scrambled));
    const unsigned first = runGpu(gain, small).id();
    EXPECT_EQ(runGpu(gain, small).id(), first);
    const unsigned second = runGpu(gain, large).id();
    EXPECT_NE(second, first);
    EXPECT_EQ(runGpu(gain, large).id(), second);
    // Compared with the previous id only: GL may hand out a released texture name again, so
    // nothing is claimed about the first one.
    EXPECT_NE(runGpu(gain, small).id(), second);
}

// The input port's access policy follows the disable switch: Propagate hands on the input texture,
// seen by its equal id, and Read makes the node render into its own. Metadata must arrive in both
// cases.
TEST_F(TintOpsGpuTest, DisabledNodesPassTheInputTextureItself)
{
    velora::Texture in = upload(testImage());
    GainGpuNode gain(ElementIdHashedString("Gain", "g"), gpu);
    ColorMatrixGpuNode matrix(ElementIdHashedString("ColorMatrix", "m"), gpu);
    for (ColorGpuNodeFrame* node : std::vector<ColorGpuNodeFrame*>{&gain, &matrix})
    {
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessRead);
        Node::MsgReply r = send(*node, "disable", true);
        EXPECT_TRUE(r.dirty);
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessPropagate);
        EXPECT_EQ(runGpu(*node, in).id(), in.id());
        EXPECT_EQ(node->getOutPort("out")->getMetaData()->count("filename"), 1u);
        send(*node, "disable", false);
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessRead);
        EXPECT_NE(runGpu(*node, in).id(), in.id());
    }
}

TEST_F(TintOpsGpuTest, ErrorsAreLoggedAndWrapped)
{
    velora::Texture grey = upload(makeImage(1, 2, 2, tintops::scrambled), 1);
    ColorMatrixGpuNode matrix(ElementIdHashedString("ColorMatrix", "m"), gpu);
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(matrix, grey); }),
              "Processing failed in node ElementID(ColorMatrix:m).\n  - Minimum 3 color channels required (input "
              "image has only 1)");
    EXPECT_EQ(log.countContaining("Process failed: Minimum 3 color channels required (input image has only 1)"), 1);

    // A matrix that cannot be written as GLSL fails to build; the build is tried again next time.
    Probe<ColorMatrixGpuNode> broken("ColorMatrix", gpu);
    send(broken, "set00", std::numeric_limits<double>::infinity());
    velora::Texture in = upload(testImage());
    const std::string text = tintops::thrownBy([&] { runGpu(broken, in); });
    // Only the start is compared, as the compiler's own message follows and depends on the driver.
    EXPECT_EQ(text.find("Processing failed in node ElementID(ColorMatrix:g).\n  - Internal shader error.\n  - Error "
                        "applying shader."),
              0u)
        << text;
    tintops::thrownBy([&] { runGpu(broken, in); });
    // Probe counts before it calls the real build, so failed attempts are included.
    EXPECT_EQ(broken.builds, 2);
    send(broken, "set00", 1.0);
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(broken, in); }), "(nothing thrown)");
    EXPECT_EQ(broken.builds, 3);

    // A shader build that failed in initialize is tried again by the next run instead of
    // rendering without a shader.
    Probe<GainGpuNode> failedOnce("Gain", gpu);
    send(failedOnce, "setGain", 1.0);
    // An unknown capability leaves an error flag pending in GL until somebody reads it. The
    // build's error check picks it up and fails although the shader text is fine.
    glEnable(0x7FFF);
    const std::string first = tintops::thrownBy([&] { runGpu(failedOnce, in); });
    EXPECT_EQ(first.find("Processing failed in node ElementID(Gain:g).\n  - Internal shader error.\n  - Error "
                         "applying shader."),
              0u)
        << first;
    EXPECT_NE(first.find("GL_ERROR: Invalid enum"), std::string::npos) << first;
    // No message is sent in between, so the retry must come from the node itself. The flag was
    // cleared when the first run read it.
    velora::Texture out = runGpu(failedOnce, in);
    EXPECT_EQ(failedOnce.builds, 2);
    GainCpuNode cpu(ElementIdHashedString("Gain", "c"), Ravell::Alignment(), allocator);
    send(cpu, "setGain", 1.0);
    EXPECT_EQ(difference(download(out), runCpu(cpu, testImage()), kGpuTolerance), "");

    GainGpuNode gain(ElementIdHashedString("Gain", "g"), gpu);
    // Calls process directly because runGpu would connect the port. The null render state does not
    // matter here: the missing connection is what gets reported.
    EXPECT_EQ(tintops::thrownBy([&] { gain.process(gain.getOutPort("out"), nullptr); }),
              "Processing failed in node ElementID(Gain:g).\n  - Node port in is not connected");
}

/*
 * Checks shader building, uniforms, include expansion and texture sampling against a live OpenGL
 * context. Sources reach a shader either as strings through apply() or as files through load(),
 * and failures come back as ErrorValue texts that the tests compare. Where pixels matter, a quad
 * is drawn into a 2 x 2 texture through its frame buffer and the texels are read back by mapping.
 * Uniforms are set while the shader is bound and stay in the program for later draws.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/manager/veloraShaderManager.h"
#include "gpu/src/shader/Shader.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace
{
// ftransform() applies the current fixed-function matrices, so the pixel coordinates of
// drawTargetQuad() depend on the projection in force while the target frame buffer is bound.
const char* const kVertex = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
// Both uniforms contribute to the output. A uniform without effect may be dropped by the linker,
// and its location would then be -1.
const char* const kFragment = "#version 120\nuniform vec4 uColor;\nuniform float uScale;\n"
                              "void main() { gl_FragColor = uColor * uScale; }\n";

// Each shader test works in a fresh directory of its own: shader files are named relative to it.
class GpuShaderTest : public GpuGlTest
{
protected:
    // The base set-up comes first because it makes the context current. The two strings are filled
    // step by step, so TearDown() can tell from an empty one how far this got.
    void SetUp() override
    {
        GpuGlTest::SetUp();
        // mkdtemp() overwrites the six X characters in place, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/gpu_shader_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous = cwd;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown() even after a fatal failure in SetUp(), so both strings may
        // still be empty. The process leaves the directory before it is removed, otherwise the
        // next test would start in a deleted one.
        if (!previous.empty())
            chdir(previous.c_str());
        std::string command = "rm -rf '" + dir + "'";
        if (!dir.empty())
            system(command.c_str());
        GpuGlTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // shader reads it. Writing the same name again replaces the old content.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }

    std::string dir, previous;
};

// One quad over the whole 2 x 2 target.
void drawTargetQuad()
{
    glBegin(GL_QUADS);
    glVertex2i(2, 0);
    glVertex2i(0, 0);
    glVertex2i(0, 2);
    glVertex2i(2, 2);
    glEnd();
}

// Expects the uniforms to be set already and returns 16 values, four channels for each of the 2 x
// 2 pixels. It uses EXPECT because the ASSERT macros return without a value, which a function with
// a result cannot do.
std::vector<unsigned short> drawUniformColor(velora::Gpu& gpu, velora::Shader& shader)
{
    velora::Texture target(gpu);
    EXPECT_FALSE(
        target.create(2, 2, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    {
        // The inner block releases the program first and then the frame buffer, so the target is
        // no longer being rendered to when mapRead() maps it.
        velora::scoped_bind fb(*target.frameBuffer());
        velora::scoped_bind program(shader);
        drawTargetQuad();
    }
    return mapRead<unsigned short>(gpu, target);
}
} // namespace

TEST_F(GpuShaderTest, ApplyBuildsAndUniformsReachThePixels)
{
    EXPECT_FALSE(veloraShaderManager().create().isError());
    velora::Shader shader(gpu);
    ErrorValue e = shader.apply("", kVertex, kFragment);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_NE(shader.c_shader_storage()->program, 0u);
    {
        // glUniform calls act on the current program, so the shader must be bound here. The values
        // survive the unbinding, which is why drawUniformColor() can bind the shader again and
        // still draw with them.
        velora::scoped_bind bound(shader);
        const float color[4] = {0.25f, 0.5f, 1.0f, 1.0f};
        shader.setUniform("uColor", color, 4, 1);
        shader.setUniform("uScale", 1.0);
        shader.setUniform("uMissing", 3); // not in the program: -1, ignored by OpenGL
        EXPECT_EQ(shader.getUniform("uMissing"), -1);
        EXPECT_NE(velora::Gpu::returnError().getMsg(), "GL_ERROR: Invalid operation");
    }
    std::vector<unsigned short> pixels = drawUniformColor(gpu, shader);
    for (int i = 0; i < 4; ++i)
    {
        // 0.25 * 65535 is 16383.75 and 0.5 * 65535 is 32767.5; the tolerance of 1 allows either
        // rounding. 1.0 maps to 65535 exactly.
        EXPECT_NEAR(pixels[i * 4 + 0], 16384, 1);
        EXPECT_NEAR(pixels[i * 4 + 1], 32768, 1);
        EXPECT_EQ(pixels[i * 4 + 2], 65535);
        EXPECT_EQ(pixels[i * 4 + 3], 65535);
    }
    // The location is cached after the first lookup.
    EXPECT_EQ(shader.c_shader_storage()->locations.count("uColor"), 1u);
    EXPECT_EQ(static_cast<int>(shader.c_shader_storage()->locations.at("uColor")), shader.getUniform("uColor"));
}

TEST_F(GpuShaderTest, MatrixUniformsAndUnsupportedSizes)
{
    const char* vertex = "#version 120\nuniform mat4 uMatrix;\nvoid main() { gl_Position = uMatrix * gl_Vertex; }\n";
    const char* fragment =
        "#version 120\nuniform mat3 uColors;\nvoid main() { gl_FragColor = vec4(uColors[1], 1.0); }\n";
    velora::Shader shader(gpu);
    ASSERT_FALSE(shader.apply("", vertex, fragment).isError());
    velora::scoped_bind bound(shader);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // OpenGL stores matrices by column, so elements 3 to 5 form column 1, the (0.5, 0.25, 1) that
    // the fragment shader reads as uColors[1].
    const float colors[9] = {0, 0, 0, 0.5f, 0.25f, 1, 0, 0, 0};
    shader.setUniform("uMatrix", identity, 16, 1);
    shader.setUniform("uColors", colors, 9, 1);
    EXPECT_FALSE(velora::Gpu::returnError().isError());
    float back[9] = {};
    // Reads the matrix back in column order. Had the upload transposed it, back[3] would hold
    // colors[1], which is 0, instead of 0.5.
    glGetUniformfvARB(shader.c_shader_storage()->program, shader.getUniform("uColors"), back);
    EXPECT_EQ(back[3], 0.5f);
    EXPECT_EQ(back[4], 0.25f);
    // setUniform() has no error result to check here; it reports an unsupported element count by
    // throwing an ErrorValue.
    try
    {
        shader.setUniform("uMatrix", identity, 5, 1);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Shader::setUniform() unsupported array size 5");
    }
}

TEST_F(GpuShaderTest, CompileAndLinkErrorsCarryTheLog)
{
    velora::Shader bad(gpu);
    // Both stages are broken on purpose. The message must name the vertex stage and nothing about
    // the fragment stage, so the first failing stage is the one reported.
    ErrorValue e = bad.apply("", "#version 120\nvoid main() { gl_Position = undefinedThing; }\n", "not glsl at all");
    const std::string prefix = "Error applying shader.\n  - Error compiling vertex shader.\n  - ";
    // rfind() with position 0 can match only at the start, which makes this a prefix test. The
    // compiler log that follows differs between drivers, so just the undefined name is searched
    // for in it.
    ASSERT_EQ(e.getMsg().rfind(prefix, 0), 0u) << e.getMsg();
    EXPECT_NE(e.getMsg().find("undefinedThing"), std::string::npos) << e.getMsg();
    EXPECT_EQ(e.getMsg().find("fragment"), std::string::npos);
    EXPECT_FALSE(bad.c_shader_storage()->applied);

    velora::Shader noMain(gpu);
    // A vertex shader without main() compiles, and the lack of an entry point shows up when the
    // program is linked. This reaches the link error rather than the compile error.
    e = noMain.apply("", "#version 120\nvoid helper() {}\n", kFragment);
    const std::string linkPrefix = "Error applying shader.\n  - Error linking shader.\n  - ";
    ASSERT_EQ(e.getMsg().rfind(linkPrefix, 0), 0u) << e.getMsg();
    EXPECT_GT(e.getMsg().size(), linkPrefix.size());
}

// A failed build leaves nothing behind: the same shader object takes a corrected source, after a
// failed first build as after a failed rebuild of a working program.
TEST_F(GpuShaderTest, CorrectedSourceAppliesAfterAFailure)
{
    velora::Shader shader(gpu);
    // An empty source leaves its stage out, so with no vertex source the first error comes from
    // the fragment stage.
    ErrorValue e = shader.apply("", "", "not glsl at all");
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg().rfind("Error applying shader.\n  - Error compiling fragment shader.\n  - ", 0), 0u)
        << e.getMsg();
    EXPECT_EQ(shader.c_shader_storage()->program, 0u);
    e = shader.apply("", kVertex, kFragment);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(shader.c_shader_storage()->applied);

    e = shader.apply("", kVertex, "void main() { gl_FragColor = undefinedThing; }\n");
    ASSERT_TRUE(e.isError());
    // A failed rebuild also clears the applied flag, although the previous program had been built
    // successfully.
    EXPECT_FALSE(shader.c_shader_storage()->applied);
    e = shader.apply("", kVertex, kFragment);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    {
        velora::scoped_bind bound(shader);
        shader.setUniform("uScale", 0.5);
        float back = 0.0f;
        glGetUniformfvARB(shader.c_shader_storage()->program, shader.getUniform("uScale"), &back);
        EXPECT_EQ(back, 0.5f);
    }
    EXPECT_FALSE(velora::Gpu::returnError().isError());
    testing::internal::CaptureStdout();
    // Assigning a fresh shader gives up the old program, whose destruction prints a line; the
    // capture keeps that out of the test output.
    shader = velora::Shader(gpu);
    testing::internal::GetCapturedStdout();
}

TEST_F(GpuShaderTest, EmptyStagesAndReapply)
{
    velora::Shader none(gpu);
    ASSERT_FALSE(none.apply("", "", "").isError());
    // Three empty stages count as success with program 0. Binding such a shader selects program 0,
    // which is OpenGL's fixed-function pipeline.
    EXPECT_EQ(none.c_shader_storage()->program, 0u);
    {
        velora::scoped_bind bound(none);
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, 0);
    }

    unsigned int first = 0;
    testing::internal::CaptureStdout();
    {
        velora::Shader s(gpu);
        ASSERT_FALSE(s.apply("", kVertex, kFragment).isError());
        first = s.c_shader_storage()->program;
        ASSERT_FALSE(s.apply("", kVertex, kFragment).isError());
        EXPECT_NE(s.c_shader_storage()->program, 0u);
        // The second apply() may yield another program name, so the name is taken again. The exact
        // comparison below allows a single destruction line, for the program held last; replacing
        // the first one must print nothing.
        first = s.c_shader_storage()->program;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[velora::Gpu] Destroying Shader " + std::to_string(first) + ".\n");
}

TEST_F(GpuShaderTest, LoadExpandsIncludesRelativeToTheWorkingDirectory)
{
    write("color.glsl", "uniform vec4 uColor;\n");
    write("scale.glsl", "#include \"color.glsl\"\nuniform float uScale;\n");
    write("tint.vertex", kVertex);
    write("tint.fragment", "#version 120\n#include \"scale.glsl\"\n#include \"color.glsl\"\n"
                           "void main() { gl_FragColor = uColor * uScale; }\n");
    std::string text = "#include \"scale.glsl\" x #include \"color.glsl\"";
    velora::Shader shader(gpu);
    ASSERT_FALSE(shader.handleIncludes(text).isError());
    // Just the directive is replaced and the line end after it stays, hence the blank line after
    // uColor. The second color.glsl is expanded again: a repeated include is no cycle as long as
    // the file is not inside itself.
    EXPECT_EQ(text, "uniform vec4 uColor;\n\nuniform float uScale;\n x uniform vec4 uColor;\n");

    velora::Shader loaded(gpu);
    // The same declaration twice is a compile error, so load a fragment without the repeat.
    write("tint.fragment", "#version 120\n#include \"scale.glsl\"\nvoid main() { gl_FragColor = uColor * uScale; }\n");
    // The empty first name leaves that stage out, and the other two names are found in the working
    // directory set by SetUp().
    ErrorValue e = loaded.load("", "tint.vertex", "tint.fragment");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    velora::scoped_bind bound(loaded);
    EXPECT_GE(loaded.getUniform("uScale"), 0);
}

TEST_F(GpuShaderTest, LoadFailures)
{
    write("blur.vertex", kVertex);
    write("blur.fragment", kFragment);
    velora::Shader shader(gpu);
    // With a single base name the file names are derived from it, and a missing .geometry file is
    // an error even though the vertex and fragment files exist.
    EXPECT_EQ(shader.load("blur").getMsg(),
              "Error loading shader.\n  - Error reading shader file '" + dir + "/blur.geometry'.\n  - File not found.");

    // The cycle runs over two files, a to b and back to a. The name reported is the file that is
    // met again, not the one holding the offending directive.
    write("a.glsl", "A\n#include \"b.glsl\"\n");
    write("b.glsl", "B\n#include \"a.glsl\"\n");
    std::string text = "#include \"a.glsl\"";
    EXPECT_EQ(shader.handleIncludes(text).getMsg(),
              "Error including external shader.\n  - Include cycle: 'a.glsl' includes itself.");
    std::string self = "#include \"self.glsl\"";
    write("self.glsl", "#include \"self.glsl\"");
    EXPECT_EQ(shader.handleIncludes(self).getMsg(),
              "Error including external shader.\n  - Include cycle: 'self.glsl' includes itself.");
    std::string missing = "#include \"nothere.glsl\"";
    EXPECT_EQ(shader.handleIncludes(missing).getMsg(),
              "Error including external shader.\n  - Error reading shader file '" + dir +
                  "/nothere.glsl'.\n  - File not found.");
}

// Units 0-14 are all usable: fixed-function enables exist only below GL_MAX_TEXTURE_UNITS, and a
// shader samples a texture bound on a unit above that limit.
TEST_F(GpuShaderTest, TexturesBindOnEveryUnitAndShadersSampleHighUnits)
{
    GLint fixedUnits = 0, imageUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &fixedUnits);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &imageUnits);
    ASSERT_GE(imageUnits, 15);

    velora::Texture source(gpu);
    ASSERT_FALSE(
        source.create(1, 1, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    const unsigned short texel[4] = {0x4000, 0x8000, 0xC000, 0xFFFF};
    ASSERT_FALSE(source.downloadData(texel).isError());

    for (int unit = 0; unit <= 14; ++unit)
    {
        ErrorValue e = source.bind(unit);
        ASSERT_FALSE(e.isError()) << "unit " << unit << ": " << e.getMsg();
        // glIsEnabled() answers for the active unit, so this relies on bind() leaving its unit
        // active. With 8 fixed units, for example, units 0 to 7 must be enabled and 8 to 14 not.
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB) == GL_TRUE, unit < fixedUnits) << "unit " << unit;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
        EXPECT_EQ(static_cast<unsigned int>(bound), source.id()) << "unit " << unit;
        e = source.unbind();
        ASSERT_FALSE(e.isError()) << "unit " << unit << ": " << e.getMsg();
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
    }
    glActiveTextureARB(GL_TEXTURE0);
    EXPECT_FALSE(velora::Gpu::returnError().isError());

    velora::Shader shader(gpu);
    // Rectangle textures are addressed in texels, not in the range 0 to 1, so (0.5, 0.5) is the
    // centre of the single source texel.
    ErrorValue e = shader.apply("", kVertex,
                                "#version 120\n#extension GL_ARB_texture_rectangle : enable\n"
                                "uniform sampler2DRect uSource;\n"
                                "void main() { gl_FragColor = texture2DRect(uSource, vec2(0.5, 0.5)); }\n");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    velora::Texture target(gpu);
    ASSERT_FALSE(
        target.create(2, 2, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    {
        velora::scoped_bind fb(*target.frameBuffer());
        velora::scoped_bind sampled(source, 12);
        velora::scoped_bind program(shader);
        // A sampler uniform holds the unit number, not the texture id, so it must equal the unit
        // given to the source's binding above.
        shader.setUniform("uSource", 12);
        drawTargetQuad();
    }
    std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, target);
    ASSERT_EQ(pixels.size(), 16u);
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(pixels[p * 4 + c], texel[c], 1) << "pixel " << p << " channel " << c;
    EXPECT_FALSE(velora::Gpu::returnError().isError());
}

/*
 * Pins down how numbers become shader literals and how a tagged section is found and replaced in
 * shader text. getStringValue is checked for its exact output, then again under a C locale and a
 * global C++ locale that write a decimal comma. Both locale tests change process-wide state and
 * put the former locale back at their end, so later tests are not affected.
 */
#include "gpu/src/shader/Shader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <thread>
#include <vector>

TEST(GpuShaderText, StringValues)
{
    // A whole double keeps one decimal, so that GLSL reads it as a float, while an int stays an
    // integer literal.
    EXPECT_EQ(velora::Shader::getStringValue(2.0), "2.0");
    EXPECT_EQ(velora::Shader::getStringValue(-3.0), "-3.0");
    EXPECT_EQ(velora::Shader::getStringValue(0.5), "0.500000");
    EXPECT_EQ(velora::Shader::getStringValue(0.25), "0.250000");
    EXPECT_EQ(velora::Shader::getStringValue(7), "7");
}

TEST(GpuShaderText, StringValueKeepsThePointUnderAnotherLocaleAndLeavesItAlone)
{
    // de_DE may be missing; any locale with a comma shows the point, C shows that nothing changes.
    const char* before = setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the returned
    // pointer.
    std::string saved = before ? before : "C";
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8") || setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    {
        EXPECT_EQ(velora::Shader::getStringValue(1.5), "1.500000");
    }
    std::string during = setlocale(LC_ALL, nullptr);
    velora::Shader::getStringValue(0.5);
    EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), during);
    setlocale(LC_ALL, saved.c_str());

    // Four threads convert at the same time, so a conversion that swapped the process-wide locale
    // for a moment could show up here.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 1000; ++i)
                    ASSERT_EQ(velora::Shader::getStringValue(0.125), "0.125000");
            });
    for (std::thread& t : threads)
        t.join();
}

TEST(GpuShaderText, TagContent)
{
    const std::string open = "#include \"", close = "\"";
    std::string text = "a #include \"x.glsl\" b";
    EXPECT_EQ(velora::Shader::getTagContent(text, open, close), "x.glsl");
    // The marks are replaced together with the content between them.
    velora::Shader::replaceTagContent(text, "Y", open, close);
    EXPECT_EQ(text, "a Y b");

    // Without a closing mark nothing counts as a tag: the content is empty and the text stays
    // untouched.
    std::string unclosed = "a #include \"x.glsl";
    EXPECT_EQ(velora::Shader::getTagContent(unclosed, open, close), "");
    velora::Shader::replaceTagContent(unclosed, "Y", open, close);
    EXPECT_EQ(unclosed, "a #include \"x.glsl");
}

namespace
{
struct CommaPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

// A program-wide C++ locale with a decimal comma (as a toolkit may install) does not reach the
// shader literals either.
TEST(GpuShaderText, StringValueIgnoresAGlobalCommaLocale)
{
    // The new locale owns the facet and deletes it with its last reference.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // A stream takes the global locale when it is constructed, so the probe must come after the
    // switch.
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");
    EXPECT_EQ(velora::Shader::getStringValue(1.5), "1.500000");
    EXPECT_EQ(velora::Shader::getStringValue(-3.0), "-3.0");
    std::locale::global(previous);
}

/*
 * Checks how a message definition turns a typed default into text and reads it back, with the C
 * library as the yardstick: doubles are compared with snprintf and reads follow atoi and atof. A
 * helper class switches both the C and the C++ locale to a decimal comma, so that the last test
 * can show that neither direction depends on the process locale. The locale is global state, so
 * the switch is tied to the lifetime of one local object and undone when the test ends.
 */
#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"
#include "plugins/sensorcurves/util/CurveText.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
// glibc keeps a small block of its own when a locale is loaded from LOCPATH.
#define CURVETEST_LSAN_DISABLE() __lsan_disable()
#define CURVETEST_LSAN_ENABLE() __lsan_enable()
#else
#define CURVETEST_LSAN_DISABLE()
#define CURVETEST_LSAN_ENABLE()
#endif

namespace
{
std::string printedInC(const char* format, double v)
{
    // The largest double prints as 309 digits, a point and six decimals, 316 characters in all, so
    // 512 leaves room for every value the tests pass in.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, v);
    return buffer;
}

// Builds a locale whose decimal point is a comma into a scratch directory and switches the
// process's numeric formatting to it; restores the C locale afterwards. Inactive when the
// machine cannot build one.
class CommaLocale
{
public:
    // The output path contains a slash, which makes localedef write there instead of into the
    // system's archive. LOCPATH has to be set before setlocale, because glibc looks the name up at
    // that moment.
    CommaLocale() : m_dir("sensorcurves-locale")
    {
        const std::string command = "localedef -i de_DE -f UTF-8 " + m_dir.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        setenv("LOCPATH", m_dir.path().c_str(), 1);
        CURVETEST_LSAN_DISABLE();
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // The C++ library loads the named locale on its own and throws when it can't. The object
        // then counts as inactive even if setlocale has succeeded.
        try
        {
            std::locale::global(std::locale("de_DE.UTF-8"));
        }
        catch (const std::exception&)
        {
            m_active = false;
        }
        CURVETEST_LSAN_ENABLE();
    }
    // Runs for an inactive object too, which may have switched only the C locale. Members are
    // destroyed after this body, so m_dir still exists while the locale is switched back.
    ~CommaLocale()
    {
        CURVETEST_LSAN_DISABLE();
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
        CURVETEST_LSAN_ENABLE();
        unsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    testsupport::ScratchDir m_dir;
    bool m_active = false;
};
} // namespace

TEST(NodeMessageDefinition, DefaultConstructedIsCustomAndEmpty)
{
    NodeMessageDefinition d;
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.type, NodePluginInterface::ParamCustom);
    EXPECT_EQ(d.defaultValue, "");
}

TEST(NodeMessageDefinition, IntAndDoubleDefaultsArePrintedAsPercentDAndPercentF)
{
    EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamInt, -42).defaultValue, "-42");
    EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamInt, 0).defaultValue, "0");
    EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamDouble, 400.0).defaultValue, "400.000000");
    EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamString, std::string("x y")).defaultValue, "x y");
    // The list covers the sign of negative zero, rounding at the sixth decimal, a 309-digit number
    // and infinity. 0.0078125 is exactly 2^-7, so it is a true tie, whereas 0.0000005 has no exact
    // binary form.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             0.0078125, // a tie at the sixth decimal
                             0.0000005,
                             0.0000015,
                             123456789.123456789,
                             1e20,
                             -1e-9,
                             NorvaColorCore::gNorvaVexilparam.blackSignal,
                             NorvaColorCore::gNorvaVexilparam.encodingBlack,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()};
    for (double v : values)
        EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamDouble, v).defaultValue, printedInC("%f", v))
            << v;
}

TEST(NodeMessageDefinition, ReadersParseLikeAtoiAndAtof)
{
    int i = 0;
    double d = 0.0;
    EXPECT_FALSE(
        NodeMessageDefinition("n", NodePluginInterface::ParamInt, std::string(" 12abc")).getDefault(i).isError());
    EXPECT_EQ(i, 12);
    // i still holds 12 here, so the 0 expected next shows that text without a number is written as
    // zero and does not leave the variable untouched.
    NodeMessageDefinition("n", NodePluginInterface::ParamInt, std::string("x")).getDefault(i);
    EXPECT_EQ(i, 0);
    NodeMessageDefinition("n", NodePluginInterface::ParamDouble, std::string(" -1.5e2x")).getDefault(d);
    EXPECT_EQ(d, -150.0);
    NodeMessageDefinition("n", NodePluginInterface::ParamDouble, std::string("none")).getDefault(d);
    EXPECT_EQ(d, 0.0);
    // Too large a number ends at the int limit. Keeping just the low 32 bits would give 1215752191
    // instead.
    NodeMessageDefinition("n", NodePluginInterface::ParamInt, std::string("99999999999")).getDefault(i);
    EXPECT_EQ(i, std::numeric_limits<int>::max());
}

// Defaults and read-backs keep "." as decimal point whatever locale the process has switched to.
TEST(NodeMessageDefinition, NumbersUseThePointInACommaLocale)
{
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma locale can be built here";
    ASSERT_EQ(printedInC("%f", 0.5), "0,500000"); // the locale is in force
    // A stream copies the global C++ locale when it is constructed, so this checks the second
    // switch separately from the C one above.
    std::ostringstream plain;
    plain << 0.5;
    ASSERT_EQ(plain.str(), "0,5");
    EXPECT_EQ(NodeMessageDefinition("n", NodePluginInterface::ParamDouble, 0.5).defaultValue, "0.500000");
    EXPECT_EQ(
        NodeMessageDefinition("n", NodePluginInterface::ParamDouble, NorvaColorCore::gNorvaVexilparam.encodingGain)
            .defaultValue,
        "0.256598");
    // A reader that followed the locale would stop at the point and return 0.
    double d = 0.0;
    NodeMessageDefinition("n", NodePluginInterface::ParamDouble, std::string("0.256598")).getDefault(d);
    EXPECT_EQ(d, 0.256598);
    EXPECT_EQ(CurveText::parseDouble("2.5"), 2.5);
    // The text before blackSignal must be 23 characters long, the length of
    // "Param.nominalSpeed:400;". A comma in the value, or a different number of digits than the 20
    // significant ones here, makes the search fail.
    NorvaColorCore::Vexil v(NorvaColorCore::gNorvaVexilparam, 400.0);
    EXPECT_EQ(v.paramAsText(";").find("Param.blackSignal:0.0039072041399776935577;"),
              std::string("Param.nominalSpeed:400;").size());
}

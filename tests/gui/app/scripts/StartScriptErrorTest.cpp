// A node script fault met when the window starts is told in one box, however many nodes run the
// script and however many messages the fault gives rise to. The real main window on a profile of
// its own, with the shipped node scripts and one of them broken.
#include "tests/gui/app/support/ProfileAtWork.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

APP_TEST_ENVIRONMENT();

using namespace profiletest;

namespace
{
struct ScriptFault
{
    const char* name;
    // Appended to the first-start processing's GammaCurveV3 script, which runs for its two nodes.
    const char* appended;
    const char* title;
    const char* says;
};

void PrintTo(const ScriptFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class StartWithAScriptFault : public ProfileTest, public ::testing::WithParamInterface<ScriptFault>
{
protected:
    void SetUp() override
    {
        scripts.reset(new scripttest::ScriptAppended(QStringLiteral("GammaCurveV3"), GetParam().appended));
        ASSERT_TRUE(scripts->written);
        boxes.reset(new scripttest::Boxes);
        ProfileTest::SetUp();
    }
    void TearDown() override
    {
        ProfileTest::TearDown();
        boxes.reset();
        scripts.reset();
    }

    std::unique_ptr<scripttest::ScriptAppended> scripts;
    std::unique_ptr<scripttest::Boxes> boxes;
};

TEST_P(StartWithAScriptFault, IsToldInOneBox)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(window().isVisible());
    ASSERT_EQ(1, boxes->count()) << boxes->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(GetParam().title, boxes->all()[0].title.toStdString());
    EXPECT_TRUE(boxes->all()[0].text.contains(QLatin1String(GetParam().says))) << boxes->all()[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, StartWithAScriptFault,
                         ::testing::Values(ScriptFault{"AQueryThatDoesNotCompile",
                                                       "new Util().XmlQuery(\"for $x in\");\n", "Error in node script",
                                                       "syntax error, unexpected end of file"},
                                           ScriptFault{"AnUncaughtException", "throw \"broken\";\n",
                                                       "ZrNodeMatrixEditor", "Uncaught exception in"}),
                         [](const ::testing::TestParamInfo<ScriptFault>& info)
                         { return std::string(info.param.name); });
} // namespace

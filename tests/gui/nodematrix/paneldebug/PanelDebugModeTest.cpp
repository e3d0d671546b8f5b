// A program started with the debug option keeps every port visible: hidePort does nothing.

#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/support/Display.h"

namespace
{
// Starts one application with the -d option for the test program and checks that a panel then
// records no request to hide a port. The global environment creates the application before the
// tests run and destroys it after them; a function-local static shares it between environment and
// test.
std::unique_ptr<KivoApplication>& debugApp()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

class DebugEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testsupport::requireDisplay();
        char templ[] = "/tmp/panel-debug-tests-XXXXXX";
        if (mkdtemp(templ))
            paneltest::scratchDir() = templ;
        setenv("XDG_CONFIG_HOME", paneltest::scratchDir().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", paneltest::scratchDir().c_str(), 1);
        // Qt's application classes keep references to argc and argv, so static storage lets these
        // outlive SetUp.
        static int argc = 2;
        static char name[] = "nodematrix-panel-debug-tests";
        static char debug[] = "-d";
        static char* argv[] = {name, debug, nullptr};
        debugApp().reset(new KivoApplication(QStringLiteral("PanelDebugTest-%1").arg(::getpid()), argc, argv));
    }
    void TearDown() override
    {
        // The application goes first, while its configuration directory still exists.
        debugApp().reset();
        std::system(("rm -rf '" + paneltest::scratchDir() + "'").c_str());
    }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DebugEnvironment);
} // namespace

TEST(PanelDebugMode, HidePortKeepsPortsVisible)
{
    ASSERT_TRUE(debugApp()->debugMode());
    paneltest::PanelHarness h(*debugApp(), paneltest::scratchDir());
    Zr::ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->hidePort("out");
    EXPECT_TRUE(p->portHidingRequests().isEmpty());
}

/*
 * Checks the logging front ends and the composite formatter by their visible results. The logging
 * tests open a LogCapture, make their calls and then compare the exact lines held at a level, so a
 * line too many fails as surely as a missing one. The debug switches outlive the calls made under
 * them, so a test that turns one off turns it on again before it ends. CompositeFormat is called
 * directly and judged by the string it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/composite_format.h"
#include "game/core/debug_manager.h"
#include "game/core/debug_tool.h"
#include "game/unreached/my_debugger.h"
#include "tests/game/core/test_context.h"
#include "tests/support/log_capture.h"

namespace {

using testing_support::LogCapture;
using Level = engine::log::Level;

TEST(DebugManager, PrintsOnlyWhileDebugIsOn) {
    DebugManager* debug = DebugManager::Instance();
    EXPECT_TRUE(debug->DEBUG);
    {
        LogCapture log;
        debug->Log("info line");
        debug->LogError("error line");
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.At(Level::Info), std::vector<std::string>{"info line"});
        EXPECT_EQ(log.At(Level::Error), std::vector<std::string>{"error line"});
    }
    debug->DEBUG = false;
    // A fresh capture, so the two lines printed above can't count against the final check for an
    // empty log.
    LogCapture log;
    debug->Log("hidden");
    debug->LogError("hidden");
    // Switched back on before the check, because the instance is shared and the start of this test
    // expects the switch to be on.
    debug->DEBUG = true;
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DebugTool, FormatsAndRespectsTheSwitch) {
    LogCapture log;
    DebugTool::LogFormat("{0} merged into {1}", 2, 4);
    // Arguments are picked by index, not by order: 0 is "a" and 1 is "b", used twice, which gives
    // b-a-b.
    DebugTool::ErrorFormat("{1}-{0}-{1}", "a", "b");
    DebugTool::WarnFormat("plain");
    DebugTool::Error("Localization Same Key : LOAD");
    // One switch must silence plain, formatted, warning and error calls alike. The capture is read
    // after all of them, so any "hidden" line that got through would break an exact comparison
    // below.
    DebugTool::SetDebugEnable(false);
    DebugTool::Log("hidden");
    DebugTool::LogFormat("hidden {0}", 1);
    DebugTool::Error("hidden");
    DebugTool::WarnFormat("hidden");
    DebugTool::SetDebugEnable(true);
    EXPECT_EQ(log.At(Level::Info), std::vector<std::string>{"2 merged into 4"});
    EXPECT_EQ(log.At(Level::Error),
              (std::vector<std::string>{"b-a-b", "Localization Same Key : LOAD"}));
    EXPECT_EQ(log.At(Level::Warning), std::vector<std::string>{"plain"});
}

TEST(MyDebugger, PrefixesThePackageIdentifier) {
    TestContext app;
    app.device.SetPackageIdentifier("com.example.bricks");
    LogCapture log;
    // The percent sign must come out as it went in.
    MyDebugger::Log("loading 50%");
    EXPECT_EQ(log.At(Level::Info), std::vector<std::string>{"com.example.bricks loading 50%"});
}

TEST(CompositeFormat, Placeholders) {
    struct Case {
        std::string format;
        std::string expected;
    };
    // The arguments are 0: 7, 1: "seven", 2: 1234567, 3: -1000, 4: 12345.678, 5: true. N groups
    // thousands and rounds to the digits asked for, so {4:N0} gives 12,346; a width of 4 pads on
    // the left, -4 on the right. A placeholder with an index past the arguments, a name or no
    // closing brace stays as written, and a number format leaves text unchanged.
    const std::vector<Case> cases{
        {"{0} {1}", "7 seven"},
        {"{1}{0}{1}", "seven7seven"},
        {"{{0}} is {0}", "{0} is 7"},
        {"{0:N0}", "7"},
        {"{2:N0}", "1,234,567"},
        {"{3:N0}", "-1,000"},
        {"{4:N0}", "12,346"},
        {"{4:N2}", "12,345.68"},
        {"{4:F1}", "12345.7"},
        {"{4}", "12345.678"},
        {"{0:D3}", "007"},
        {"{0,4}|{0,-4}|", "   7|7   |"},
        {"{5}", "True"},
        {"{9} and {x} and {0", "{9} and {x} and {0"},
        {"{1:N0}", "seven"},
        {"closing }} and lone } brace", "closing } and lone } brace"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompositeFormat(c.format, 7, "seven", 1234567, -1000, 12345.678, true),
                  c.expected)
            << c.format;
    }
    EXPECT_EQ(CompositeFormat("no arguments {0}"), "no arguments {0}");
}

}  // namespace

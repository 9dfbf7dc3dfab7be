/*
 * Checks how the directory for a user's data is chosen from an explicit choice, XDG_DATA_HOME,
 * HOME and the user database. ScopedEnv objects put the process environment into a known state
 * before UserDataDirectory is called, and put the old values back when the test ends. The
 * environment is shared by the whole process, so tests that change it must not run on parallel
 * threads.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or unsets an environment variable for the test's duration.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name))
            saved_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which makes the destructor unset it instead of setting
    // it to an empty text.
    std::optional<std::string> saved_;
};

// The inputs of one resolution and the path it must give. A nullopt leaves that variable unset
// during the test.
struct DataDirCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string chosen;
    std::string expected;
};
void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDataDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(UserDataDir, Resolves) {
    const DataDirCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataDirectory("tumblorax", c.chosen), std::filesystem::path(c.expected));
}

// An absolute XDG_DATA_HOME gets the application name appended. A relative one such as rel/data is
// passed over in favour of .local/share under HOME, while a chosen directory is used as it is,
// with no name added.
INSTANTIATE_TEST_SUITE_P(
    Store, UserDataDir,
    ::testing::Values(
        DataDirCase{"ChosenWins", "/xdg", "/home/u", "/tmp/chosen", "/tmp/chosen"},
        DataDirCase{"XdgDataHome", "/xdg/data", "/home/u", "", "/xdg/data/tumblorax"},
        DataDirCase{"RelativeXdgIsIgnored", "rel/data", "/home/u", "",
                    "/home/u/.local/share/tumblorax"},
        DataDirCase{"EmptyXdgIsIgnored", "", "/home/u", "", "/home/u/.local/share/tumblorax"},
        DataDirCase{"NoXdg", std::nullopt, "/home/u", "", "/home/u/.local/share/tumblorax"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(UserDataDirWithoutHome, FallsBackToTheUserDatabase) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    std::filesystem::path dir = UserDataDirectory("tumblorax");
    // The home directory depends on the account running the test, so only the shape is checked: an
    // absolute path ending in share/tumblorax.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "tumblorax");
    EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
}  // namespace engine

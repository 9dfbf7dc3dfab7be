#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace testing_support {

// A path in the temp folder that no other test process uses at the same time (ctest runs
// every test case as its own process, in parallel); whatever the test puts there, a file or a
// folder, is removed when this goes out of scope.
class TempPath {
  public:
    explicit TempPath(std::string_view name) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string prefix = std::to_string(getpid());
        if (test)
            prefix += std::string("-") + test->test_suite_name() + "." + test->name();
        path_ = std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::string(name));
    }
    ~TempPath() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support

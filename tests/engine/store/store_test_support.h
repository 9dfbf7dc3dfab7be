#pragma once

// Helpers shared by the settings store tests.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"

namespace engine::store_test {

namespace fs = std::filesystem;

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
  public:
    // mkdtemp replaces the X characters in place, so the pattern must be writable and is copied to
    // path_ afterwards. ADD_FAILURE is used because the ASSERT macros return from the function,
    // which a constructor does not allow.
    TempDir() {
        std::string pattern = (fs::path(::testing::TempDir()) / "store-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    // The overload with an error code does not throw on a failed removal, which would end the
    // program if it happened in a destructor.
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Collects the log's errors while it lives (nothing reaches stderr meanwhile).
class LogCapture {
  public:
    // SetSink hands back the sink it replaces, which is kept for the destructor. The new sink
    // holds a pointer to this object, so the object must stay at its address; nested captures must
    // end in reverse order.
    LogCapture()
        : previous_(log::SetSink([this](log::Level level, std::string_view message) {
              if (level == log::Level::Error)
                  errors.emplace_back(message);
          })) {}
    ~LogCapture() { log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool AnyErrorContains(std::string_view text) const {
        for (const std::string& error : errors) {
            if (error.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Declared before previous_, whose initializer installs the sink that appends here, so the
    // vector exists before the first message can arrive.
    std::vector<std::string> errors;

  private:
    log::Sink previous_;
};

// A store whose backend can be told to fail, counting what it is asked to commit.
class FlakyStore final : public SettingsStore {
  public:
    bool Persistent() const override { return true; }
    bool failCommits = false;
    // Holds one element per Commit call, the number of changes in it; refused commits count too,
    // as the size is recorded before the result is decided.
    std::vector<size_t> commitSizes;

  protected:
    bool Commit(std::span<const StoreChange> changes) override {
        commitSizes.push_back(changes.size());
        return !failCommits;
    }
};

// Values at the edges of each type, under keys that are hard to quote.
inline std::vector<std::pair<std::string, Value>> SampleEntries() {
    using Limits = std::numeric_limits<float>;
    // The keys are all different, so no entry overwrites another and the whole table can be
    // checked after writing. The explicit length 3 keeps the text after the NUL in "a\0b"; without
    // it the string would end at "a".
    return {
        {"MAXSCORE", 900},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"int.zero", 0},
        {"DOWNSPEED", 2.4f},
        {"float.negative", -1234.5678f},
        {"float.smallest", Limits::denorm_min()},
        {"float.largest", Limits::max()},
        {"float.infinity", -Limits::infinity()},
        {"float.nan", Limits::quiet_NaN()},
        {"UNLOCKSKIN", std::string("1:3:4:7")},
        {"string.empty", std::string()},
        {"string.unicode", std::string("한국어 简体中文 \xF0\x9F\x8E\xB2")},
        {"string.nul", std::string("a\0b", 3)},
        {"string.lines", std::string("line 1\nline 2\ttab\\")},
        {"string.long", std::string(100000, 'x')},
        {"'); DROP TABLE settings; --", std::string("' OR '1'='1")},
        {"", std::string("empty key")},
        {"key with spaces", 7},
    };
}

// Equal values of the same type; NaN equals NaN, and -0 differs from 0.
inline void ExpectSameValue(const Value& actual, const Value& expected, const std::string& key) {
    // Stops here on a type mismatch, because std::get below throws when the variant holds another
    // type.
    ASSERT_EQ(actual.index(), expected.index()) << "type of '" << key << "'";
    if (const float* want = std::get_if<float>(&expected)) {
        float got = std::get<float>(actual);
        // NaN compares unequal even to itself, so it needs its own test.
        if (std::isnan(*want)) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            EXPECT_EQ(got, *want) << key;
            // 0.0 == -0.0 is true, so the sign has to be compared separately.
            EXPECT_EQ(std::signbit(got), std::signbit(*want)) << key;
        }
    } else {
        EXPECT_EQ(actual, expected) << "value of '" << key << "'";
    }
}

// Checks that the samples are present with the right values; further entries in the store go
// unnoticed.
inline void ExpectHoldsSampleEntries(const SettingsStore& store) {
    for (const auto& [key, value] : SampleEntries()) {
        std::optional<Value> stored = store.GetValue(key);
        ASSERT_TRUE(stored.has_value()) << "missing '" << key << "'";
        // A failed assertion in there leaves that function alone, so the loop goes on to the
        // remaining keys.
        ExpectSameValue(*stored, value, key);
    }
}

inline void WriteSampleEntries(SettingsStore& store) {
    for (const auto& [key, value] : SampleEntries()) {
        ASSERT_TRUE(store.SetValue(key, value)) << key;
    }
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces existing content. The stream closes on return, so the bytes can be read back right
// after the call.
inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in `dir` that start with `prefix`, sorted.
inline std::vector<std::string> NamesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix))
            names.push_back(name);
    }
    // Directory iteration has no defined order, so without this a comparison with a fixed list
    // could fail at random.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `check` as a user who may not open root's files (the nobody account) when the test
// runs as root, else as this user after `forbid` took the permission away. The check's return
// value is its failure message, "" when it passed.
inline void AsAnotherUser(const std::function<void()>& forbid,
                          const std::function<std::string()>& check) {
    if (geteuid() != 0) {
        forbid();
        const std::string failure = check();
        EXPECT_EQ(failure, "");
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        const std::string failure = check();
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        _exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not switch to the nobody user";
}

}  // namespace engine::store_test

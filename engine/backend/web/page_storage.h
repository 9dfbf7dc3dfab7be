#pragma once

#include <optional>
#include <string>

namespace engine::web {

// A page's key-value text storage as the web store uses it: the browser's localStorage
// (LocalStorage), or a stand-in in tests.
class PageStorage {
  public:
    struct Failure {
        bool full = false;  // out of room, rather than missing or refused
        std::string why;    // the browser's own words
    };

    virtual ~PageStorage() = default;
    // Whether the storage can be read and written at all.
    virtual std::optional<Failure> Probe() = 0;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // Stores `value` under `key` in one step: all of it or nothing.
    virtual std::optional<Failure> Set(const std::string& key, const std::string& value) = 0;
};

// window.localStorage, through web_library.js; asks for persistent storage where the browser
// offers it (so a browser does not clear it after days without a visit).
class LocalStorage : public PageStorage {
  public:
    std::optional<Failure> Probe() override;
    std::optional<std::string> Get(const std::string& key) override;
    std::optional<Failure> Set(const std::string& key, const std::string& value) override;
};

}  // namespace engine::web

#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// What an ad load asks the network for: test devices that get test ads, targeting keywords and
// named extras (such as a content rating cap). Made with AdRequest::Builder.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    friend bool operator==(const AdRequest&, const AdRequest&) = default;

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string deviceId);
    Builder& AddKeyword(std::string keyword);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace engine

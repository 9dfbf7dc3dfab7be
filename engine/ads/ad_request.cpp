/*
 * Fills in an ad request step by step, each call returning the builder for chaining. Devices and
 * keywords accumulate, duplicates included, while a repeated extra key overwrites its earlier
 * value.
 */
#include "engine/ads/ad_request.h"

namespace engine {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    request_.testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace engine

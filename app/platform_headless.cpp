/*
 * Fills a Platform with services that need no display or sound output, and marks the run as
 * unattended. It leaves the store and assets alone, so callers may set them before or after.
 */
#include "app/platform.h"

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/device/headless_device.h"

#ifndef TUMBLORAX_PACKAGE_ID
// Used only when the build defines no package id of its own.
#define TUMBLORAX_PACKAGE_ID "com.quillavent.tumblorax"
#endif

namespace tumblorax {

void MakeHeadlessPlatform(const std::string& language, Platform& p, bool drawLists) {
    p.backend = std::make_unique<engine::HeadlessBackend>(1.0f / 30.0f, drawLists);
    auto device = std::make_unique<engine::HeadlessDevice>();
    device->SetPackageIdentifier(TUMBLORAX_PACKAGE_ID);
    if (!language.empty())
        device->SetSystemLanguage(language);
    p.device = std::move(device);
    p.audio = std::make_unique<engine::RecordingAudio>();
    p.capture = std::make_unique<engine::HeadlessScreenCapture>();
    p.unattended = true;
}

}  // namespace tumblorax

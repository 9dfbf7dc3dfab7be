// The screenshot half of the skin catalogue: the end-of-round capture and its file.
#include <memory>
#include <utility>

#include "engine/app/context.h"
#include "engine/app/screen_capture.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/tween/routines.h"
#include "game/share/ScreenshotFile.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The frame drawn so far; null (logged) when it cannot be read.
SpritePtr ReadDrawnFrame() {
    engine::ScreenCapture* capture = engine::Current().capture;
    if (capture == nullptr) {
        engine::log::Error("ConfigeManager: no screen capture in this run; no screenshot taken");
        return nullptr;
    }
    return capture->CaptureFrame();
}

// Runs the pending callback once. It is taken out first: it may start the next capture.
void RunOnce(std::function<void()>& callback) {
    if (auto pending = std::exchange(callback, nullptr))
        pending();
}

}  // namespace

void ConfigeManager::CaptureScreenshot(std::function<void()> callback) {
    m_CallBack = std::move(callback);
    MyCaptureScreenshot();
}

void ConfigeManager::MyCaptureScreenshot() {
    const auto captureDrawnFrame = [this] {
        m_WinTexture = ReadDrawnFrame();
        WriteResultToLocal();
        RunOnce(m_CallBack);
    };
    engine::Routines* routines = engine::HasCurrent() ? engine::Current().routines : nullptr;
    if (routines != nullptr && routines->WaitEndOfFrame(Owner(), captureDrawnFrame).IsActive())
        return;
    engine::log::Error(
        "ConfigeManager: the screenshot cannot wait for the end of the frame; "
        "the round goes on without one");
    m_WinTexture = nullptr;
    RemoveScreenshotFile();
    RunOnce(m_CallBack);
}

bool ConfigeManager::WriteResultToLocal() {
    const std::string path = ScreenshotFilePath();
    if (path.empty()) {
        engine::log::Info("ConfigeManager: this run keeps no files; the screenshot is not saved");
        return false;
    }
    engine::ScreenCapture* capture = engine::Current().capture;
    if (m_WinTexture != nullptr && capture != nullptr && capture->SavePng(*m_WinTexture, path))
        return true;
    engine::log::Error("ConfigeManager: the screenshot was not written to '" + path + "'");
    RemoveScreenshotFile();
    return false;
}

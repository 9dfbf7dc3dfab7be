// The screenshot half of the skin catalogue: the end-of-round capture and its file.
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/app/context.h"
#include "engine/app/file_writer.h"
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

namespace {

// Encodes and writes the picture next to its final name and then renames it, so a reader never
// sees a half-written file.
bool WritePicture(engine::ScreenCapture& capture, const engine::Sprite& picture,
                  const std::string& path) {
    const std::string partial = path + ".part";
    std::error_code ec;
    if (capture.SavePng(picture, partial)) {
        std::filesystem::rename(partial, path, ec);
        if (!ec)
            return true;
    }
    std::filesystem::remove(partial, ec);
    return false;
}

}  // namespace

// The picture is encoded and written off the frame thread; sharing waits for the file. Returns
// whether the write was started (or, without a writer, done).
bool ConfigeManager::WriteResultToLocal() {
    const std::string path = ScreenshotFilePath();
    if (path.empty()) {
        engine::log::Info("ConfigeManager: this run keeps no files; the screenshot is not saved");
        return false;
    }
    engine::ScreenCapture* capture = engine::Current().capture;
    engine::FileWriter* writer = engine::Current().fileWriter;
    const auto reportFailure = [path] {
        engine::log::Error("ConfigeManager: the screenshot was not written to '" + path + "'");
        RemoveScreenshotFile();
    };
    if (m_WinTexture == nullptr || capture == nullptr) {
        reportFailure();
        return false;
    }
    if (writer == nullptr) {
        if (WritePicture(*capture, *m_WinTexture, path))
            return true;
        reportFailure();
        return false;
    }
    writer->Start(
        [capture, picture = m_WinTexture, path] { return WritePicture(*capture, *picture, path); },
        [reportFailure](bool written) {
            if (!written)
                reportFailure();
        });
    return true;
}

#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/backend/headless/png_encoder.h"
#include "engine/base/log.h"
#include "engine/device/headless_device.h"
#include "engine/scene/image.h"
#include "engine/store/memory_store.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"
#include "game/share/ScreenshotFile.h"
#include "game/skins/ConfigeManager.h"
#include "tests/support/log_capture.h"

// A screen capture for the headless backend that shows what is on the board when it is read:
// a small frame filled with the colour of the board picture at that moment. Files are written
// as real PNGs.
class BoardCamera : public engine::ScreenCapture {
  public:
    static constexpr int kWidth = 4;
    static constexpr int kHeight = 6;

    engine::Image* board = nullptr;
    bool unreadable = false;

    std::shared_ptr<const engine::Sprite> CaptureFrame() override {
        ++reads;
        if (unreadable) {
            engine::log::Error("Screen capture failed: test frame unreadable");
            return nullptr;
        }
        auto frame = std::make_shared<engine::Sprite>();
        frame->width = kWidth;
        frame->height = kHeight;
        frame->rgba = Pixels(board->color);
        return frame;
    }
    bool SavePng(const engine::Sprite& sprite, const std::string& path) override {
        if (holdSave.valid())
            holdSave.wait_for(std::chrono::seconds(10));
        savedOn = std::this_thread::get_id();
        return files_.SavePng(sprite, path);
    }

    // The frame's pixels when the board shows `color`.
    static std::vector<uint8_t> Pixels(engine::Color color) {
        const auto byte = [](float channel) { return static_cast<uint8_t>(channel * 255 + 0.5f); };
        std::vector<uint8_t> rgba;
        for (int i = 0; i < kWidth * kHeight; ++i)
            rgba.insert(rgba.end(), {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
        return rgba;
    }
    // The PNG file of that frame.
    static std::vector<uint8_t> Png(engine::Color color) {
        return engine::EncodePng(kWidth, kHeight, Pixels(color));
    }

    int reads = 0;
    // When set, saving waits for it (at most ten seconds) before it writes.
    std::shared_future<void> holdSave;
    std::thread::id savedOn;  // the thread of the last save

  private:
    engine::HeadlessScreenCapture files_;
};

// A headless app with the packaged tables, a settings device, the board camera and a fresh
// temporary data directory; the scene holds the skin catalogue on "Main" and a board picture.
class ShareTest : public ::testing::Test {
  protected:
    static constexpr engine::Color kFirstBoard{1, 0, 0, 1};
    static constexpr engine::Color kSecondBoard{0, 0, 1, 1};

    ShareTest() : assets_(TUMBLORAX_SOURCE_ASSETS), app_(backend_, 1) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tumblorax-share-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        engine::Context& services = app_.Services();
        services.store = &store_;
        services.assets = &assets_;
        services.device = &device;
        services.capture = &camera;
        services.dataDirectory = dataDir.string();
        Localization::ResetInstance();
        SetDeviceLanguageOverride("");

        config = &scene().CreateObject("Main").AddComponent<ConfigeManager>();
        engine::SceneObject& board = scene().CreateObject("Board");
        camera.board = &board.AddComponent<engine::Image>();
        camera.board->color = kFirstBoard;
    }
    ~ShareTest() override {
        Localization::ResetInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    engine::Scene& scene() { return app_.GetScene(); }
    engine::App& app() { return app_; }
    void RunFrames(int frames = 1) { app_.Run(frames); }
    void ShowBoard(engine::Color color) { camera.board->color = color; }

    static std::string ScreenshotPath() { return ScreenshotFilePath(); }
    static bool ScreenshotExists() {
        WaitForScreenshotFile();
        return std::filesystem::exists(ScreenshotFilePath());
    }
    static std::vector<uint8_t> ScreenshotBytes() {
        WaitForScreenshotFile();
        std::ifstream in(ScreenshotFilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing_support::LogCapture log;
    std::filesystem::path dataDir;
    engine::HeadlessDevice device;
    BoardCamera camera;
    ConfigeManager* config = nullptr;

  private:
    engine::HeadlessBackend backend_;
    engine::MemoryStore store_;
    engine::Assets assets_;
    engine::App app_;
};

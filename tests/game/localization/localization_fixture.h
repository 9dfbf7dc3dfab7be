#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/device/headless_device.h"
#include "engine/scene/text_label.h"
#include "engine/store/memory_store.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"
#include "tests/support/log_capture.h"
#include "tests/support/png_header.h"

// A text row of a test sheet.
struct SheetRow {
    std::string key;
    std::string en;
    std::string zh;
};

// A running app on the headless backend with a memory store, a settings device and packaged
// assets in a temporary folder. Every test starts with no language instance and no --lang
// override, so the first lookup reads the device as a fresh start does.
class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() : app_(backend_, 1) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tumblorax-l10n-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        assets_.emplace(root_);
        app_.Services().store = &store;
        app_.Services().device = &device;
        app_.Services().assets = &*assets_;
        Localization::ResetInstance();
        SetDeviceLanguageOverride("");
    }
    ~LocalizationTest() override {
        Localization::ResetInstance();
        SetDeviceLanguageOverride("");
        std::filesystem::remove_all(root_);
    }

    void WriteAsset(const std::string& path, const std::string& content) {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // The sheet table "Json/LocalizationData<n>" with the rows in order.
    void WriteSheet(int sheet, const std::vector<SheetRow>& rows) {
        std::string json = "{\"Data\": [";
        for (size_t i = 0; i < rows.size(); ++i) {
            json += (i ? ", " : "") + std::string("{\"Key\": \"") + rows[i].key + "\", \"En\": \"" +
                    rows[i].en + "\", \"Zh\": \"" + rows[i].zh + "\"}";
        }
        WriteAsset("Json/LocalizationData" + std::to_string(sheet) + ".json", json + "]}");
    }
    void WriteSprite(const std::string& resource) {
        WriteAsset(resource + ".png", testing_support::PngHeader(16, 16));
    }

    Localization& Loc() { return *Localization::instance(); }
    engine::Scene& scene() { return app_.GetScene(); }
    int TextLoads() const { return assets_->LoadCounts().texts; }
    void RunFrames(int frames = 1) { app_.Run(frames); }

    // A new object with a text label showing `text`.
    engine::SceneObject& LabelObject(const std::string& text = "unset") {
        engine::SceneObject& object = scene().CreateObject("label");
        object.AddComponent<engine::TextLabel>().text = text;
        return object;
    }
    static const std::string& Text(const engine::SceneObject& object) {
        return object.GetComponent<engine::TextLabel>()->text;
    }

    testing_support::LogCapture log;
    engine::MemoryStore store;
    engine::HeadlessDevice device;

  private:
    engine::HeadlessBackend backend_;
    engine::App app_;
    std::filesystem::path root_;
    std::optional<engine::Assets> assets_;
};

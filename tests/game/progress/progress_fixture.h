#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_store.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"
#include "tests/support/log_capture.h"

// A play board as plain data: the round it hands a save.
struct FakeBoard {
    BoardSnapshot snapshot = NormalRound();

    // An empty round at the normal mode's speed.
    static BoardSnapshot NormalRound() {
        BoardSnapshot round;
        round.downSpeed = GameDataManager::DefNormalDownSpeed;
        return round;
    }
};

// The seven skins of the store with distinct prices; only NOTEBOOK is free.
inline std::vector<std::shared_ptr<SkinInfo>> TestCatalogue() {
    const std::pair<SkinType, int> entries[] = {
        {SkinType::NOTEBOOK, 0}, {SkinType::DAY, 100},        {SkinType::NIGHT, 200},
        {SkinType::NEON, 300},   {SkinType::CoolSummer, 400}, {SkinType::OuterSpace, 500},
        {SkinType::Wooden, 600},
    };
    std::vector<std::shared_ptr<SkinInfo>> catalogue;
    for (const auto& [type, price] : entries) {
        auto info = std::make_shared<SkinInfo>();
        info->m_Type = type;
        info->m_DefType = SkinType::DAY;
        info->m_Price = price;
        catalogue.push_back(info);
    }
    return catalogue;
}

// The services of a running game for one test: a scene, a settings store (memory unless the
// test gives another), optional packaged assets in a temporary folder, and the errors logged.
class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        context_.store = store_;
        context_.scene = scene_.get();
        previous_ = engine::SetCurrent(&context_);
    }
    ~GameTest() override {
        scene_.reset();
        engine::SetCurrent(previous_);
        if (!assetsRoot_.empty())
            std::filesystem::remove_all(assetsRoot_);
    }

    void UseStore(engine::SettingsStore& store) {
        store_ = &store;
        context_.store = store_;
    }

    // Starts the managers in the game's start-up order: the catalogue, then the progress store
    // (which loads). A second call is an app restart: new managers over the same store.
    GameDataManager& Start(std::vector<std::shared_ptr<SkinInfo>> catalogue = TestCatalogue()) {
        scene_ = std::make_unique<engine::Scene>();
        context_.scene = scene_.get();
        engine::SceneObject& main = scene_->CreateObject("Main");
        ConfigeManager& config = main.AddComponent<ConfigeManager>();
        config.m_ConfigList = std::move(catalogue);
        config.Init();
        GameDataManager& data = main.AddComponent<GameDataManager>();
        // The seam the composition root binds.
        config.m_SkinInUse = [&data] { return data.UseSkinType(); };
        data.Init();
        return data;
    }

    // A packaged file under a temporary assets root (created on first use).
    void WriteAsset(const std::string& path, const std::string& content) {
        if (assetsRoot_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "tumblorax-assets-XXXXXX").string();
            assetsRoot_ = mkdtemp(pattern.data());
            assets_ = std::make_unique<engine::Assets>(assetsRoot_);
            context_.assets = assets_.get();
        }
        const auto file = assetsRoot_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    engine::Assets* assets() const { return assets_.get(); }

    engine::MemoryStore memory;
    FakeBoard board;
    std::vector<std::string> errors;

  private:
    engine::SettingsStore* store_ = &memory;
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
    std::filesystem::path assetsRoot_;
    std::unique_ptr<engine::Assets> assets_;
    engine::Context context_;
    engine::Context* previous_ = nullptr;
    testing_support::ErrorCollector errorCollector_{errors};
};

#pragma once

#include <filesystem>

#include "game/board/BoardGeometry.h"
#include "game/records/RecordsManager.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/temp_path.h"

// Whole rounds shot through the pointer from their start, then watched. The screenshot lands
// in a data directory of the test's own.
class RecordedRoundTest : public FlowTest {
  protected:
    void StartRound(bool adsOn) {
        store.SetInt("AD", adsOn ? 1 : 0);
        StartPlaying();
        std::filesystem::create_directories(dataDir.Path());
        app().Services().dataDirectory = dataDir.String();
        if (adsOn)
            FillAds();
    }

    void Shoot(int column) {
        engine::Input& input = app().GetInput();
        const engine::Vec2 point = input.Screen().CanvasToScreen(
            {BoardGeometry::kCellSize * static_cast<float>(column - 2), -400});
        input.QueuePointerDown(point);
        RunFrames(1);
        input.QueuePointerUp(point);
        RunFrames(1);
    }

    bool AtBottomLine() const {
        return board->State() == GameState::ContinueWait || board->State() == GameState::GameOver;
    }

    // Shoots from a fixed column order (a big-number notice is read and closed) until the
    // bottom line ends the round or offers the continue.
    bool PlayToBottomLine() {
        for (int shot = 0; shot < 400; ++shot) {
            const bool ready = RunUntil([&] {
                if (board->State() == GameState::Pause &&
                    CurrentScreen() == FlowScreen::Achievement)
                    flow->AchievementContinue();
                return AtBottomLine() || board->State() == GameState::Handle ||
                       board->State() == GameState::StartWait;
            });
            if (!ready)
                return false;
            if (AtBottomLine())
                return true;
            Shoot(shot % 3 == 2 ? 1 : 0);
        }
        return false;
    }

    // Declines the offer the bottom line made and waits for game over.
    void Decline() {
        ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
        flow->ContinueToGameOver();
        ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    }

    // Watches the round `id` to its end; whether it reached its recorded state.
    bool WatchToTheEnd(int id) {
        RecordsManager& records = *RecordsManager::Instance();
        if (!records.Watch(id))
            return false;
        RunUntil([&] { return records.LastReplayMatched().has_value(); }, 30 * 600);
        return records.LastReplayMatched().value_or(false);
    }

    const records::RoundRecord& LastRound() {
        const RecordsManager& records = *RecordsManager::Instance();
        last_ = records.Book().Find(records.Book().LastPlacement().id).value_or(last_);
        return last_;
    }

    testing_support::TempPath dataDir{"data"};

  private:
    records::RoundRecord last_;
};

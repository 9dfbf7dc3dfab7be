#include "game/scene/play_announcer.h"

#include <string>
#include <utility>

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "game/board/BottomLineWarning.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/localization/LocalText.h"

namespace {

bool TakesAShot(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle ||
           state == GameState::CourseHandle;
}

// The board moves down and its bricks are what may reach the line: while it plays on or
// resolves a shot (not paused, not over).
bool Descends(GameState state) {
    return TakesAShot(state) || state == GameState::Check || state == GameState::Tween;
}

// The column holding the most bricks (the first of equals): the one nearest the line.
int TallestColumn(GamePlayManager& board) {
    int tallest = 0;
    size_t most = 0;
    for (const auto& [column, bricks] : board.BricksDic()) {
        if (bricks.size() > most) {
            most = bricks.size();
            tallest = column;
        }
    }
    return tallest;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ". ") + part;
    return text;
}

}  // namespace

void PlayAnnouncer::Update(float deltaTime) {
    if (!engine::HasCurrent() || engine::Current().device == nullptr || m_Board == nullptr ||
        m_Board->m_Next == nullptr)
        return;
    engine::Device& device = *engine::Current().device;
    const GameState state = m_Board->State();
    const GameState was = std::exchange(m_State, state);
    if (state == GameState::None) {
        m_Shots = 0;
        m_ShotInFlight = false;
        m_Warned = false;
    }
    if (state != was && (state == GameState::GameOver || state == GameState::ContinueWait)) {
        m_ShotInFlight = false;
        device.Announce(LocalText("READER_OVER", std::to_string(m_Board->Score())));
        return;
    }
    if (TakesAShot(was) && (state == GameState::Check || state == GameState::Tween))
        m_ShotInFlight = true;
    std::vector<std::string> parts;
    SayWarning(deltaTime, parts);
    if (TakesAShot(state)) {
        SayShotSettled(parts);
        SayNext(parts);
    }
    if (!parts.empty())
        device.Announce(Joined(parts));
}

// Once the shot's merges have all played (the board takes a shot again): what they made.
void PlayAnnouncer::SayShotSettled(std::vector<std::string>& parts) {
    if (!std::exchange(m_ShotInFlight, false))
        return;
    const GamePlayManager::ShotMerges& merges = m_Board->MergesOfShot();
    if (merges.count > 0) {
        std::string made = LocalText("READER_MADE", std::to_string(merges.largest));
        if (merges.count > 1)
            made += ", " + LocalText("READER_CHAIN", std::to_string(merges.count));
        parts.push_back(std::move(made));
    }
    if (++m_Shots % kShotsPerScore == 0)
        parts.push_back(LocalText("READER_SCORE", std::to_string(m_Board->Score())));
}

// Once as the board comes within the bottom line's warning distance; again only after it has
// stayed clear for a while (a shot's push-back lifting it for a moment is the same approach).
void PlayAnnouncer::SayWarning(float deltaTime, std::vector<std::string>& parts) {
    if (m_Line == nullptr || !Descends(m_State))
        return;
    if (m_Line->Closeness() <= 0) {
        m_ClearFor += deltaTime;
        if (m_ClearFor >= kWarningRearmSeconds)
            m_Warned = false;
        return;
    }
    m_ClearFor = 0;
    if (std::exchange(m_Warned, true))
        return;
    parts.push_back(LocalText("READER_NEAR_LINE", std::to_string(TallestColumn(*m_Board) + 1)));
}

void PlayAnnouncer::SayNext(std::vector<std::string>& parts) {
    const Next& next = *m_Board->m_Next;
    if (next.Value() == m_Value && next.Index() == m_Column)
        return;
    m_Value = next.Value();
    m_Column = next.Index();
    parts.push_back(LocalText("READER_NEXT", std::to_string(m_Value)) + ", " +
                    LocalText("READER_COLUMN", std::to_string(m_Column + 1)));
}

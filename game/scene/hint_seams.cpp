/*
 * Gives the hint button its ghost and the calls through which it asks about the round. Each call
 * reads the records and the board when it runs, not when it is bound, and holds them by reference,
 * so both must outlive the button's use of them.
 */
#include "game/scene/hint_seams.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "game/board/GamePlayManager.h"
#include "game/board/HintGhost.h"
#include "game/board/Next.h"
#include "game/panels/HintButton.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"

void BindHint(HintButton& button, HintGhost& ghost, RecordsManager& records,
              GamePlayManager& board) {
    button.m_Ghost = &ghost;
    HintCalls& calls = button.m_Calls;
    calls.allowed = [&records] { return records.HintAllowed(); };
    calls.hinted = [&records] { return records.Hinted(); };
    calls.markHinted = [&records] { records.MarkHinted(); };
    calls.waitingBoard = [&records, &board]() -> std::optional<RoundSession> {
        // The round counts as waiting only in Handle or StartWait; otherwise, or without a setup
        // call or m_Next, there is no session.
        const GameState state = board.State();
        if ((state != GameState::Handle && state != GameState::StartWait) ||
            !records.m_Calls.roundSetup || board.m_Next == nullptr)
            return std::nullopt;
        const GameDataManager* data = GameDataManager::Instance();
        // Without a progress store the setup is asked for mode 0.
        auto setup = std::make_shared<const RoundSetup>(
            records.m_Calls.roundSetup(data != nullptr ? data->GameMode() : 0, false));
        RoundSession session = RoundSession::WaitingAt(
            std::move(setup), board.m_Round, board.Streams(),
            board.m_ContentRoot != nullptr ? board.m_ContentRoot->LocalPosition().y : 0);
        // Carries over the next value the board already holds.
        session.AssumeNext(board.m_Next->Value());
        return session;
    };
}

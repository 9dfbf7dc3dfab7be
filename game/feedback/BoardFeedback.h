#pragma once

namespace engine {
class SceneObject;
}

class EffectManager;
class ScoreHitManager;
class ShakeManager;

// The play board's feedback managers, each on the object whose space its positions use.
struct BoardFeedback {
    ShakeManager* shake = nullptr;
    ScoreHitManager* scoreHits = nullptr;
    EffectManager* effects = nullptr;
};

// Places the managers for a board whose content (`contentRoot`, holding the bricks at its
// origin) moves inside `board`: bursts live under the content and follow it, pop-ups under the
// board (at brick position + content position, starting on the brick and rising less than a
// brick), and `shaken` (the screen's content) takes the shake. Uses the built-in burst, fireworks
// and pop-up looks.
BoardFeedback BuildBoardFeedback(engine::SceneObject& shaken, engine::SceneObject& board,
                                 engine::SceneObject& contentRoot);

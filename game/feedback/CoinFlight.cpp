/*
 * Sends the coin images off one after another, each with a shrink and a move tween that share
 * delay, duration and easing, so both end together. Without a tween runner the coins are left
 * untouched.
 */
#include "game/feedback/CoinFlight.h"

#include "engine/app/context.h"
#include "engine/scene/scene_object.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CurrentTweens.h"

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kLaunchInterval = 0.1f;
constexpr float kLandedScale = 0.5f;

}  // namespace

void FlyCoins(engine::SceneObject& coinImages, engine::Vec3 start, engine::Vec3 target) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (tweens == nullptr)
        return;
    const auto& coins = coinImages.Children();
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::SceneObject& coin = *coins[i];
        // Coin 0 leaves at once; coin 3 waits 0.3 seconds and lands 1.3 seconds after the call.
        const float delay = kLaunchInterval * static_cast<float>(i);
        coin.SetActive(true);
        coin.SetLocalPosition(start);
        coin.SetLocalScale({1, 1, 1});
        tweens->ScaleLocal(coin, kLandedScale, kFlightSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetDelay(delay);
        tweens->MoveWorld(coin, target, kFlightSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetDelay(delay)
            .OnComplete([&coin, start] {
                // Only the move tween carries this callback, so each landing is handled once. It
                // copies start, a parameter that is gone by then, but refers to the coin itself.
                if (AudioManager* audio = AudioManager::Instance())
                    audio->PlayMoneyAudio();
                coin.SetActive(false);
                coin.SetLocalPosition(start);
            });
    }
}

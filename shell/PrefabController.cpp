/*
 * Loads the tube and background sprites, swaps a background between its portrait and wide cut, and
 * plays the coins that pay into a balance. LoadPackagedArt has to run before BackgroundCut can
 * recognise a theme. StartMoneyEffect needs DialogManager set: it spawns pooled coins under that
 * object, sets up again what an earlier use may have changed, and starts tweens that run on after
 * it returns. A coin's sequence ends by handing it back to the pool, and the last coin's also runs
 * the caller's callback.
 */
#include "shell/PrefabController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/base/ReducedMotion.h"
#include "shell/effects/ZorvyPool.h"

namespace {
// The coin effect's timings (seconds) and the spread of its burst (canvas units).
constexpr float COIN_DELAY = 0.1f;
constexpr float COIN_GROW_TIME = 0.2f;
constexpr float COIN_BURST_MIN_TIME = 0.1f, COIN_BURST_MAX_TIME = 0.5f;
constexpr int COIN_BURST_X = 250, COIN_BURST_Y = 120;
constexpr float COIN_HOLD = 0.2f;
constexpr float COIN_FLIGHT_TIME = 0.7f, COIN_FLIGHT_SPREAD = 0.3f;
constexpr float COIN_LAND_TIME = 0.1f;
} // namespace

void PrefabController::LoadPackagedArt() {
    for (int i = 0; i < SKIN_COUNT; ++i) {
        std::string tube = "Sprites/tubes/tube_" + std::to_string(i);
        BottleSpritesNormal[i] = Engine::Resources::LoadSprite(tube + "_normal");
        BottleSpritesFull[i] = Engine::Resources::LoadSprite(tube + "_full");
        BottleSpritesMask[i] = Engine::Resources::LoadSprite(tube + "_mask");
        SpritesBackground[i] = Engine::Resources::LoadSprite("Sprites/backgrounds/theme_" + std::to_string(i));
        SpritesBackgroundWide[i] = Engine::Resources::LoadSprite("Sprites/backgrounds/theme_" + std::to_string(i) + "_wide");
    }
}

// Matches `shown` against both cuts of a theme, so a wide one can be turned back into portrait.
// With `wide` set and no wide sprite at that index, the portrait one is returned. The null test
// keeps a null `shown` from matching an empty slot.
Engine::SpritePtr PrefabController::BackgroundCut(const Engine::SpritePtr& shown, bool wide) const {
    for (size_t i = 0; i < SpritesBackground.size(); ++i)
        if (shown && (shown == SpritesBackground[i] || shown == SpritesBackgroundWide[i]))
            return wide && SpritesBackgroundWide[i] ? SpritesBackgroundWide[i] : SpritesBackground[i];
    return shown;
}

PrefabController::PrefabController()
    : CoinPrefab{"Coin", [](Engine::GameObject& root) {
                     auto* image = root.AddComponent<Engine::Image>();
                     // Coins fly over the dialogs and must not catch taps meant for what lies
                     // below.
                     image->RaycastTarget = false;
                     image->PreserveAspect = true;
                 }} {}

// Shown on the balance at its own size, it fades out where it is, in the time a flight takes.
void PrefabController::ShowStillCoin(Engine::Image& coin, const Engine::RectTransform& balance, std::function<void()> done) {
    Engine::RectTransform& rect = coin.Transform();
    rect.SetWorldPosition(balance.WorldPosition());
    rect.LocalScale = balance.LocalScale;
    // Holds for 0.1 + 0.2 = 0.3 s, then fades for 0.7 s, so `done` runs after about 1 s.
    Engine::Tweens::Sequence()
        .AppendInterval(COIN_DELAY + COIN_GROW_TIME)
        .Append(Engine::Tweens::Fade(coin, 0, COIN_FLIGHT_TIME))
        .AppendCallback(std::move(done));
}

void PrefabController::StartMoneyEffect(Engine::Vector2 beginPos, const Engine::Image& imageMoney, int num,
                                        std::function<void()> callback) {
    if (!DialogManager) {
        Engine::Debug::LogError("PrefabController: DialogManager is not set; no coins fly");
        // Runs at once, so a caller waiting for the coins still goes on.
        if (callback) callback();
        return;
    }
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_COIN_FLY);
    const Engine::RectTransform& target = imageMoney.Transform();
    // Read once: the coins fly to where the balance is now and do not follow it if it moves.
    Engine::Vector3 landing = target.WorldPosition();
    if (ReducedMotion::IsOn()) num = std::min(num, 1); // one coin, still on the balance
    for (int i = 0; i < num; ++i) {
        Engine::GameObject* copy = ZorvyPool::Spawn(CoinPrefab, &DialogManager->GetGameObject());
        Engine::Image* coin = copy ? copy->GetComponent<Engine::Image>() : nullptr;
        bool last = i + 1 == num;
        // The callback hangs on the coin with the highest index; if that one cannot be made, the
        // callback runs right here, so it is not lost.
        if (!coin) {
            if (last && callback) callback();
            continue;
        }
        coin->Sprite = imageMoney.Sprite;
        coin->Color.a = 1; // a pooled coin may have faded out last time
        Engine::RectTransform& rect = coin->Transform();
        rect.SetSize(target.Size());
        // The tweens outlast this call, so the coin is held by a Ref that is tested before it goes
        // back to the pool.
        Engine::Ref<Engine::GameObject> object(&coin->GetGameObject());
        if (ReducedMotion::IsOn()) {
            ShowStillCoin(*coin, target, [object, callback] {
                if (callback) callback();
                if (object) ZorvyPool::Despawn(object.Get());
            });
            continue;
        }
        // Placed before LocalPosition() is read below, as the burst is an offset from this spot.
        rect.SetWorldPosition({beginPos.x, beginPos.y, 0});
        rect.LocalScale = {0, 0, 0};
        Engine::Vector3 burst = rect.LocalPosition() + Engine::Vector3{float(Engine::Random::Range(-COIN_BURST_X, COIN_BURST_X)),
                                                                       float(Engine::Random::Range(-COIN_BURST_Y, COIN_BURST_Y)), 0};
        // The grow runs on its own beside the burst and the hold, so it holds back neither.
        Engine::Tweens::Scale(rect, 1, COIN_GROW_TIME).SetDelay(COIN_DELAY);
        // A coin takes 0.1 + (0.1 to 0.5) + 0.2 + (0.7 to 1.0) + 0.1 = 1.2 to 1.9 s. The grow ends
        // at 0.3 s and the flight starts at 0.4 s at the earliest, so a longer COIN_GROW_TIME
        // could run into it.
        Engine::Tweens::Sequence()
            .AppendInterval(COIN_DELAY)
            .Append(Engine::Tweens::LocalMove(rect, burst, Engine::Random::Range(COIN_BURST_MIN_TIME, COIN_BURST_MAX_TIME)))
            .AppendInterval(COIN_HOLD)
            .Append(Engine::Tweens::Move(rect, landing, COIN_FLIGHT_TIME + Engine::Random::Range(0.0f, COIN_FLIGHT_SPREAD)))
            .Append(Engine::Tweens::Scale(rect, target.LocalScale.x, COIN_LAND_TIME))
            .AppendCallback([object, last, callback] {
                if (last && callback) callback();
                if (object) ZorvyPool::Despawn(object.Get());
            });
    }
}

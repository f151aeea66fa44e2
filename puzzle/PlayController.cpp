#include "puzzle/PlayController.h"

#include "ads/AdsController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Bottle.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/LevelController.h"
#include "puzzle/colours/Palette.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WaterEffect.h"
#include "puzzle/WinPopup.h"
#include "services/AnalyticsController.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/effects/ZorvyPool.h"

namespace {
DataGame& Data() { return Preference::Instance().DataGame; }

// The rows' container and the copy are siblings, so a tube's place for the copy is the sum of
// the tube's, its row's and the container's local positions.
Engine::Vector3 BoardPosition(const Bottle& tube) {
    const Engine::GameObject& slot = tube.GetGameObject();
    const Engine::GameObject& row = *slot.Parent();
    return slot.Transform().LocalPosition() + row.Transform().LocalPosition() + row.Parent()->Transform().LocalPosition();
}
} // namespace

void PlayController::Awake() {
    for (size_t i = 0; i < Palette::COLOURS.size(); ++i) Engine::Color::TryParseHtml(Palette::COLOURS[i], GameColors[i]);
    for (auto& slot : Bottles) {
        Engine::Ref<Bottle> tube = slot;
        Engine::Ref<PlayController> self(this);
        slot->Button->AddListener([self, tube] {
            if (self && tube) self->OnClickBottle(*tube);
        });
        slot->PlayController = this;
    }
    BottleTemp->PlayController = this;
    RefreshThemes();
}

// The layout can move the selected tube (the extra tube joins its row, or a new row shows), and the
// lifted copy must stay where the tube is.
void PlayController::LateUpdate() {
    Bottle* selected = CurrentBottle.Get();
    if (selected && !IsPour && BottleTemp->GetGameObject().ActiveSelf()) StandInFor(*selected);
}

void PlayController::OnStageOpen() {
    GameController::AdsController->SetBannerShow(true);
    StartGame();
}

bool PlayController::LogsLevelEvents() const {
    int level = Data().CurrentLevel;
    return level <= 9 || level % 5 == 0;
}

void PlayController::StopPourInFlight() {
    // StartGame() may still be called mid-pour (by a script, or a later caller): every step of
    // the pour goes, so the new board never inherits it.
    BottleTemp->KillAllTween();
    for (auto& image : BottleTemp->ImageWaters) Engine::Tweens::Kill(image->GetInstanceId());
    for (auto& slot : Bottles)
        for (auto& image : slot->ImageWaters) Engine::Tweens::Kill(image->GetInstanceId());
    BottleTemp->WaterLine->GetGameObject().SetActive(false);
    BottleTemp->WaterEffect->GetGameObject().SetActive(false);
    BottleTemp->RectContent->LocalRotationZ = 0;
    if (IsPour) GameController::AudioController->StopSound();
    IsPour = false;
    CurrentBottlePour = nullptr;
}

void PlayController::StartGame() {
    GameController::AdsController->SetBannerShow(true);
    StopPourInFlight();
    GameActions.clear();
    BottleTemp->GetGameObject().SetActive(false);
    CurrentBottle = nullptr;
    IsWon = false;
    _extraTubeAdded = false;

    DataGame& data = Data();
    UiPlay->ShowLevel(std::to_string(data.CurrentLevel + 1));
    UiPlay->Reset();
    for (auto& slot : Bottles) {
        slot->GetGameObject().SetActive(false);
        slot->RectContent->GetGameObject().SetActive(true);
        slot->KillAllTween();
        slot->RectContent->SetLocalPosition({0, 0, 0});
    }
    Engine::Ref<PlayController> self(this);
    LevelController->LoadLevel(data.CurrentLevel, [self](const LevelInfo& info) {
        if (self) self->ShowBoard(info);
    });
}

void PlayController::ShowBoard(const LevelInfo& info) {
    for (int i = 0; i < info.NumBottle && i < SLOT_COUNT; ++i) {
        Bottle& slot = *Bottles[static_cast<size_t>(i)];
        slot.GetGameObject().SetActive(true);
        slot.SetInfo(info.ColorsData[static_cast<size_t>(i)]);
        slot.CheckDone();
    }
    ApplyRowRule();
    if (LogsLevelEvents()) GameController::AnalyticsController->LogEvent("start_game_" + std::to_string(Data().CurrentLevel + 1));
}

bool PlayController::IsBusy() const { return IsPour || IsWon || LevelController->IsLoading(); }

void PlayController::ApplyRowRule() {
    HorizontalLayoutGroups[1]->GetGameObject().SetActive(Bottles[5]->GetGameObject().ActiveSelf());
    HorizontalLayoutGroups[2]->GetGameObject().SetActive(Bottles[10]->GetGameObject().ActiveSelf());
}

void PlayController::Select(Bottle& bottle) {
    CurrentBottle = &bottle;
    Engine::Ref<Bottle> lifted(&bottle);
    Engine::Ref<PlayController> self(this);
    bottle.SetFocus(true, [self, lifted] {
        if (self && lifted) self->StandInFor(*lifted);
    });
    BottleTemp->SetInfo(bottle.WaterIds);
}

// The lift-end step: the copy takes the lifted tube's place, wherever the lift has got to.
void PlayController::StandInFor(Bottle& lifted) {
    lifted.RectContent->GetGameObject().SetActive(false);
    BottleTemp->GetGameObject().SetActive(true);
    BottleTemp->Transform().SetWorldPosition(lifted.RectContent->WorldPosition());
}

void PlayController::OnClickBottle(Bottle& bottle) {
    if (IsBusy() || bottle.IsDone()) return;
    Engine::Tweens::Kill(bottle.RectContent->GetInstanceId());
    Bottle* selected = CurrentBottle.Get();
    if (!selected) {
        Select(bottle);
        GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_CORRECT);
        return;
    }
    if (selected == &bottle) {
        CurrentBottle = nullptr;
        BottleTemp->GetGameObject().SetActive(false);
        bottle.RectContent->GetGameObject().SetActive(true);
        bottle.SetFocus(false);
        GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_INCORRECT);
        return;
    }
    int layers = bottle.GetNumCanPour(selected->WaterIds);
    if (layers == 0) {
        selected->SetFocus(false);
        selected->RectContent->GetGameObject().SetActive(true);
        BottleTemp->GetGameObject().SetActive(false);
        Select(bottle);
        return;
    }
    StartPour(*selected, bottle, layers);
}

// The pour runs as a chain of animation-completion steps, at 0, 0.3, 0.45, 0.45 + timePour / 2,
// 0.6 + timePour and 0.9 + timePour seconds after the tap.
void PlayController::StartPour(Bottle& source, Bottle& target, int layers) {
    // A tap before the lift has ended: the copy starts from where the tube is now, not from
    // where the last pour left it.
    Engine::Tweens::Kill(source.RectContent->GetInstanceId());
    StandInFor(source);
    // The target may still be lifted or settling from an earlier selection.
    target.SetFocus(false);
    Engine::RectTransform& content = *BottleTemp->RectContent;
    Engine::Tweens::Kill(content.GetInstanceId());
    IsPour = true;
    CurrentBottlePour = &target;
    Engine::Vector3 offset = target.GetPourPosition();
    float side = offset.x < 0 ? 1.0f : -1.0f;
    Engine::Tweens::LocalRotateZ(content, offset.x < 0 ? -20.0f : 20.0f, TIME_MOVE);
    BottleTemp->WaterEffect->GetGameObject().SetActive(true);
    GameActions.push_back({&source, &target});
    Engine::Ref<PlayController> self(this);
    Engine::Ref<Bottle> from(&source), to(&target);
    Engine::Tweens::LocalMove(BottleTemp->Transform(), BoardPosition(target) + offset, TIME_MOVE)
        .OnComplete([self, from, to, layers, side] {
            if (self && from && to) self->PourTilt(from, to, layers, side);
        });
}

void PlayController::PourTilt(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers, float side) {
    Engine::RectTransform& stream = BottleTemp->WaterLine->Transform();
    stream.SetLocalPosition({side > 0 ? 32.5f : -32.5f, stream.LocalPosition().y, 0});
    stream.SetSize({5, 0});
    stream.GetGameObject().SetActive(true);
    Engine::Ref<PlayController> self(this);
    Engine::Tweens::LocalRotateZ(*BottleTemp->RectContent, side * static_cast<float>(BottleTemp->GetPourAngle() + 10), TIME_MOVE * 0.5f)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, source, target, layers, side] {
            if (self && source && target) self->PourFlow(source, target, layers, side);
        });
}

void PlayController::PourFlow(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers, float side) {
    float timePour = TimePour(layers);
    Engine::RectTransform& stream = BottleTemp->WaterLine->Transform();
    Engine::Tweens::Size(stream, {5, static_cast<float>(target->GetWaterLineSize())}, TIME_MOVE * 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetDelay(0.15f);
    BottleTemp->OnPour(timePour + TIME_MOVE * 0.5f, layers);
    int32_t colour = BottleTemp->WaterIds[static_cast<size_t>(source->GetCurrentSize() - 1)];
    target->OnPoured(colour, layers, TIME_MOVE + timePour);
    Engine::Ref<PlayController> self(this);
    float angle = side * static_cast<float>(BottleTemp->GetPourAngle() - 10 * layers + 1);
    Engine::Tweens::LocalRotateZ(*BottleTemp->RectContent, angle, timePour * 0.5f)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, source, target, layers, timePour] {
            if (!self) return;
            Engine::Tweens::Size(self->BottleTemp->WaterLine->Transform(), {5, 0}, TIME_MOVE * 0.5f)
                .SetDelay(timePour * 0.5f)
                .OnComplete([self, source, target, layers] {
                    if (self && source && target) self->PourReturn(source, target, layers);
                });
        });
}

void PlayController::PourReturn(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers) {
    BottleTemp->WaterLine->GetGameObject().SetActive(false);
    target->CheckDone();
    source->OnPourSuccess(layers);
    BottleTemp->SetInfo(source->WaterIds);
    Engine::Tweens::LocalRotateZ(*BottleTemp->RectContent, 0, TIME_MOVE);
    source->RectContent->SetLocalPosition({0, 0, 0});
    Engine::Ref<PlayController> self(this);
    Engine::Tweens::Move(BottleTemp->Transform(), source->Transform().WorldPosition(), TIME_MOVE).OnComplete([self, source] {
        if (self && source) self->PourEnd(source);
    });
}

void PlayController::PourEnd(Engine::Ref<Bottle> source) {
    BottleTemp->GetGameObject().SetActive(false);
    source->RectContent->GetGameObject().SetActive(true);
    IsPour = false;
    CurrentBottle = nullptr;
    CurrentBottlePour = nullptr;
    CheckGameWin();
}

void PlayController::CheckGameWin() {
    int done = 0;
    for (auto& slot : Bottles)
        if (slot->GetGameObject().ActiveSelf() && slot->IsDone()) ++done;
    if (IsWon || done != LevelController->CurrentLevel.NumColor) return;
    IsWon = true;
    StartCoroutine(Victory());
}

Engine::Routine PlayController::Victory() {
    GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_TADA);
    if (LogsLevelEvents()) GameController::AnalyticsController->LogEvent("win_game_" + std::to_string(Data().CurrentLevel + 1));
    const Engine::Vector3 bursts[] = {{0, 5, 0}, {-2, 4, 0}, {2, 4, 0}};
    const float times[] = {0.5f, 0.6f, 0.7f};
    float elapsed = 0;
    for (int i = 0; i < 3; ++i) {
        co_await Engine::WaitForSeconds(times[i] - elapsed);
        elapsed = times[i];
        if (Engine::GameObject* burst = ZorvyPool::Spawn(WinEffect, &GetGameObject()))
            burst->Transform().SetWorldPosition(bursts[i]);
    }
    co_await Engine::WaitForSeconds(1.7f - elapsed);
    UiPlay->WinPopup->Show();
}

void PlayController::UndoPoured() {
    if (GameActions.empty()) return;
    GameAction action = GameActions.back();
    Bottle* source = action.BottlePour.Get();
    Bottle* target = action.BottlePoured.Get();
    GameActions.pop_back();
    if (!source || !target || target->GetCurrentSize() == 0 || source->GetCurrentSize() == TubeRules::CAPACITY) return;
    source->WaterIds[static_cast<size_t>(source->GetCurrentSize())] = target->GetLastColor();
    target->WaterIds[static_cast<size_t>(target->GetCurrentSize() - 1)] = TubeRules::EMPTY;
    source->SetInfo(source->WaterIds);
    target->SetInfo(target->WaterIds);
    // Either tube may gain or lose the finished look.
    source->RefreshOutFit();
    target->RefreshOutFit();
    // The selection stays, but the copy must keep showing what the selected tube now holds: the
    // next pour takes its colour from the copy.
    if (Bottle* selected = CurrentBottle.Get(); selected == source || selected == target) BottleTemp->SetInfo(selected->WaterIds);
}

void PlayController::AddMoreBottle() {
    if (_extraTubeAdded) return;
    for (auto& slot : Bottles) {
        if (slot->GetGameObject().ActiveSelf()) continue;
        _extraTubeAdded = true;
        slot->GetGameObject().SetActive(true);
        slot->SetInfo({TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
        // A slot last used by a finished tube would keep the finished outline.
        slot->RefreshOutFit();
        ApplyRowRule();
        return;
    }
}

void PlayController::RefreshThemes() {
    for (auto& slot : Bottles) slot->RefreshOutFit();
    BottleTemp->RefreshOutFit();
    const PrefabController& art = *GameController::PrefabController;
    int theme = Data().DefaultTheme;
    UiPlay->ImageBackground->Sprite = art.SpritesBackground[static_cast<size_t>(theme)];
}

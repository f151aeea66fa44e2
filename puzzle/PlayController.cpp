#include "puzzle/PlayController.h"

#include "ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Workers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardSolving.h"
#include "puzzle/Bottle.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/LevelController.h"
#include "puzzle/colours/Palette.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WaterEffect.h"
#include "puzzle/WinPopup.h"
#include "sdk/firebase/RemoteConfig.h"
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
    // The plain sum holds only while the row and the rows' container have unit scale and no
    // rotation. The board's own scale sits above both, so it plays no part. The tube needs both
    // ancestors, since neither parent is checked for null.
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

// Saved levels count from 0 while event names use the number plus 1. Levels 0 to 9 are logged,
// then 10, 15, 20 and so on, which appear as 11, 16 and 21 in the events.
bool PlayController::LogsLevelEvents() const {
    int level = Data().CurrentLevel;
    return level <= 9 || level % 5 == 0;
}

void PlayController::StopPourInFlight() {
    // StartGame() may still be called mid-pour (by a script, or a later caller): every step of
    // the pour goes, so the new board never inherits it.
    _pour.Kill();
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
    DataGame& data = Data();
    UiPlay->ShowLevel(std::to_string(data.CurrentLevel + 1));
    UiPlay->Reset();
    ClearBoard();
    // A high level is made over several frames: the board shows once it is ready.
    Engine::Ref<PlayController> self(this);
    LevelController->LoadLevel(data.CurrentLevel, [self](const LevelInfo& info) {
        if (self) self->ShowBoard(info);
    });
}

void PlayController::ShowBoard(const LevelInfo& info) {
    Deal(info);
    // The board is playable: the remote values in use did not keep the game from getting here.
    Firebase::RemoteConfig::ConfirmActivation();
    if (LogsLevelEvents()) GameController::AnalyticsController->LogEvent("start_game_" + std::to_string(Data().CurrentLevel + 1));
}

void PlayController::ClearBoard() {
    StopPourInFlight();
    BottleTemp->GetGameObject().SetActive(false);
    CurrentBottle = nullptr;
    IsWon = false;
    _extraTubeAdded = false;
    for (auto& slot : Bottles) {
        slot->GetGameObject().SetActive(false);
        slot->RectContent->GetGameObject().SetActive(true);
        slot->KillAllTween();
        slot->RectContent->SetLocalPosition({0, 0, 0});
    }
}

void PlayController::Deal(const LevelInfo& level) {
    ClearBoard();
    _board.Deal(level);
    if (_board.Count() > SLOT_COUNT) {
        Engine::Debug::LogError("PlayController: a board of " + std::to_string(_board.Count()) + " tubes has " +
                                std::to_string(SLOT_COUNT) + " slots; the tubes after them are left out");
        LevelInfo fits = level;
        fits.ColorsData.resize(SLOT_COUNT);
        _board.Deal(fits);
    }
    for (int i = 0; i < _board.Count(); ++i) {
        Bottle& slot = SlotAt(i);
        slot.GetGameObject().SetActive(true);
        slot.SetInfo(_board.At(i));
        slot.CheckDone();
    }
    ApplyRowRule();
    _record = {.ShownAt = Engine::Time::TimeSinceStart(), .Deal = _record.Deal + 1};
    MeasureShortest();
}

void PlayController::MeasureShortest() {
    const std::uint64_t deal = _record.Deal;
    Engine::Workers::Run(Engine::Ref<PlayController>(this), [this, board = _board.Tubes(), deal]() -> Engine::WorkRunner::Completion {
        const BoardSolving::Answer answer = BoardSolving::Ask(board, false, BoardSolving::Question::Shortest);
        return [this, answer, deal] {
            if (deal == _record.Deal && answer.Shortest) _record.Shortest = answer.Pours;
        };
    });
}

bool PlayController::IsBusy() const { return IsPour || IsWon || LevelController->IsLoading(); }

// Slots 5 and 10 are the first of the second and third rows, so each one's state decides for its
// whole row. With 7 tubes, slots 0 to 6 are active: the second row shows and the third stays
// hidden.
void PlayController::ApplyRowRule() {
    HorizontalLayoutGroups[1]->GetGameObject().SetActive(Bottles[5]->GetGameObject().ActiveSelf());
    HorizontalLayoutGroups[2]->GetGameObject().SetActive(Bottles[10]->GetGameObject().ActiveSelf());
}

int PlayController::SlotOf(const Bottle& bottle) const {
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (Bottles[static_cast<size_t>(i)].Get() == &bottle) return i;
    return -1;
}

void PlayController::Select(Bottle& bottle) {
    CurrentBottle = &bottle;
    Engine::Ref<Bottle> lifted(&bottle);
    Engine::Ref<PlayController> self(this);
    bottle.SetFocus(true, [self, lifted] {
        if (self && lifted) self->StandInFor(*lifted);
    });
    BottleTemp->SetInfo(_board.At(SlotOf(bottle)));
}

// The lift-end step: the copy takes the lifted tube's place, wherever the lift has got to.
void PlayController::StandInFor(Bottle& lifted) {
    lifted.RectContent->GetGameObject().SetActive(false);
    BottleTemp->GetGameObject().SetActive(true);
    BottleTemp->Transform().SetWorldPosition(lifted.RectContent->WorldPosition());
}

void PlayController::OnClickBottle(Bottle& bottle) {
    const int tapped = SlotOf(bottle);
    if (IsBusy() || tapped < 0 || tapped >= _board.Count() || _board.IsDone(tapped)) return;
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
    if (_board.CanPour(SlotOf(*selected), tapped) == 0) {
        selected->SetFocus(false);
        selected->RectContent->GetGameObject().SetActive(true);
        BottleTemp->GetGameObject().SetActive(false);
        Select(bottle);
        return;
    }
    StartPour(SlotOf(*selected), tapped);
}

// The board changes at the tap; the pour then shows that change on one timeline, each step at its
// time after the tap (timePour: 0.7 s a layer and 0.1 s):
//   0                the copy moves over the target, leaning 20 degrees toward it
//   0.3              the stream shows, still empty, and the copy tilts to pour
//   0.45             the copy drains and the target fills; the copy tilts on as it empties
//   0.6              the stream reaches down into the target
//   0.45 + timePour  the stream shrinks
//   0.6 + timePour   the target shows whether it is finished and the source what it has left; the
//                    copy turns upright and goes back over the source
//   0.9 + timePour   the pour ends: the source stands in its slot again, and the win is checked
// Until the end the copy draws the source as it was, so its angles are taken from it now.
void PlayController::StartPour(int source, int target) {
    Bottle& from = SlotAt(source);
    Bottle& to = SlotAt(target);
    const int layers = _board.Pour(source, target);
    ++_record.Pours;
    // A tap before the lift has ended: the copy starts from where the tube is now, not from
    // where the last pour left it.
    Engine::Tweens::Kill(from.RectContent->GetInstanceId());
    StandInFor(from);
    // The target may still be lifted or settling from an earlier selection.
    to.SetFocus(false);
    Engine::RectTransform& copy = BottleTemp->Transform();
    Engine::RectTransform& content = *BottleTemp->RectContent;
    Engine::RectTransform& stream = BottleTemp->WaterLine->Transform();
    Engine::Tweens::Kill(content.GetInstanceId());
    IsPour = true;
    CurrentBottlePour = &to;
    BottleTemp->WaterEffect->GetGameObject().SetActive(true);

    const Engine::Vector3 offset = to.GetPourPosition();
    const float side = offset.x < 0 ? 1.0f : -1.0f;
    const float timePour = TimePour(layers);
    const float pourAngle = static_cast<float>(BottleTemp->GetPourAngle());
    const float streamLength = static_cast<float>(to.GetWaterLineSize());
    const float flowAt = TIME_MOVE * 1.5f;
    auto linear = [](Engine::Tween tween) { return tween.SetEase(Engine::Ease::Linear); };
    _pour = Engine::Tweens::Sequence();
    _pour.Append(Engine::Tweens::LocalMove(copy, BoardPosition(to) + offset, TIME_MOVE))
        .Join(Engine::Tweens::LocalRotateZ(content, -side * 20, TIME_MOVE))
        .AppendCallback([&stream, side] {
            stream.SetLocalPosition({side * 32.5f, stream.LocalPosition().y, 0});
            stream.SetSize({5, 0});
            stream.GetGameObject().SetActive(true);
        })
        .Append(linear(Engine::Tweens::LocalRotateZ(content, side * (pourAngle + 10), TIME_MOVE * 0.5f)))
        .AppendCallback([this, &to, target, layers, timePour] {
            BottleTemp->OnPour(timePour + TIME_MOVE * 0.5f, layers);
            to.OnPoured(_board.At(target), layers, TIME_MOVE + timePour);
        })
        .Append(linear(Engine::Tweens::LocalRotateZ(content, side * (pourAngle - 10.0f * static_cast<float>(layers) + 1), timePour * 0.5f)))
        .Insert(flowAt + 0.15f, linear(Engine::Tweens::Size(stream, {5, streamLength}, TIME_MOVE * 0.5f)))
        .Insert(flowAt + timePour, Engine::Tweens::Size(stream, {5, 0}, TIME_MOVE * 0.5f))
        .AppendCallback([this, &from, &to, &stream, source] {
            // The drain ends with the stream: ended here, before the chime, its cut of the pour
            // sound cannot cut the chime.
            BottleTemp->FinishPour();
            stream.GetGameObject().SetActive(false);
            to.CheckDone();
            from.SetInfo(_board.At(source));
            BottleTemp->SetInfo(_board.At(source));
            from.RectContent->SetLocalPosition({0, 0, 0});
        })
        .Append(Engine::Tweens::LocalRotateZ(content, 0, TIME_MOVE))
        .Join(Engine::Tweens::LocalMove(copy, BoardPosition(from), TIME_MOVE))
        .AppendCallback([this, &from] {
            BottleTemp->GetGameObject().SetActive(false);
            from.RectContent->GetGameObject().SetActive(true);
            IsPour = false;
            CurrentBottle = nullptr;
            CurrentBottlePour = nullptr;
            CheckGameWin();
        })
        .SetTarget(GetInstanceId()); // it dies with this controller, whose tubes its steps use
}

void PlayController::CheckGameWin() {
    if (IsWon || !_board.IsWon()) return;
    IsWon = true;
    _record.WonAfter = Engine::Time::TimeSinceStart() - _record.ShownAt;
    StartCoroutine(Victory()); // its first step logs the won level, before KeepWin passes it
    UiPlay->WinPopup->KeepWin();
}

// Sent as "win_game_" and the level shown; the shortest is left out while the solver has no answer.
void PlayController::LogWin() {
    std::vector<EventParam> parameters{{"pours", static_cast<float>(_record.Pours)}, {"seconds", static_cast<float>(_record.WonAfter)}};
    if (_record.Shortest >= 0) parameters.emplace_back("shortest", static_cast<float>(_record.Shortest));
    GameController::AnalyticsController->LogEvent("win_game", std::to_string(Data().CurrentLevel + 1), std::move(parameters));
}

Engine::Routine PlayController::Victory() {
    GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_TADA);
    if (LogsLevelEvents()) LogWin();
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
    const std::optional<PlayBoard::GameAction> undone = _board.Undo();
    if (!undone) return;
    for (int tube : {undone->From, undone->To}) {
        Bottle& slot = SlotAt(tube);
        slot.SetInfo(_board.At(tube));
        // Either tube may gain or lose the finished look.
        slot.RefreshOutFit();
    }
    // The selection stays, but the copy must keep showing what the selected tube now holds: the
    // next pour takes its colour from the copy.
    if (Bottle* selected = CurrentBottle.Get()) BottleTemp->SetInfo(_board.At(SlotOf(*selected)));
}

void PlayController::AddMoreBottle() {
    if (_extraTubeAdded || _board.Count() >= SLOT_COUNT) return;
    _extraTubeAdded = true;
    const int added = _board.AddTube();
    Bottle& slot = SlotAt(added);
    slot.GetGameObject().SetActive(true);
    slot.SetInfo(_board.At(added));
    // A slot last used by a finished tube would keep the finished outline.
    slot.RefreshOutFit();
    ApplyRowRule();
}

void PlayController::RefreshThemes() {
    for (auto& slot : Bottles) slot->RefreshOutFit();
    BottleTemp->RefreshOutFit();
    const PrefabController& art = *GameController::PrefabController;
    int theme = Data().DefaultTheme;
    // The saved theme is used as an index without a range check, so the background list needs an
    // entry for each theme that can be saved.
    UiPlay->ImageBackground->Sprite = art.SpritesBackground[static_cast<size_t>(theme)];
}

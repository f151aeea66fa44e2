#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "ads/AdsManager.h"
#include "ads/AdsTrackingManager.h"
#include "engine/platform/Recorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/BottleTemp.h"
#include "sdk/ads/DemoAdService.h"
#include "services/events/EventName.h"
#include "puzzle/LevelController.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "support/GameFixture.h"

namespace Audio = DATA_RESOURCES::AUDIO;

// The play stage of a new player, with the controls and records its tests look at.
class PlayControllerTest : public GameFixture {
protected:
    UIPlay& Ui() { return *Play()->UiPlay; }
    DataGame& Data() { return Preference::Instance().DataGame; }
    bool Shown(int slot) { return Slot(slot).GetGameObject().ActiveSelf(); }
    bool RowShown(int row) { return Play()->HorizontalLayoutGroups[static_cast<size_t>(row)]->GetGameObject().ActiveSelf(); }
    // Index of the first platform record of this kind and detail after `from`.
    size_t RecordIndex(const std::string& kind, const std::string& detail, size_t from = 0) {
        const auto& records = Engine::Recorder::Records();
        for (size_t i = from; i < records.size(); ++i)
            if (records[i].Kind == kind && (detail.empty() || records[i].Detail == detail)) return i;
        return records.size();
    }
    long Events(const std::string& name) {
        auto events = FirebaseEventNames();
        return std::count(events.begin(), events.end(), name);
    }
    bool LooksFinished(int slot) {
        return Slot(slot).ImageOutFit->Sprite == GameController::PrefabController->BottleSpritesFull[static_cast<size_t>(Data().DefaultTube)];
    }
    // The placement of the latest request that reached the networks (the banner's at a level start).
    const std::string& LastAdPlacement() { return Sloshkit::AdsTrackingManager::Instance()->PointShow(); }
    const PlayBoard& Board() { return Play()->Board(); }
    // Deals `board`, won by as many finished tubes as the level on screen, as if the level had dealt it.
    void ShowBoard(const std::vector<Tube>& board) {
        Play()->Deal({static_cast<int32_t>(board.size()), Play()->LevelController->CurrentLevel.NumColor, 2, board});
    }
    // Deals the board on screen again with one tube changed.
    void SetTube(int tube, const Tube& layers) {
        std::vector<Tube> board = Board().Tubes();
        board[static_cast<size_t>(tube)] = layers;
        ShowBoard(board);
    }
    // Fifteen full tubes with no pour between them.
    static std::vector<Tube> FullStuckBoard() {
        std::vector<Tube> board;
        for (int i = 0; i < PlayController::SLOT_COUNT; ++i) {
            int a = i % 12, b = (i + 1) % 12;
            board.push_back({a, b, a, b});
        }
        return board;
    }
    // The demo ad on screen is watched to its end; its reward arrives on the next frame.
    void GrantReward() {
        ASSERT_TRUE(DemoAds::Service::CompleteShown()) << "no ad on screen";
        Frames(1);
    }
    // Level 0 won: one pour, then the victory sequence runs.
    void WinTheFirstLevel() {
        StartAt(0);
        TapTube(0);
        Seconds(0.3f);
        TapTube(1);
        Seconds(1.8f);
        ASSERT_TRUE(Play()->IsWon);
    }
    // Runs frames until the coach has seen the board and has its answers.
    void Settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Frames(2);
        while (Ui().Coach->IsAsking() && std::chrono::steady_clock::now() < deadline) Frames(1);
        ASSERT_FALSE(Ui().Coach->IsAsking()) << "the solver never answered";
        Frames(1);
    }
    // Next, and the interstitial it may bring closed, as a player does.
    void PressNext() {
        TapObject(Ui().WinPopup->ButtonNext->GetGameObject());
        DemoAds::Service::CloseShown();
    }
};

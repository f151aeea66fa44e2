#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTrackingManager.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/BoardSolving.h"
#include "puzzle/Bottle.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "shell/stages/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"
#include "puzzle/GameSolving.h"

// The whole game started as a new player, headless, up to the open play stage.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        Solver::InstallForGame();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
        BoardSolving::Install(nullptr);
    }

    // Starts the game at `level` (zero-based) and runs until its board is shown.
    void StartAt(int level) {
        Preference::Instance().DataGame.CurrentLevel = level;
        RegisterGameScenes();
        Engine::SceneManager::LoadScene("Load");
        Frames(90); // the play stage opens at 0.5 s and the loading overlay goes 0.5 s later
        ASSERT_NE(Play(), nullptr);
    }
    PlayController* Play() { return Engine::SceneManager::FindObjectOfType<PlayController>(); }
    Bottle& Slot(int slot) { return *Play()->Bottles[static_cast<size_t>(slot)]; }
    // A tap through the real hit test, at the centre of the tube's slot.
    void TapTube(int slot) { TapObject(Slot(slot).GetGameObject()); }
    void TapObject(const Engine::GameObject& object) {
        Engine::Vector2 centre = object.Transform().WorldCenter();
        Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, centre);
        Frames(1);
        Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, centre);
        Frames(1);
    }
    size_t Sounds(const std::string& path) const { return Engine::Recorder::Count("sound", path); }
};

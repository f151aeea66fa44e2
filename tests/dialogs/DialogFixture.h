#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/Preference.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "services/AnalyticsController.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/dialogs/DialogTemplates.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

// Runs a call once, inside a frame's update step (so "the end of the frame" is that frame's).
class CallInUpdate : public Engine::Component {
public:
    std::function<void()> Call;

protected:
    void Update() override {
        if (auto call = std::exchange(Call, nullptr)) call();
    }
};

// The root of the load scene as far as dialogs need it: a canvas "GameController" with the
// dialog owner (and its "Dialogs" container), the analytics and the art holder, published in
// GameController's static references. A new player, in-memory store, log captured.
class DialogFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        Preference::Instance(); // loads, and saves once as for any new player

        Root = MakeCanvas(100);
        Root->Name = "GameController";
        Engine::GameObject* owner = Engine::GameObject::Create("DialogManager", Root);
        owner->Transform().StretchToParent();
        Manager = owner->AddComponent<DialogManager>();
        Engine::GameObject* container = Engine::GameObject::Create("Dialogs", owner);
        container->Transform().StretchToParent();
        Manager->ParentDialog = &container->Transform();
        Manager->LoadPrefab = DialogTemplates::Load();
        Manager->SettingPrefab = DialogTemplates::Setting();
        Manager->OptionPrefab = DialogTemplates::Option();
        Manager->ShopPrefab = DialogTemplates::Shop();
        Art = Engine::GameObject::Create("PrefabController", Root)->AddComponent<PrefabController>();
        Art->LoadPackagedArt();
        Art->DialogManager = Manager;
        GameController::DialogManager = Manager;
        GameController::PrefabController = Art;
        GameController::AnalyticsController = Engine::GameObject::Create("AnalyticsController", Root)->AddComponent<AnalyticsController>();
        Frames(1);
        Firebase::Analytics::ClearEvents(); // the analytics' own start-up event
    }

    void TearDown() override {
        GameController::DialogManager = nullptr;
        GameController::PrefabController = nullptr;
        GameController::AnalyticsController = nullptr;
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }

    // Runs `call` in the update step of the next frame, and that frame.
    void InFrame(std::function<void()> call) {
        auto* caller = Engine::GameObject::Create("Caller", Root)->AddComponent<CallInUpdate>();
        Frames(1); // started
        caller->Call = std::move(call);
        Frames(1);
    }

    Engine::GameObject* Root = nullptr;
    DialogManager* Manager = nullptr;
    PrefabController* Art = nullptr;
    std::vector<std::string>& Logged = GameLog;
};

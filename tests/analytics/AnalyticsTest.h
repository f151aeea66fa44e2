#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "puzzle/progress/GameConfig.h"
#include "sdk/EventLog.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "services/AnalyticsController.h"
#include "support/EngineFixture.h"

// Readable failure messages for what the stand-ins recorded.
namespace Firebase {
inline void PrintTo(const Event& event, std::ostream* out) {
    *out << event.Name << " {";
    for (const Parameter& parameter : event.Parameters) {
        *out << ' ' << parameter.Name << '=';
        std::visit([out](const auto& value) { *out << value; }, parameter.Value);
    }
    *out << " }";
}
} // namespace Firebase

namespace Facebook {
inline void PrintTo(const AppEvent& event, std::ostream* out) {
    *out << event.Name << " sum=";
    if (event.ValueToSum) *out << *event.ValueToSum;
    else *out << "none";
    if (!event.Parameters) {
        *out << " no parameters";
        return;
    }
    *out << " {";
    for (const auto& [name, value] : *event.Parameters) {
        *out << ' ' << name << '=';
        std::visit([out](const auto& held) { *out << held; }, value);
    }
    *out << " }";
}
} // namespace Facebook

// Fresh stand-ins per test, the game's debug log and the runtime diagnostics captured, and a
// private path for the event log.
class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetServices();
        static int next = 0;
        LogPath = std::filesystem::temp_directory_path() /
                  ("tintrove-analytics-" + std::to_string(getpid()) + "-" + std::to_string(next++) + ".jsonl");
        std::filesystem::remove(LogPath);
    }

    void TearDown() override {
        EventLog::Close();
        ResetServices(); // pending init callbacks may hold this test's locals
        std::filesystem::remove(LogPath);
        EngineFixture::TearDown();
    }

    static void ResetServices() {
        Firebase::Analytics::Reset();
        Facebook::Sdk::Reset();
    }

    // Facebook ready and nothing recorded yet, as after a finished start-up.
    void InitialiseFacebook() {
        Facebook::Sdk::Init({});
        Frames(1);
        ASSERT_TRUE(Facebook::Sdk::IsInitialized());
        Facebook::Sdk::ClearEvents();
    }

    // A controller that never starts (its object is inactive), so only the calls under test send.
    static AnalyticsController& IdleController() {
        Engine::GameObject* object = Engine::GameObject::Create("Analytics");
        object->SetActive(false);
        return *object->AddComponent<AnalyticsController>();
    }

    static AnalyticsController& StartingController() {
        return *Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
    }

    std::vector<nlohmann::ordered_json> ReadLog() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(LogPath);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    // What a caught error leaves in the game's debug log, which exists only in debug builds.
    size_t ExpectedDebugLines() const { return Sloshkit::GameConfig::IsDebug ? 1 : 0; }

    std::vector<std::string>& DebugLines = GameLog;
    std::vector<std::string>& DiagnosticLines = DiagnosticLog;
    std::filesystem::path LogPath;
};

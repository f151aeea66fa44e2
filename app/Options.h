#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"

// The command line of the game.
struct Options {
    bool Headless = false;
    std::filesystem::path DataDir;
    bool DataDirNamed = false; // given by --data-dir, not the default
    std::optional<uint64_t> Seed;
    Engine::Vector2 Screen{1080, 1920};   // simulated screen of headless runs, pixels
    Engine::Vector2 Window{540, 960};     // window size, pixels
    std::optional<Engine::Rect> SafeArea; // pixels, origin bottom-left
    std::optional<long> Frames;
    std::string Script;     // file, or "-" for standard input
    std::string ScriptText; // its commands, read with the command line (standard input: by the run)
    static constexpr size_t MAX_SCRIPT_BYTES = size_t{8} << 20;
    std::string Screenshot; // saved at exit
    bool Offline = false;
    bool Mobile = false;                          // a phone's or tablet's screen; set by the browser host
    std::string AdsSettings;                      // file of JSON settings of the demo ad service
    std::string AdsSettingsText;                  // read with the command line
    std::optional<std::string> RemoteConfig;      // source of the remote configuration, over the settings'
    std::optional<std::string> AnalyticsEndpoint; // the usage events' collector, over the settings'
    long BenchFrames = 0;
    int BenchNextLevel = 0;  // time the frames from Next to this level's board (0: off)
    bool BenchStart = false; // start, draw the first frame, and end at once
    long BenchEvents = 0;    // time this many pour frames with usage events and as many without (0: off)
    bool BenchUi = false;    // tour the first win and the dialogs, timing every frame
    int Autoplay = 0;
    bool UseHints = false;                               // the automatic player follows the hint button
    double AutoplaySkill = 0;                            // the chance of a random legal pour instead of the solver's
    double AutoplayUndo = 0;                             // the chance of taking a random pour back at once
    double AutoplayQuit = 0;                             // the chance of quitting after a lost board or an undo
    std::optional<int> Level;                            // start at this level (zero-based), for QA
    bool ListNotifications = false;                      // print the device's notifications and end
    std::optional<std::string> RestoreProgress;          // restore a record kept at a reset (empty: the newest) and end
    std::optional<std::filesystem::path> ExportProgress; // write the progress document and end
    std::optional<std::filesystem::path> ImportProgress; // apply a progress document and end
    std::optional<bool> AdsPersonalised;                 // --consent: the consent dialog's answers, given before the start
    std::optional<bool> UsageShared;                     // --usage-data

    // Parses argv. Returns an exit code when the run should end at once (help, version, errors).
    static std::optional<int> Parse(int argc, char** argv, Options& options);
    static std::filesystem::path DefaultDataDir();
};

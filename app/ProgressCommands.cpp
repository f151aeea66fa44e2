#include "app/ProgressCommands.h"

#include <cstdio>

#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/ProgressReset.h"

int ProgressCommands::RestoreProgress(const Options& options) {
    Engine::PlayerPrefs::Open(options.DataDir);
    for (const std::string& key : ProgressReset::Keys()) std::printf("%s\n", key.c_str());
    std::string why;
    const auto restored = ProgressReset::Restore(options.RestoreProgress->empty() ? std::nullopt : options.RestoreProgress, why);
    Engine::PlayerPrefs::Close();
    if (!restored) {
        std::fprintf(stderr, "tintrove: nothing restored: %s\n", why.c_str());
        return 1;
    }
    std::printf("restored %s\n", restored->c_str());
    return 0;
}

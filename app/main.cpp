#include "app/DataDirClaim.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/ProgressCommands.h"
#include "engine/runtime/World.h"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = Options::Parse(argc, argv, options)) return *exitCode;
    // Before the store opens, and held past the world's teardown until the process ends.
    const DataDirClaim claim(options);
    if (claim.Refused()) return DataDirClaim::IN_USE_EXIT_STATUS;
    Engine::World world; // torn down after the session, before main returns
    if (options.RestoreProgress) return ProgressCommands::RestoreProgress(options);
    if (options.ExportProgress) return ProgressCommands::ExportProgress(options);
    if (options.ImportProgress) return ProgressCommands::ImportProgress(options);
    GameSession session(options);
    return session.Run();
}

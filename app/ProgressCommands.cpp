/*
 * Runs the three store commands, each on the option that asked for it: that optional is
 * dereferenced unchecked, so a command may be called only when its option is set. Each opens
 * PlayerPrefs on the run's data directory, makes its call and closes the store before reporting
 * the result. The user's file is handled outside that span: export writes after the close, import
 * reads before the open.
 */
#include "app/ProgressCommands.h"

#include <cstdio>

#include "engine/files/RegularFile.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/ProgressReset.h"
#include "shell/ProgressDocument.h"

namespace {
int Refused(const std::string& line) {
    std::fprintf(stderr, "tintrove: %s\n", line.c_str());
    return 1;
}
} // namespace

int ProgressCommands::RestoreProgress(const Options& options) {
    Engine::PlayerPrefs::Open(options.DataDir);
    // Printed before the restore, so the names to choose from appear even when it fails.
    for (const std::string& key : ProgressReset::Keys()) std::printf("%s\n", key.c_str());
    std::string why;
    // An empty name, from the option given alone, is passed as no name.
    const auto restored = ProgressReset::Restore(options.RestoreProgress->empty() ? std::nullopt : options.RestoreProgress, why);
    Engine::PlayerPrefs::Close();
    if (!restored) {
        std::fprintf(stderr, "tintrove: nothing restored: %s\n", why.c_str());
        return 1;
    }
    std::printf("restored %s\n", restored->c_str());
    return 0;
}

int ProgressCommands::ExportProgress(const Options& options) {
    Engine::PlayerPrefs::Open(options.DataDir);
    const std::string document = ProgressDocument::Export();
    Engine::PlayerPrefs::Close();
    std::string problem;
    // The callback returns an empty string for success; fwrite taking fewer bytes than the
    // document holds is reported as a short write.
    const bool written = Engine::ReplaceFile(
        *options.ExportProgress,
        [&](std::FILE* file) { return std::fwrite(document.data(), 1, document.size(), file) == document.size() ? "" : "a short write"; },
        problem);
    return written ? 0 : Refused("progress not exported: " + options.ExportProgress->string() + " " + problem);
}

int ProgressCommands::ImportProgress(const Options& options) {
    const std::string path = options.ImportProgress->string();
    std::string problem;
    const auto text = Engine::ReadRegularFile(*options.ImportProgress, ProgressDocument::MAX_BYTES, problem);
    if (!text) return Refused("progress not imported: " + path + " " + problem);
    Engine::PlayerPrefs::Open(options.DataDir);
    std::string why;
    const bool imported = ProgressDocument::Import(*text, why);
    Engine::PlayerPrefs::Close();
    return imported ? 0 : Refused("progress not imported from " + path + ": " + why);
}

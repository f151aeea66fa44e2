#pragma once
#include "app/Options.h"

// Commands on the saved progress that end the run: they work on the store alone, no game starts.
namespace ProgressCommands {
// --restore-progress [NAME]: lists the kept reset records, newest first, then restores the newest
// or the one named. 0 when restored, 1 with one line when not.
int RestoreProgress(const Options& options);
// --export-progress FILE / --import-progress FILE: the progress document written whole, or read,
// checked and applied all or nothing. 0 when done, 1 with one line naming what is wrong.
int ExportProgress(const Options& options);
int ImportProgress(const Options& options);
} // namespace ProgressCommands

/*
 * Keeps one FileExchange per world, owned by that world: installing another destroys the one
 * before, so pointers from Current() are only borrowed.
 */
#include "shell/base/FileExchange.h"

#include "engine/runtime/World.h"

namespace {
struct Installed {
    std::unique_ptr<FileExchange> Exchange;
};
} // namespace

FileExchange* FileExchange::Current() { return Engine::World::Current().Get<Installed>().Exchange.get(); }

void FileExchange::Install(std::unique_ptr<FileExchange> exchange) { Engine::World::Current().Get<Installed>().Exchange = std::move(exchange); }

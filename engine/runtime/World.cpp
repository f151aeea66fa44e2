#include "engine/runtime/World.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
uint64_t lastGeneration = 0; // main thread only, like the worlds

std::unique_ptr<WorkRunner> MakeRunner() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return WorkRunner::MakeInline();
#else
    return WorkRunner::MakeThreadPool(Workers::THREADS);
#endif
}
} // namespace

World::World() : _generation(++lastGeneration), _queue(std::make_shared<MainQueue>()) {
    if (Exists()) {
        std::fprintf(stderr, "tintrove: a second engine world was made while one is live\n");
        std::abort();
    }
    _current.store(this, std::memory_order_relaxed);
    MainThread::Install(_queue);
    _work = MakeRunner();
}

World::~World() {
    _work->Stop(Workers::QUIT_BOUND);
    _queue->Close();
    MainThread::Install(nullptr);
    TearDownServices();
    _current.store(nullptr, std::memory_order_relaxed);
}

// The earliest place first, the newest within it. A service made meanwhile is appended, so the
// index of the one going stays put while it is destroyed, and the loop reaches the new one too.
void World::TearDownServices() {
    while (!_services.empty()) {
        size_t next = _services.size() - 1;
        for (size_t i = next; i-- > 0;)
            if (_services[i].Place < _services[next].Place) next = i;
        Held going = _services[next];
        going.Delete(going.Service); // still found meanwhile: its destructor's body may reach it
        _services.erase(_services.begin() + static_cast<std::ptrdiff_t>(next));
        _generation = ++lastGeneration; // no cache points at it any more; the others look again
    }
}

void World::NoWorld() {
    std::fprintf(stderr, "tintrove: the engine was used with no world made\n");
    std::abort();
}

bool World::Find(Cache& cache) {
    for (const Held& held : _services) {
        if (held.Key != &cache) continue;
        cache = {_generation, held.Service};
        return true;
    }
    return false;
}

void World::Add(Cache& cache, Teardown place, void* service, void (*destroy)(void*)) {
    _services.push_back({&cache, place, service, destroy});
    cache = {_generation, service};
}

} // namespace Engine

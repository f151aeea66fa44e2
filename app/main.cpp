#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/runtime/World.h"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = Options::Parse(argc, argv, options)) return *exitCode;
    Engine::World world; // torn down after the session, before main returns
    GameSession session(options);
    return session.Run();
}

/*
 * Turns the command line into options and runs one game session on them.
 */
#include "app/GameSession.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = Options::Parse(argc, argv, options)) return *exitCode;
    GameSession session(options);
    return session.Run();
}

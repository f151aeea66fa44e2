// The yardstick of the start-up bench: a program that does nothing, linked with the libraries the
// game links, so that starting it costs only the loading of those libraries. It ends as the
// game's --bench-start does, without exit handlers.
#include <cstdlib>

int main() { std::_Exit(0); }

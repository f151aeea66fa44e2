#pragma once
#include <functional>

// One tab of the game per origin at a time: two would each save their own progress over the
// other's. Uses the page's Web Locks.
namespace TabLock {

// Calls onHeld once this page holds the lock, kept until the page goes away. While another tab
// holds it, the page says the game is open elsewhere and waits, so the game starts here only once
// that tab has closed (a reload is such a case: the old page may let go a moment after the new one asks).
void Hold(std::function<void()> onHeld);

} // namespace TabLock

#pragma once

// The rest of the shop's coin ad after it pays. It runs on game time (GameController::TimeRWAds);
// when the balance keeps it, its end is also stored on the wall clock, so a restart does not
// offer the ad again before that end.
namespace CoinAdRest {
inline constexpr const char* KEY = "tintrove.coin-ad-rest-end"; // UTC seconds since 1970
// Starts the rest of the balance in use.
void Start();
// The rest left when the game starts: up to the stored end, or none.
float LeftAtStart();
} // namespace CoinAdRest

/*
 * Hands each call to a KeptCopies built for it, so what is kept lives in the store alone.
 */
#include "puzzle/progress/UnreadableCopies.h"

#include "puzzle/progress/KeptCopies.h"

namespace {
KeptCopies Copies() { return {UnreadableCopies::PREFIX, UnreadableCopies::LIMIT}; }
} // namespace

std::string UnreadableCopies::Keep(const std::string& text) { return Copies().Keep(text); }

std::vector<std::string> UnreadableCopies::Keys() { return Copies().Keys(); }

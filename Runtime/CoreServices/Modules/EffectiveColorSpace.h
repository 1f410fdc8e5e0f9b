#pragma once

// Colour space codes: 0 gamma, 1 linear; -1 while unknown.
constexpr int kUnknownColorSpace = -1;

// The player settings live above the core; their owner installs this query. It returns false
// when there are no player settings, else true with the active colour space.
using ActiveColorSpaceQuery = bool (*)(int& colorSpace);
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);

// Asks the player settings and caches the answer; -1 without player settings.
int GetEffectiveColorSpace();
// The last cached answer (initially -1).
int GetCachedColorSpace();

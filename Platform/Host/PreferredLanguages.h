#pragma once

#include <string>
#include <vector>

// The user's preferred languages, most preferred first, as language codes ("en", "pt-BR").
// The emulated device prefers English until a test or the player sets another list.
std::vector<std::string> HostGetPreferredLanguages();
void HostSetPreferredLanguages(const std::vector<std::string>& languages);
void HostResetPreferredLanguages();

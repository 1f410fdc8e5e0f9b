#pragma once

#include <string>

// The application's documents folder, created with its parents when missing; the empty
// string when the platform names none or it cannot be created. Backs the managed
// persistent-data path.
std::string GetPersistentDataFolder();

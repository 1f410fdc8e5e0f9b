/*
 * Satisfies the player's call while adding no extra managed assemblies.
 */
#include "Classes/PlayerExtraAssemblies.h"

void RegisterPlayerExtraAssemblies() {}

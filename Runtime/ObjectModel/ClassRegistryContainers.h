#pragma once

// The class registry's maps and derivation matrix, created and destroyed with the object
// registry at start-up and shutdown.
void CreateClassRegistryContainers();
void DestroyClassRegistryContainers();

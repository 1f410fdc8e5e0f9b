#pragma once

// Binds the network manager (class 149) and the master-server client (class 155) to their
// class-table rows and runs their per-frame update and their quit through the player's frame
// services. Engine initialisation calls it before RegisterAllClasses.
void RegisterNetworkingClasses();

#pragma once

// The real-time GI start-up of a program that runs it (the player), called before engine
// initialisation: the runtime manager is made at start-up (order 0) and frees itself at engine
// clean-up, the GI debug view is made and freed with the start-up pairs, and the kit's dynamic
// cube-map requests are answered with GI cube maps. A second call registers nothing more.
void RegisterRealtimeGIModule();

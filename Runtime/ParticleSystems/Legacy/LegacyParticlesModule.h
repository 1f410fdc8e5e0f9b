#pragma once

// The legacy particles place (5) of the module registration: at engine initialisation the
// emitters' walk joins the player loop after the audio update and the list of callbacks that
// runs when a scene's objects are integrated; at shutdown both leave.
void RegisterLegacyParticlesModule();

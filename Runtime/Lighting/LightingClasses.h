#pragma once

// Binds Light, RenderSettings, LightProbes and LightmapSettings to their class-table rows, and
// gives the render settings the built-in textures: their creation at the class's
// post-initialisation and the attenuation and halo fall-backs. Engine initialisation calls it
// before RegisterAllClasses.
void RegisterLightingClasses();

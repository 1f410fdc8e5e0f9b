#pragma once

// Binds Light, RenderSettings, LightProbes and LightmapSettings to their class-table rows.
// Engine initialisation calls it before RegisterAllClasses.
void RegisterLightingClasses();

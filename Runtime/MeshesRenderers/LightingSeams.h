#pragma once

// The lighting library's seams that need renderers and the LOD group manager, which sit above
// it: the quality level's LOD values and the lightmap settings' walk over the scene's renderers.
void InstallLightingSeams();

#pragma once

// The seams through which lighting data reaches renderers and the LOD group manager, which sit
// beside the lighting library: the quality level's LOD values and the lightmap settings' walk
// over the scene's renderers. The camera layer, on top of both, installs them with its classes.
void InstallLightingSeams();

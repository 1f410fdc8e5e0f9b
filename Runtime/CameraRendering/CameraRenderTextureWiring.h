#pragma once

// Connects cameras and render textures in both directions: the cameras' render-texture seam and
// the render textures' camera hooks. Installed with the camera classes; tests may replace the
// cameras' side with stand-ins.
void InstallCameraRenderTextureWiring();

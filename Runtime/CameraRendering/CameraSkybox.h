#pragma once

#include "Runtime/Lighting/SkyboxDrawing.h"

class Camera;
class Material;

// What the sky drawing reads of a camera: its position, clip distances and its projection
// for the sky's near plane (1% of the camera's).
SkyboxView MakeSkyboxView(const Camera& camera);

// The camera's sky: the enabled sky component of its game object, else the render settings'
// material, drawn around it.
void DrawCameraSkybox(Camera& camera, Material& material);

// Fills the sky entries of the camera rendering seam.
void InstallCameraSkyboxSeam();

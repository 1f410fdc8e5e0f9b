#pragma once

// Binds the classes of this library and its quality settings to the class registry; the player
// and the tests call it before the registry is built.
void RegisterCameraRenderingClasses();

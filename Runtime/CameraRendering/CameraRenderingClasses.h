#pragma once

// Binds the classes of this library and its quality settings to the class registry. The player
// runs it from its start-up registration (CameraRenderingRegistration.cpp); tests call it.
void RegisterCameraRenderingClasses();

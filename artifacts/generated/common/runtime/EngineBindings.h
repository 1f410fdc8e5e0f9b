#pragma once

// The internal calls of the engine subsystems above the scripting bridge (meshes, renderers,
// sprites, materials, shaders, textures), registered by name with the bridge's table list.
// The player calls RegisterEngineBindings once at start-up, before the managed runtime starts;
// the bridge itself never names this library.

#include "Runtime/Mono/InternalCallRegistration.h"

// Hands every table of this library to AddInternalCallTable; a second call adds nothing.
void RegisterEngineBindings();

// One per group of classes; RegisterEngineBindings runs each in turn.
void AddMeshBindings();
void AddRendererBindings();
void AddSpriteBindings();
void AddMaterialBindings();
void AddTextureBindings();
void AddCameraBindings();

#pragma once

// The internal calls of the engine subsystems above the scripting bridge (meshes, renderers,
// sprites, materials, shaders, textures) and of the shell's platform services (Game Center,
// notifications, ads), registered by name with the bridge's table list.
// The player calls RegisterEngineBindings once at start-up, before the managed runtime starts;
// the bridge itself never names this library.

#include "Platform/Xelcor/ObjectLayout.h"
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
void AddPhysics2DBindings();
void AddPhysicsBindings();
void AddPlatformServiceBindings();
// Fonts and text generators; also installs the font's texture-rebuilt notice into managed code.
void AddTextBindings();
void AddCloudServiceBindings();
void AddIMGUIBindings();
// Canvases, canvas groups and canvas renderers; also installs the managed will-render notice.
void AddCanvasBindings();
// The legacy GUI layer's hit test.
void AddGUILayerBindings();
// Audio sources and clips.
void AddAudioBindings();
// The legacy network types: players, view IDs, the view lookup and the bit stream.
void AddNetworkBindings();
// The director's playables.
void AddPlayableBindings();
// The animator's controller, name hash and triggers.
void AddAnimatorBindings();
void AddParticleSystemBindings();

struct RemoteNotificationData;
// A managed RemoteNotification that owns a copy of the received notification, made without a
// constructor as the engine makes them; null before the engine assembly is loaded.
XelcorObject* NewManagedRemoteNotification(const RemoteNotificationData& received);

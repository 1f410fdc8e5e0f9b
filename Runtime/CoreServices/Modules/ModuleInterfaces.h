#pragma once

// Slots through which optional modules publish themselves. A slot is null until its module's
// create callback sets it; core code that finds it null skips the module's work.
class IAnimation;
class IAudio;
class IEnlighten;
class IIMGUI;
class IParticleSystem;
class IPhysics;
class IPhysics2D;
class IRaycast;
class ITextRendering;
class ITerrainModule;
class ICullingModule;
class IVRModule;

IAnimation* GetAnimationInterface();
void SetAnimationInterface(IAnimation* module);
IEnlighten* GetRealtimeGIInterface();
void SetRealtimeGIInterface(IEnlighten* module);
IIMGUI* GetIMGUIInterface();
void SetIMGUIInterface(IIMGUI* module);
IPhysics2D* GetPhysics2DInterface();
void SetPhysics2DInterface(IPhysics2D* module);
IPhysics* GetPhysicsInterface();
void SetPhysicsInterface(IPhysics* module);
ITextRendering* GetTextRenderingInterface();
void SetTextRenderingInterface(ITextRendering* module);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* module);
IAudio* GetAudioInterface();
void SetAudioInterface(IAudio* module);
IParticleSystem* GetParticleSystemInterface();
void SetParticleSystemInterface(IParticleSystem* module);

// No module of this build fills these; their callers take the built-in path.
ITerrainModule* GetTerrainModuleInterface();
ICullingModule* GetCullingModuleInterface();
IVRModule* GetVRModuleInterface();
void SetVRModuleInterface(IVRModule* module);

/*
 * Tells the engine which native classes and modules this player contains. Class groups are
 * registered by direct calls, while most modules are handed over as function addresses, each tied
 * to a named place. The function that registers the modules, the engine bindings and the managed
 * modules complete the set. Nothing is returned, so a missing entry does not show here.
 */
#include "Classes/PlayerClassRegistration.h"

#include "Classes/ShellProcess.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Module/AnimationModule.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/Lighting/GI/Realtime/RealtimeGIModule.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticlesModule.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/ParticlesModule.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

void RegisterPlayerClassesAndModules()
{
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterLightingClasses();
    RegisterAudioClasses();
    // Passes the function's address and does not call it here. The place constant decides which
    // module the function stands for, so the two arguments must be changed together.
    SetModuleRegistrationPlace(kAudioModulePlace, &RegisterAudioModule);
    RegisterParticleSystemClasses();
    RegisterAnimationClasses();
    SetModuleRegistrationPlace(kAnimationModulePlace, &RegisterAnimationModule);
    SetModuleRegistrationPlace(kParticleSystemModulePlace, &RegisterParticleSystemModule);
    SetModuleRegistrationPlace(kLegacyParticlesModulePlace, &RegisterLegacyParticlesModule);
    RegisterCameraRenderingClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    SetModuleRegistrationPlace(kPhysicsModulePlace, &RegisterPhysicsModule);
    // The 2D physics entry names its function differently from the others, but it fills a place in
    // the same way.
    SetModuleRegistrationPlace(kPhysics2DModulePlace, &RegisterPhysics2DModuleCallbacks);
    RegisterTextClasses();
    SetModuleRegistrationPlace(kCloudWebServicesModulePlace, &RegisterCloudWebServicesModule);
    SetModuleRegistrationPlace(kTextRenderingModulePlace, &RegisterTextRenderingModule);
    RegisterCanvasClasses();
    SetModuleRegistrationPlace(kUIModulePlace, &RegisterUIModule);
    SetModuleRegistrationPlace(kAnalyticsModulePlace, &RegisterAnalyticsModule);
    SetModuleRegistrationPlace(kConnectSettingsModulePlace, &RegisterConnectSettingsModule);
    SetModuleRegistrationPlace(kIMGUIModulePlace, &RegisterIMGUIModule);
    // Called directly, unlike the modules around it: realtime GI is given no place in this list.
    RegisterRealtimeGIModule();
    // Hands over the function that registers the modules, after the twelve places above have been
    // filled. A module added to this list should have its place set before this line, as the
    // others do.
    SetModuleRegistrationFunction(&RegisterModules);
    RegisterNetworkingClasses();
    RegisterCloudServiceClasses();
    RegisterEngineBindings();
    RegisterManagedModules();
}

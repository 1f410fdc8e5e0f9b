#pragma once

// The twelve optional modules register their lifecycle callbacks in this fixed order. Each
// module's library offers the function of its place; the player installs the functions of the
// modules it links and makes RegisterModules its module registration. A place without a
// function registers nothing.
enum ModuleRegistrationPlace : int
{
    kAnimationModulePlace = 0,
    kAudioModulePlace,
    kCloudWebServicesModulePlace,
    kParticleSystemModulePlace,
    kLegacyParticlesModulePlace,
    kPhysicsModulePlace,
    kPhysics2DModulePlace,
    kTextRenderingModulePlace,
    kUIModulePlace,
    kAnalyticsModulePlace,
    kConnectSettingsModulePlace,
    kIMGUIModulePlace,
    kModuleRegistrationPlaceCount
};

using ModulePlaceRegistration = void (*)();
void SetModuleRegistrationPlace(ModuleRegistrationPlace place, ModulePlaceRegistration registration);
// Runs the installed places in order.
void RegisterModules();

/*
 * Registers the camera library's native classes, then installs the function tables and rendering
 * hooks that link cameras with their neighbouring systems. The start-up registrar reaches it
 * through a small callback, and it must run before the class registry is built.
 */
#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderTextureWiring.h"
#include "Runtime/CameraRendering/CameraSkybox.h"
#include "Runtime/CameraRendering/Flare.h"
#include "Runtime/CameraRendering/FlareLayer.h"
#include "Runtime/CameraRendering/FlareRendering.h"
#include "Runtime/CameraRendering/HaloRendering.h"
#include "Runtime/CameraRendering/ReflectionProbeRendering.h"
#include "Runtime/CameraRendering/GUILayer.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/CameraRendering/LightingSeams.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"

void RegisterCameraRenderingClasses()
{
    RegisterCameraClass();
    RegisterNativeClass<GUILayer>(&GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    // No class-level initialise or cleanup callbacks are supplied here, unlike for GUILayer and
    // Flare.
    RegisterNativeClass<FlareLayer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Flare>(&Flare::InitializeClass, nullptr, &Flare::CleanupClass);
    RegisterGraphicsSettingsClass();
    RegisterQualitySettingsClass();
    InstallCameraRenderTextureWiring();
    InstallLightingSeams();
    InstallCameraSkyboxSeam();
    InstallReflectionProbeRendering();
    InstallHaloRendering();
    InstallFlareRendering();
}

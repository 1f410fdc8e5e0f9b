#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderTextureWiring.h"
#include "Runtime/CameraRendering/CameraSkybox.h"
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
    RegisterGraphicsSettingsClass();
    RegisterQualitySettingsClass();
    InstallCameraRenderTextureWiring();
    InstallLightingSeams();
    InstallCameraSkyboxSeam();
    InstallReflectionProbeRendering();
    InstallHaloRendering();
}

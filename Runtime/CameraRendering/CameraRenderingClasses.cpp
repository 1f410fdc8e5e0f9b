#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderTextureWiring.h"
#include "Runtime/CameraRendering/LightingSeams.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"

void RegisterCameraRenderingClasses()
{
    RegisterCameraClass();
    RegisterGraphicsSettingsClass();
    RegisterQualitySettingsClass();
    InstallCameraRenderTextureWiring();
    InstallLightingSeams();
}

#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderTextureWiring.h"
#include "Runtime/CameraRendering/GraphicsSettings.h"
#include "Runtime/Lighting/QualitySettings.h"

void RegisterCameraRenderingClasses()
{
    RegisterCameraClass();
    RegisterGraphicsSettingsClass();
    RegisterQualitySettingsClass();
    InstallCameraRenderTextureWiring();
}

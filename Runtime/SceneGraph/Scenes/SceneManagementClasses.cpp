#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

void RegisterSceneManagementClasses()
{
    RegisterNativeClass<BuildSettings>(nullptr, nullptr, nullptr);
}

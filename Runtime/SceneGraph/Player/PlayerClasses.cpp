#include "Runtime/SceneGraph/Player/PlayerClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

void RegisterPlayerClasses()
{
    RegisterNativeClass<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass, nullptr);
}

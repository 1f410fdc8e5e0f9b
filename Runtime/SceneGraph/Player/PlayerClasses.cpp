#include "Runtime/SceneGraph/Player/PlayerClasses.h"

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
bool QueryPlayerSettingsColorSpace(int& colorSpace)
{
    PlayerSettings* settings = FindPlayerSettings();
    if (settings == nullptr)
        return false;
    colorSpace = settings->GetActiveColorSpace();
    return true;
}
}  // namespace

void RegisterPlayerClasses()
{
    SetActiveColorSpaceQuery(&QueryPlayerSettingsColorSpace);
    RegisterNativeClass<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass, nullptr);
}

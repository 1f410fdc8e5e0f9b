/*
 * Binds the scene graph's persistent classes and lets the core ask PlayerSettings for the colour
 * space through a function pointer, so the core needs no knowledge of that class.
 */
#include "Runtime/SceneGraph/Player/PlayerClasses.h"

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
bool QueryPlayerSettingsColorSpace(int& colorSpace)
{
    PlayerSettings* settings = FindPlayerSettings();
    // Without settings the output stays untouched, and false tells the caller that there is no
    // answer.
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

void RegisterPlayerEngineClasses()
{
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterPlayerClasses();
    RegisterSceneManagementClasses();
}

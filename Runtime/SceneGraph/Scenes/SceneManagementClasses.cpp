/*
 * One start-up call registers three native classes with no optional arguments, then installs the
 * preload asset lister.
 */
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/PreloadData.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"

void RegisterSceneManagementClasses()
{
    RegisterNativeClass<BuildSettings>(nullptr, nullptr, nullptr);
    RegisterNativeClass<PreloadData>(nullptr, nullptr, nullptr);
    RegisterNativeClass<ResourceManager>(nullptr, nullptr, nullptr);
    // Handed over as a function pointer, so the code that calls it need not name
    // ListPreloadDataAssets itself.
    SetPreloadDataAssetsFunction(&ListPreloadDataAssets);
}

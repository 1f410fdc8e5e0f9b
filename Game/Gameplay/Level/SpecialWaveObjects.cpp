#include "Game/Gameplay/Level/SpecialWaveObjects.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SpecialWaveObjects, GameScripts::kGameAssemblyName, "", "SpecialWaveObjects", OrvexEngine::MonoBehaviour)
{
    using Game::SpecialWaveObjects;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpecialWaveObjects::objects>("objects");
    c.Field<&SpecialWaveObjects::sceneGameData>("sceneGameData");
    c.Method<&SpecialWaveObjects::Awake>("Awake", kMethodPrivate);
}

namespace Game
{
void SpecialWaveObjects::Awake()
{
    using OrvexEngine::Object;
    GameDataManager* data = LivingGameData(sceneGameData);
    if (Object::op_Equality(data, nullptr) || !data->specialWaveMode || objects == nullptr)
        return;
    // The scene's copy carries the mode its entry was built with: an entry built for the mode has
    // its objects as it wants them (some may have put themselves away as they woke), and is left so.
    if (Object::op_Inequality(sceneGameData, nullptr) && sceneGameData->specialWaveMode)
        return;
    for (int32_t i = 0; i < objects->Length(); ++i)
    {
        OrvexEngine::GameObject* shown = objects->Data()[i];
        // A missing entry is skipped: the rest of the list still shows.
        if (Object::op_Inequality(shown, nullptr) && !shown->get_activeSelf())
            shown->SetActive(true);
    }
}
}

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
    for (int32_t i = 0; i < objects->Length(); ++i)
    {
        OrvexEngine::GameObject* shown = objects->Data()[i];
        // A missing entry is skipped: the rest of the list still shows.
        if (Object::op_Inequality(shown, nullptr) && !shown->get_activeSelf())
            shown->SetActive(true);
    }
}
}

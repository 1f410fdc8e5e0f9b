/*
 * Places a new prefab copy at the spawn point's position and rotation on the frame the key goes
 * down. No reference is kept, so releasing the key leaves the copy in place and another press adds
 * one more.
 */
#include "Game/Gameplay/Tools/SimpleKeySpawner.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Tools/ToolKeys.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::SimpleKeySpawner, GameScripts::kGameAssemblyName, "", "SimpleKeySpawner", OrvexEngine::MonoBehaviour)
{
    using Game::SimpleKeySpawner;
    c.Flags(kTypeAttributePublic);
    c.Field<&SimpleKeySpawner::prefab>("prefab");
    c.Field<&SimpleKeySpawner::spawnPoint>("spawnPoint");
    c.Method<&SimpleKeySpawner::Update>("Update", kMethodPrivate);
}

namespace Game
{
void SimpleKeySpawner::Update()
{
    if (!OrvexEngine::Input::GetKeyDown(ToolKeys::kSpawn))
        return;
    // Both references are checked when the key is pressed, so an unset one raises then.
    OrvexEngine::Transform* at = xelcor::NullCheck(spawnPoint)->get_transform();
    Instantiate(xelcor::NullCheck(prefab), at->get_position(), at->get_rotation());
}
}

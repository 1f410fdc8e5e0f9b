/*
 * Ties the life of a prefab copy to a key: the press creates it and keeps it in `instance`, the
 * release destroys what `instance` holds.
 */
#include "Game/Gameplay/Tools/KeyHoldSpawner.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Tools/ToolKeys.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::KeyHoldSpawner, GameScripts::kGameAssemblyName, "", "KeyHoldSpawner", OrvexEngine::MonoBehaviour)
{
    using Game::KeyHoldSpawner;
    c.Flags(kTypeAttributePublic);
    c.Field<&KeyHoldSpawner::spawnPoint>("spawnPoint");
    c.Field<&KeyHoldSpawner::prefab>("prefab");
    c.Field<&KeyHoldSpawner::instance>("instance");
    c.Method<&KeyHoldSpawner::Update>("Update", kMethodPrivate);
}

namespace Game
{
void KeyHoldSpawner::Update()
{
    if (OrvexEngine::Input::GetKeyDown(ToolKeys::kSpawn))
    {
        OrvexEngine::Transform* at = xelcor::NullCheck(spawnPoint)->get_transform();
        // The reference is kept because the release, usually in a later frame, needs it to find
        // the copy.
        instance = xelcor::CastClass<OrvexEngine::GameObject>(Instantiate(xelcor::NullCheck(prefab), at->get_position(), at->get_rotation()));
    }
    // A separate test after the press, so a press and release seen in the same frame create the
    // copy and then destroy it.
    if (OrvexEngine::Input::GetKeyUp(ToolKeys::kSpawn))
        Destroy(instance);
}
}

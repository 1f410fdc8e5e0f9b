#pragma once

// The game data manager that every front-end script expects to be there; its absence raises the
// managed null-reference error, as any missing reference does.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline GameDataManager* RequiredGameData()
{
    return xelcor::NullCheck(GameDataManager::instance);
}

// A scene loaded after the first holds a copy of the game data object, gone at the end of its
// first frame, beside the manager that lives on: a name or a scene reference finds either, and
// what a script keeps of the copy goes stale (its writes lost, its sources destroyed). The manager
// that lives on wins, when there is one.
inline GameDataManager* LivingGameData(GameDataManager* found)
{
    return OrvexEngine::Object::op_Implicit(GameDataManager::instance) ? GameDataManager::instance : found;
}

// The game data found by its object's name: a missing object fails with a null reference; a
// missing manager is null unless one lives on.
inline GameDataManager* FindGameData()
{
    OrvexEngine::GameObject* holder = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kGameDataObject));
    return LivingGameData(xelcor::NullCheck(holder)->GetComponent<GameDataManager>());
}
}

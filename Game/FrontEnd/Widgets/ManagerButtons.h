#pragma once

// Buttons that touch the game data: a target object shown exactly while the level was entered
// from the map, the two scene loads (each saving first), and the two-way option choice.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"

namespace Game
{
struct ManagerButtons : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* target;

    XELCOR_MANAGED_CLASS();

    void RefreshTarget();
    static void PlaySceneA();
    static void PlaySceneB();
    void ChooseFirst();
    void ChooseSecond();

private:
    void Choose(bool second);
};
}

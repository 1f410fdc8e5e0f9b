#pragma once

// The splitter: a patrol shooter that, once the ship touches it, stands and fires bursts of
// four at it whenever it is in front; a player shot passing close (more often the higher the
// difficulty) bursts it into four smaller creatures, and it dies.

#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"

namespace Game
{
struct CreatureDeathRelay;
struct CreatureSpawner;

struct SplitterMotion : PatrolShooterMotion
{
    OrvexEngine::Transform* childPrefab;
    OrvexEngine::GameObject* smokePrefab;
    CreatureSpawner* spawner;
    CreatureDeathRelay* deathRelay;

    XELCOR_MANAGED_CLASS();

    // The patrol shooter's start, then the game controller's spawner and the relay beside it.
    void Start();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* Barrage();
    void ReactToThreat(OrvexEngine::Vector3 point);

private:
    void Split();
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(SplitterMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunBarrage(SplitterMotion* self);
};
}

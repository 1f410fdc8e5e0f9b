#pragma once

// The leech's motion: it stays where it is, and when the ship comes into its trigger it drops
// a fading blob and slows the ship's mover the more the closer the ship is, down to
// `minFactor` of the ship's own speeds; the speeds come back when the ship leaves.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct GameDataManager;
struct ShipMover;

struct LeechMotion : CreatureMotionBase
{
    float minFactor;
    float baseThrust;
    float baseSpeed;
    float baseExtra;
    OrvexEngine::GameObject* dropPrefab;
    ShipMover* shipMover;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Configure();
    System::Collections::IEnumerator* HandleContact();
    // The factor of the ship's speeds with the ship this far from the leech.
    float SlowFactorAt(float distance) const;

private:
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(LeechMotion* self);
    void DropSticker();
    void SlowShip(float factor);
};
}

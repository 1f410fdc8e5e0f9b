#pragma once

// The shield donor's motion: it stands and hands out shields. Each creature it gives one to
// gets a sticker from the sticker pool worth twice the donor's charges in hits and a shield of
// that many charges; the donor's body shrinks a step, and with no charges left it leaves the
// level. A donor back from its pool has its charges and its size again.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"

namespace Game
{
struct ShieldDonorMotion : CreatureMotionBase
{
    OrvexEngine::GameObject* stickerPrefab;
    int32_t charges;
    float shrinkStep;
    OrvexEngine::Transform* visual;
    // The prefab's charges, which each life starts with.
    int32_t fullCharges;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Configure();
    void GiveShield(OrvexEngine::GameObject* creature);
    // The pool handing the donor out again: full charges and size.
    void Restock();

private:
    void Shrink();
    void Leave();
};
}

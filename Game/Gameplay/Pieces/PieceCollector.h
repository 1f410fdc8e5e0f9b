#pragma once

// A 3D collector of loose pieces. At start-up it scatters `count` pieces and shows an empty core;
// `armDelay` seconds later its trigger opens, a pull draws the pieces within `pullRadius` toward
// it and a countdown of `detonateDelay` seconds runs. Each piece that reaches the trigger is
// swallowed and the core grows to the swallowed share of the cycle's pieces. When the countdown
// runs out, a collector that swallowed at least half of them (and at least one) detonates; one
// that did not scatters what it swallowed again and removes itself.
//
//   Start          collider off, capacity = count, scatter, PullRoutine, the empty core
//   PullRoutine    arm wait, trigger on, CountdownRoutine, the pull each frame, then the decision
//   Detonate       the core replaced by the next one, the collider off, totals kept

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider;
}

namespace Game
{
struct PieceCollector : OrvexEngine::MonoBehaviour
{
    using GameObject = OrvexEngine::GameObject;

    GameObject* piecePrefab;
    System::SZArray<GameObject*>* pieces;
    // Pieces to scatter at start-up; afterwards the pieces swallowed.
    int32_t count;
    float scatterForceMin;
    float scatterForceMax;
    float armTimer;
    float armDelay;
    float pullRadius;
    float pullForce;
    float detonateTimer;
    float detonateDelay;
    GameObject* explosionPrefab;
    GameObject* corePrefab;
    GameObject* core;
    GameObject* pullEffectPrefab;
    GameObject* nextCore;
    GameObject* nextCorePrefab;
    int32_t total;
    int32_t capacity;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void OnTriggerEnter(OrvexEngine::Collider* other);
    void Detonate();
    System::Collections::IEnumerator* PullRoutine();
    System::Collections::IEnumerator* CountdownRoutine();

    // Enough swallowed to detonate: half the cycle's pieces, rounded down.
    bool SwallowedEnough() const { return count >= capacity / 2; }
    void Scatter(int32_t number);
    void PullPieces();
    void SetColliderOn(bool on);
};
}

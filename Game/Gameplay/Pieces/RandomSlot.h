#pragma once

// One slot of a row that fills itself with random pieces: the slot places one of six candidates,
// then hands the next slot the index it drew so that neighbours differ, and the last slot places
// the end piece one slot width to its right. Fewer than six candidates is a scene fault: logged,
// and the slot stays empty.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct RandomSlot : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kCandidates = 6;

    OrvexEngine::GameObject* nextSlot;
    OrvexEngine::Object* endPiecePrefab;
    int32_t excludedIndex;
    System::SZArray<OrvexEngine::GameObject*>* piecePrefabs;
    OrvexEngine::GameObject* chosenPrefab;

    XELCOR_MANAGED_CLASS();

    void _ctor() { excludedIndex = kCandidates; }
    System::Collections::IEnumerator* FillSlot();

    // The candidate index: a draw in [0, 6), drawn again in [1, 6) when it hits `excluded`.
    static int32_t DrawIndex(int32_t excluded);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFill(RandomSlot* slot);
    void PlaceEndPiece();
};
}

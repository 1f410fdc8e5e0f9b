/*
 * Fills a row as a chain of coroutines: RunFill places a piece in its own slot, writes the drawn
 * index into the next slot's excludedIndex and starts that slot's FillSlot. Each link yields once
 * between placing its piece and passing the turn on. The chain stops at a slot without a nextSlot,
 * where PlaceEndPiece may close the row, or at one with too few candidates.
 */
#include "Game/Gameplay/Pieces/RandomSlot.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RandomSlot, GameScripts::kGameAssemblyName, "", "RandomSlot", OrvexEngine::MonoBehaviour)
{
    using Game::RandomSlot;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomSlot::nextSlot>("nextSlot");
    c.Field<&RandomSlot::endPiecePrefab>("endPiecePrefab");
    c.Field<&RandomSlot::excludedIndex>("excludedIndex");
    c.Field<&RandomSlot::piecePrefabs>("piecePrefabs");
    c.Field<&RandomSlot::chosenPrefab>("chosenPrefab", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&RandomSlot::_ctor>();
    c.Method<&RandomSlot::FillSlot>("FillSlot");
}

namespace Game
{
namespace
{
std::string SlotNameOf(RandomSlot* slot) { return System::String::ToUtf8(slot->get_gameObject()->get_name()); }
}

// The integer Range leaves out its upper bound, so the first draw gives 0 to 5. While
// excludedIndex still holds the constructor's 6, no draw can equal it and the first draw stands.
// With `excluded` 0, a draw of 0 is replaced by one from 1 to 5.
int32_t RandomSlot::DrawIndex(int32_t excluded)
{
    const int32_t drawn = OrvexEngine::Random::Range(0, kCandidates);
    return drawn == excluded ? OrvexEngine::Random::Range(1, kCandidates) : drawn;
}

System::Collections::IEnumerator* RandomSlot::FillSlot() { return Routine(RunFill(this)); }

XELCOR_ITERATOR xelcor::Iterator RandomSlot::RunFill(RandomSlot* slot)
{
    // Returning here also leaves nextSlot unstarted, so the chain goes no further. A longer array
    // passes, but only its first six entries can be drawn.
    if (slot->piecePrefabs == nullptr || slot->piecePrefabs->Length() < kCandidates)
    {
        LogSceneFault("RandomSlot: fewer than six pieces on " + SlotNameOf(slot));
        co_return;
    }
    const int32_t index = DrawIndex(slot->excludedIndex);
    slot->chosenPrefab = slot->piecePrefabs->Get(index);
    OrvexEngine::Transform* own = slot->get_transform();
    OrvexEngine::Object* made = OrvexEngine::Object::Instantiate(slot->chosenPrefab, own->get_position(), own->get_rotation());
    xelcor::CastClass<OrvexEngine::GameObject>(reinterpret_cast<XelcorObject*>(made))->get_transform()->set_parent(own);
    LogInfo(SlotNameOf(slot) + ": piece placed");
    co_yield nullptr;

    if (!OrvexEngine::Object::op_Implicit(slot->nextSlot) && !OrvexEngine::Object::op_Implicit(slot->endPiecePrefab))
    {
        LogInfo(SlotNameOf(slot) + ": row ends without an end piece");
        co_return;
    }
    // nextSlot wins when both references are set: the end piece is then not placed from this slot.
    if (OrvexEngine::Object::op_Implicit(slot->nextSlot))
    {
        RandomSlot* next = xelcor::NullCheck(slot->nextSlot->GetComponent<RandomSlot>());
        // Written before the coroutine starts, because RunFill reads excludedIndex when it draws.
        next->excludedIndex = index;
        next->StartCoroutine(System::String::FromUtf8(Names::kFillSlotRoutine));
        co_return;
    }
    slot->PlaceEndPiece();
}

void RandomSlot::PlaceEndPiece()
{
    OrvexEngine::Transform* own = get_transform();
    const float width = xelcor::NullCheck(GetComponent<OrvexEngine::Renderer>())->get_bounds().get_size().x;
    const OrvexEngine::Vector3 at = own->get_position();
    // A slot at x 10 whose renderer is 4 wide puts the end piece at x 14. The piece becomes a
    // sibling of the slot, while a random piece becomes its child.
    OrvexEngine::Object* made = OrvexEngine::Object::Instantiate(endPiecePrefab, OrvexEngine::Vector3{at.x + width, at.y, at.z}, own->get_rotation());
    xelcor::CastClass<OrvexEngine::GameObject>(reinterpret_cast<XelcorObject*>(made))->get_transform()->set_parent(own->get_parent());
    LogInfo(SlotNameOf(this) + ": end piece placed");
}
}

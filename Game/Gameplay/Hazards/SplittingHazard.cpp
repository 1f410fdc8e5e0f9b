/*
 * Everything about a rock follows from its size: ApplySize turns the number into sprite, scale,
 * health, collider and angle, and Break reads it to choose between vanishing and splitting. Pieces
 * are spawned with the breaking rock itself as the template, given the next smaller size and sent
 * through the same ApplySize, so they can break in turn down to size 1. A size written on its own
 * changes nothing visible until ApplySize runs.
 */
#include "Game/Gameplay/Hazards/SplittingHazard.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SplittingHazard, GameScripts::kGameAssemblyName, "", "SplittingHazard", OrvexEngine::MonoBehaviour)
{
    using Game::SplittingHazard;
    c.Flags(kTypeAttributePublic);
    c.Field<&SplittingHazard::self>("self");
    c.Field<&SplittingHazard::breakEffect>("breakEffect");
    c.Field<&SplittingHazard::sprites>("sprites");
    c.Field<&SplittingHazard::size>("size");
    c.Field<&SplittingHazard::spriteRenderer>("spriteRenderer");
    c.Field<&SplittingHazard::health>("health");
    c.Field<&SplittingHazard::collider>("collider");
    c.Constructor<&SplittingHazard::_ctor>();
    c.Method<&SplittingHazard::Start>("Start", kMethodPrivate);
    c.Method<&SplittingHazard::SetSize>("SetSize");
    c.Method<&SplittingHazard::ApplySize>("ApplySize");
    c.Method<&SplittingHazard::Break>("Break");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

struct HazardSize
{
    float health;
    float radius;
};

constexpr int32_t kSmallestHazard = 1;
constexpr int32_t kLargestHazard = 4;
// Indexed by size - 1, so size 3 has health 7 and radius 0.9. The rock's scale of size + 2
// multiplies the radius: sizes 2 and 3 share 0.9 but reach 3.6 and 4.5 units under an unscaled
// parent.
constexpr HazardSize kHazardSizes[] = {{2.0f, 0.5f}, {4.0f, 0.9f}, {7.0f, 0.9f}, {10.0f, 1.22f}};
// A broken rock of size s splits into (kPiecesBase - s) rocks of size s - 1.
constexpr int32_t kPiecesBase = 6;
constexpr float kPieceImpulse = 2.0f;
constexpr int32_t kFullTurn = 360;
constexpr int32_t kTiltDegrees = 10;
}

void SplittingHazard::_ctor()
{
    sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
}

void SplittingHazard::Start()
{
    self = get_transform();
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    collider = GetComponent<OrvexEngine::CircleCollider2D>();
}

void SplittingHazard::SetSize(int32_t newSize)
{
    size = newSize;
    ApplySize();
}

void SplittingHazard::ApplySize()
{
    // A piece gets its size right after spawning, perhaps before its own Start has run, so missing
    // components are looked up here.
    if (OrvexEngine::Object::op_Equality(spriteRenderer, nullptr) || OrvexEngine::Object::op_Equality(collider, nullptr))
    {
        spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
        collider = GetComponent<OrvexEngine::CircleCollider2D>();
    }
    // Read before the range test: the list needs an entry for the size, with item 0 for size 1.
    NullCheck(spriteRenderer)->set_sprite(NullCheck(sprites)->get_Item(size - 1));
    if (size >= kSmallestHazard && size <= kLargestHazard)
    {
        const float scale = float(size + 2);
        get_transform()->set_localScale(Vector3{scale, scale, scale});
        // Written in full, so a rock reused from the pool doesn't start with the health its last
        // life ended on.
        NullCheck(health)->health = kHazardSizes[size - 1].health;
        NullCheck(collider)->set_radius(kHazardSizes[size - 1].radius);
    }
    OrvexEngine::Transform* own = get_transform();
    // The first angle replaces the spawn rotation, which a piece copies from its parent; the
    // second adds a small turn to it.
    own->set_eulerAngles(Vector3{0.0f, 0.0f, float(Random::Range(0, kFullTurn))});
    own->Rotate(Vector3{0.0f, 0.0f, float(Random::Range(-kTiltDegrees, kTiltDegrees))});
}

void SplittingHazard::Break()
{
    if (size == kSmallestHazard)
        Vanish();
    else if (size > kSmallestHazard && size <= kLargestHazard)
    {
        // Splitting comes first because the pieces copy this rock's place and rotation, and
        // because a rock already returned to the pool could be handed out again as its own piece.
        SplitIntoPieces();
        Vanish();
    }
}

void SplittingHazard::SplitIntoPieces()
{
    OrvexEngine::Transform* own = get_transform();
    const int32_t pieces = kPiecesBase - size;
    const int32_t pieceSize = size - 1;
    for (int32_t i = 0; i < pieces; ++i)
    {
        OrvexEngine::Transform* piece = PoolNamed(Names::kRubblePool)->Spawn(Template(), own->get_position(), own->get_rotation());
        auto* hazard = NullCheck(NullCheck(piece)->GetComponent<SplittingHazard>());
        hazard->size = pieceSize;
        hazard->ApplySize();
        // Each axis is drawn on its own between -2 and 2, so the pieces scatter in different
        // directions and at different speeds; two full axes give about 2.8.
        const OrvexEngine::Vector2 impulse{Random::Range(-kPieceImpulse, kPieceImpulse), Random::Range(-kPieceImpulse, kPieceImpulse)};
        NullCheck(piece->GetComponent<OrvexEngine::Rigidbody2D>())->AddForce(impulse, OrvexEngine::ForceMode2D::Impulse);
    }
}

OrvexEngine::Transform* SplittingHazard::Template()
{
    if (!OrvexEngine::Object::op_Implicit(self))
        self = get_transform();
    return self;
}

void SplittingHazard::Vanish()
{
    OrvexEngine::Transform* effect = NullCheck(breakEffect);
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kSmokePool)->Spawn(effect, own->get_position(), effect->get_rotation());
    auto* rubble = PoolNamed(Names::kRubblePool);
    if (rubble->IsSpawned(own))
        rubble->Despawn(own);
    else
        get_gameObject()->SetActive(false);
}
}

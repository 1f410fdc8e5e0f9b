/*
 * Moves a sticker onto a creature, fades it with each hit and gives it back to the pool. The
 * pool's hand-out resets the colour to baseColor; the Attach coroutine then moves, tints and grows
 * the sticker until it is near enough to become the creature's child. SetHitCount has to run
 * before the first Hit, which subtracts the stored step from currentColor, the colour that flight
 * and sticking also aim for. Popping and losing the creature both end in Detach.
 */
#include "Game/Gameplay/Creatures/ShieldSticker.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShieldSticker, GameScripts::kGameAssemblyName, "", "ShieldSticker", OrvexEngine::MonoBehaviour)
{
    using Game::ShieldSticker;
    // Marks values set at run time: visible to managed code but not saved with the prefab.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldSticker::creature>("creature", kState);
    c.Field<&ShieldSticker::currentColor>("currentColor", kState);
    c.Field<&ShieldSticker::baseColor>("baseColor");
    c.Field<&ShieldSticker::targetScale>("targetScale");
    c.Field<&ShieldSticker::alphaStep>("alphaStep", kState);
    c.Field<&ShieldSticker::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&ShieldSticker::popEffectPrefab>("popEffectPrefab");
    c.Field<&ShieldSticker::soundPlayer>("soundPlayer", kState);
    c.Field<&ShieldSticker::spriteRenderer>("spriteRenderer");
    c.Method<&ShieldSticker::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&ShieldSticker::OnReturnedToPool>("OnReturnedToPool", kMethodPrivate);
    c.Method<&ShieldSticker::Start>("Start", kMethodPrivate);
    c.Method<&ShieldSticker::SetHitCount>("SetHitCount");
    c.Method<&ShieldSticker::Attach>(Game::Names::kStickerAttachRoutine);
    c.Method<&ShieldSticker::Hit>("Hit");
    c.Method<&ShieldSticker::Pop>("Pop");
    c.Method<&ShieldSticker::Detach>("Detach");
    c.Method<&ShieldSticker::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

// Closer than this, the flying sticker sticks at once.
constexpr float kStickerStickDistance = 0.5f;
// Scaled by the frame time: at 60 frames a second each frame covers 10/60, about a sixth, of the
// distance left, so the flight slows as it nears.
constexpr float kStickerFlightRate = 10.0f;
constexpr float kStickerGrowRate = 7.0f;
// Just in front of the creature's sprite.
constexpr float kStickerDepthOffset = 0.25f;
}

void ShieldSticker::OnTakenFromPool()
{
    // Both the renderer and currentColor still hold the faded alpha of the last use, so both are
    // reset.
    NullCheck(spriteRenderer)->set_color(baseColor);
    currentColor = baseColor;
}

void ShieldSticker::OnReturnedToPool() { get_transform()->SetParent(nullptr); }

void ShieldSticker::Start() { Sounds(); }

// The engine's object test is false for a destroyed player as well as for null, so either leads to
// a new lookup.
SoundEffectsPlayer* ShieldSticker::Sounds()
{
    // A sticker hit in the frame it was handed out has not started yet.
    if (!OrvexEngine::Object::op_Implicit(soundPlayer))
        soundPlayer = TaggedSoundPlayer();
    return soundPlayer;
}

// With a base alpha of 1 and 4 hits the step is 0.25, and the fourth hit brings alpha to 0. Zero
// hits must not be passed: the float division would give an infinite step, not an error.
void ShieldSticker::SetHitCount(float hits) { alphaStep = baseColor.a / hits; }

bool ShieldSticker::CreaturePresent() { return OrvexEngine::Object::op_Implicit(creature) && creature->get_activeInHierarchy(); }

System::Collections::IEnumerator* ShieldSticker::Attach() { return Routine(RunAttach(this)); }

// Runs one step a frame and tests the creature anew each time, since it can vanish in mid-flight.
// A sticker that starts within the stick distance skips the loop and sticks in the first step.
XELCOR_ITERATOR xelcor::Iterator ShieldSticker::RunAttach(ShieldSticker* self)
{
    Transform* own = self->get_transform();
    while (self->CreaturePresent() &&
           Vector3::Distance(own->get_position(), self->creature->get_transform()->get_position()) > kStickerStickDistance)
    {
        const float deltaTime = OrvexEngine::Time::get_deltaTime();
        own->set_position(Vector3::Lerp(own->get_position(), self->creature->get_transform()->get_position(), kStickerFlightRate * deltaTime));
        OrvexEngine::SpriteRenderer* renderer = NullCheck(self->spriteRenderer);
        // Aims at currentColor, not baseColor, so a hit during the flight lowers the goal too and
        // its fade is not undone.
        renderer->set_color(Color::Lerp(renderer->get_color(), self->currentColor, kStickerGrowRate * deltaTime));
        own->set_localScale(Vector3::Lerp(own->get_localScale(), self->targetScale, kStickerGrowRate * deltaTime));
        co_yield nullptr;
    }
    // The loop ends on arrival or on loss of the creature; this second test tells the two apart.
    if (self->CreaturePresent())
        self->StickToCreature();
    else
        self->Detach();
}

void ShieldSticker::StickToCreature()
{
    Transform* own = get_transform();
    Transform* holder = creature->get_transform();
    const Vector3 at = holder->get_position();
    own->set_position(Vector3{at.x, at.y, at.z + kStickerDepthOffset});
    own->SetParent(holder);
    if (holder->CompareTag(System::String::FromUtf8(Names::kCreatureTag)))
        get_gameObject()->set_layer(Names::kAttachedStickerLayer);
    NullCheck(spriteRenderer)->set_color(currentColor);
    // Set after SetParent, which rewrites the local scale to keep the world size; targetScale
    // therefore counts relative to the creature.
    own->set_localScale(targetScale);
}

void ShieldSticker::SpawnEffect(OrvexEngine::GameObject* prefab)
{
    Transform* own = get_transform();
    PoolNamed(Names::kSmokePool)->Spawn(prefab, own->get_position(), own->get_rotation());
}

void ShieldSticker::Hit(float damage)
{
    (void)damage;
    NullCheck(Sounds())->PlayEffect05();
    SpawnEffect(hitEffectPrefab);
    // currentColor holds the running value and the renderer gets a copy. Nothing stops the alpha
    // at 0 if more hits come than were set.
    currentColor.a -= alphaStep;
    NullCheck(spriteRenderer)->set_color(currentColor);
}

void ShieldSticker::Pop()
{
    get_gameObject()->set_tag(System::String::FromUtf8(Names::kPoppedStickerTag));
    SpawnEffect(popEffectPrefab);
    NullCheck(Sounds())->PlayEffect04();
    // Comes last, as the effect above still needs the sticker's position and rotation.
    Detach();
}

void ShieldSticker::Detach()
{
    // An inactive sticker counts as already returned, so a second call, such as Update after Pop,
    // does nothing.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    StopAllCoroutines();
    Transform* own = get_transform();
    own->SetParent(nullptr);
    DespawnOrDeactivate(Names::kStickerPool, own);
}

void ShieldSticker::Update()
{
    // Covers the time after sticking, when the flight coroutine has ended. The creature must be
    // assigned before the first Update, or the sticker leaves at once.
    if (!CreaturePresent())
        Detach();
}
}

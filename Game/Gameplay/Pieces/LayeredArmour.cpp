/*
 * Sizes armour from its parent at start-up and then wears it down through TakeHit. A hit weaker
 * than the layers left costs one layer and leaves a chip; a hit that matches or exceeds them goes
 * to Break, which moves the collision from the armour to the core and charges the core the excess.
 * The parent must therefore carry a Collider2D and a HealthRecord by the time the armour breaks.
 */
#include "Game/Gameplay/Pieces/LayeredArmour.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LayeredArmour, GameScripts::kGameAssemblyName, "", "LayeredArmour", OrvexEngine::MonoBehaviour)
{
    using Game::LayeredArmour;
    c.Flags(kTypeAttributePublic);
    c.Field<&LayeredArmour::layers>("layers");
    c.Field<&LayeredArmour::chipPrefab>("chipPrefab");
    c.Field<&LayeredArmour::breakEffectPrefab>("breakEffectPrefab");
    c.Field<&LayeredArmour::shellPrefab>("shellPrefab");
    c.Field<&LayeredArmour::parentScaled>("parentScaled", kFieldPublic | kFieldNotSerialized);
    c.Field<&LayeredArmour::sizeOffset>("sizeOffset");
    c.Method<&LayeredArmour::Start>("Start", kMethodPrivate);
    c.Method<&LayeredArmour::TakeHit>("TakeHit");
}

namespace Game
{
namespace
{
OrvexEngine::GameObject* CreateArmourPiece(OrvexEngine::Object* prefab, OrvexEngine::Transform* at)
{
    OrvexEngine::Object* made = OrvexEngine::Object::Instantiate(prefab, at->get_position(), at->get_rotation());
    return xelcor::CastClass<OrvexEngine::GameObject>(reinterpret_cast<XelcorObject*>(made));
}
}

// parentScaled receives the doubled parent scale before the offset is added, while the return
// value includes the offset. A parent scale of 1 and an offset of 0.5 give 2 in parentScaled and
// 2.5 on the piece.
OrvexEngine::Vector3 ScaleOverParent(OrvexEngine::Transform* piece, OrvexEngine::Vector3 sizeOffset, OrvexEngine::Vector3& parentScaled)
{
    parentScaled = OrvexEngine::Vector3::op_Multiply(xelcor::NullCheck(piece->get_parent())->get_localScale(), 2.0f);
    const OrvexEngine::Vector3 scale = OrvexEngine::Vector3::op_Addition(parentScaled, sizeOffset);
    piece->set_localScale(scale);
    return scale;
}

void LayeredArmour::Start() { ScaleOverParent(get_transform(), sizeOffset, parentScaled); }

void LayeredArmour::TakeHit(float damage)
{
    // Damage is compared with the layers but not taken off them: with 3 layers, a hit of 2 leaves
    // 1 in this test, so it does not break the armour and costs a single layer. A hit of 3 breaks
    // it.
    if (float(layers) - damage <= 0.0f)
    {
        Break(damage);
        return;
    }
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Transform* chip = CreateArmourPiece(chipPrefab, own)->get_transform();
    // The chip joins the armour's own parent before the scale is copied, so both local scales are
    // relative to the same parent and the sizes match.
    chip->set_parent(own->get_parent());
    chip->set_localScale(own->get_localScale());
    --layers;
}

void LayeredArmour::Break(float damage)
{
    OrvexEngine::Transform* own = get_transform();
    CreateArmourPiece(breakEffectPrefab, own);
    OrvexEngine::Transform* shell = CreateArmourPiece(shellPrefab, own)->get_transform();
    // The shell is not given a parent; its size is twice the scale set in its prefab.
    shell->set_localScale(OrvexEngine::Vector3::op_Multiply(shell->get_localScale(), 2.0f));
    xelcor::NullCheck(GetComponent<OrvexEngine::Collider2D>())->set_enabled(false);
    OrvexEngine::Transform* core = xelcor::NullCheck(own->get_parent());
    xelcor::NullCheck(core->get_gameObject()->GetComponent<OrvexEngine::Collider2D>())->set_enabled(true);
    // The core loses what the layers did not stop (never gains from a hit).
    xelcor::NullCheck(core->get_gameObject()->GetComponent<HealthRecord>())->health -= damage - float(layers);
    // Cleared last, because the core's loss is worked out from the layers the hit met. With 3
    // layers and a damage of 5 the core loses 2; with a damage of 3 it loses nothing.
    layers = 0;
}
}

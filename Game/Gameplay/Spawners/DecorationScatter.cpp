/*
 * Fills a strip with randomly chosen, randomly shaped copies of the prefabs, once, when the
 * component starts. Start decides whether and how often to place, and Place builds one copy from
 * start to finish.
 */
#include "Game/Gameplay/Spawners/DecorationScatter.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DecorationScatter, GameScripts::kGameAssemblyName, "", "DecorationScatter", OrvexEngine::MonoBehaviour)
{
    using Game::DecorationScatter;
    c.Flags(kTypeAttributePublic);
    c.Field<&DecorationScatter::width>("width");
    c.Field<&DecorationScatter::count>("count");
    c.Field<&DecorationScatter::tint>("tint");
    c.Field<&DecorationScatter::prefabs>("prefabs");
    c.Field<&DecorationScatter::parent>("parent");
    c.Constructor<&DecorationScatter::_ctor>();
    c.Method<&DecorationScatter::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;

constexpr float kHeightFactor = 1.125f;
constexpr float kHeight = -3.0f;
constexpr float kDepth = -35.0f;
constexpr int32_t kSortingOrder = 3;
}

void DecorationScatter::Start()
{
    if (xelcor::NullCheck(FindGameData())->specialWaveMode || count < 0)
        return;
    // The bound is inclusive, so a count of 0 still places one. The integer Range leaves out its
    // upper end, which keeps the index within the list; the list must hold at least one prefab.
    for (int32_t i = 0; i <= count; ++i)
        Place(xelcor::NullCheck(prefabs)->get_Item(Random::Range(0, prefabs->get_Count())));
}

void DecorationScatter::Place(OrvexEngine::GameObject* prefab)
{
    using OrvexEngine::Object;
    OrvexEngine::Quaternion rotation = xelcor::NullCheck(prefab)->get_transform()->get_rotation();
    auto* decoration = xelcor::CastClass<OrvexEngine::GameObject>(Object::Instantiate(prefab, Vector3::get_zero(), rotation));
    OrvexEngine::Transform* placed = decoration->get_transform();
    placed->SetParent(parent, true);
    // Read after SetParent, which keeps the world scale and so may change the local one; a scale
    // read earlier could be wrong under a scaled parent.
    const Vector3 scale = placed->get_localScale();
    placed->set_localScale(Vector3{scale.x * Random::Range(0.25f, 0.5f), scale.y * kHeightFactor, scale.z});
    // 330 to 360 degrees is a tilt of 0 to 30 degrees clockwise. It replaces the rotation copied
    // from the prefab.
    placed->set_eulerAngles(Vector3{0.0f, 0.0f, Random::Range(330.0f, 360.0f)});
    // Local to the parent, so the strip is centred on it: a width of 10 gives x from -5 to 5.
    placed->set_localPosition(Vector3{Random::Range(-0.5f * width, 0.5f * width), kHeight, kDepth});
    OrvexEngine::SpriteRenderer* sprite = xelcor::NullCheck(decoration->GetComponent<OrvexEngine::SpriteRenderer>());
    sprite->set_color(tint);
    sprite->set_sortingOrder(kSortingOrder);
}
}

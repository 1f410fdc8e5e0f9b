#include "Game/Gameplay/Display/WrapMirror.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::WrapMirror, GameScripts::kGameAssemblyName, "", "WrapMirror", OrvexEngine::MonoBehaviour)
{
    using Game::WrapMirror;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&WrapMirror::source>("source");
    c.Field<&WrapMirror::mirror>("mirror");
    c.Field<&WrapMirror::group>("group", kState);
    c.Field<&WrapMirror::groupWidth>("groupWidth", kState);
    c.Field<&WrapMirror::shift>("shift", kState);
    c.Method<&WrapMirror::Start>("Start", kMethodPrivate);
    c.Method<&WrapMirror::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
OrvexEngine::Bounds WrapPieceBounds(OrvexEngine::Transform* child)
{
    return xelcor::NullCheck(child->get_gameObject()->GetComponent<OrvexEngine::Renderer>())->get_bounds();
}
}

void WrapMirror::Start()
{
    using OrvexEngine::Vector3;
    group = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kWrapGroupTag));
    OrvexEngine::Transform* pieces = xelcor::NullCheck(group)->get_transform();
    const int32_t count = pieces->get_childCount();
    // A group without pieces has no width (and no centre to take a mean of).
    Vector3 centre = Vector3::get_zero();
    for (int32_t i = 0; i < count; ++i)
        centre = Vector3::op_Addition(centre, WrapPieceBounds(pieces->GetChild(i)).get_center());
    if (count > 0)
        centre = Vector3::op_Division(centre, float(count));
    OrvexEngine::Bounds all{};
    all.set_center(centre);
    for (int32_t i = 0; i < count; ++i)
        all.Encapsulate(WrapPieceBounds(pieces->GetChild(i)));
    groupWidth = 2.0f * all.get_extents().x;
}

void WrapMirror::Update()
{
    const OrvexEngine::Vector3 at = xelcor::NullCheck(source)->get_position();
    shift = at.x > 0.0f ? -groupWidth : groupWidth;
    xelcor::NullCheck(mirror)->set_position(OrvexEngine::Vector3{at.x + shift, at.y, at.z});
}
}

/*
 * Places an arrow beside its parent every frame. Update first decides whether the arrow should
 * still exist, then picks a target, derives side, angle and height from the target's position
 * relative to the parent, and writes them to the transform. Apart from the sign of sideOffset, the
 * results are worked out afresh each time.
 */
#include "Game/Gameplay/Display/OffscreenArrow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::OffscreenArrow, GameScripts::kGameAssemblyName, "", "OffscreenArrow", OrvexEngine::MonoBehaviour)
{
    using Game::OffscreenArrow;
    // For fields that Update recomputes: they stay public but are not saved with the scene.
    // sideOffset is saved, because its size is a setting and only its sign is computed.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&OffscreenArrow::targetA>("targetA");
    c.Field<&OffscreenArrow::targetB>("targetB");
    c.Field<&OffscreenArrow::chosenTarget>("chosenTarget", kState);
    c.Field<&OffscreenArrow::leftEuler>("leftEuler");
    c.Field<&OffscreenArrow::rightEuler>("rightEuler");
    c.Field<&OffscreenArrow::currentEuler>("currentEuler", kState);
    c.Field<&OffscreenArrow::sideOffset>("sideOffset");
    c.Field<&OffscreenArrow::heightOffset>("heightOffset", kState);
    c.Constructor<&OffscreenArrow::_ctor>();
    c.Method<&OffscreenArrow::Update>("Update", kMethodPrivate);
    c.Method<&OffscreenArrow::WaitOneFrame>("WaitOneFrame");
}

namespace Game
{
void OffscreenArrow::_ctor()
{
    leftEuler = OrvexEngine::Vector3{0.0f, 0.0f, 90.0f};
    rightEuler = OrvexEngine::Vector3{0.0f, 0.0f, -90.0f};
    sideOffset = 10.0f;
}

// Measures from the arrow's own position, as the last placement left it, and not from the parent.
// It relies on Update having tested targetA; targetB is checked here, so the result is not null.
// Equal distances choose targetA.
OrvexEngine::GameObject* OffscreenArrow::NearerTarget()
{
    using OrvexEngine::Vector3;
    const Vector3 here = get_transform()->get_position();
    const float toA = Vector3::Distance(targetA->get_transform()->get_position(), here);
    const float toB = Vector3::Distance(xelcor::NullCheck(targetB)->get_transform()->get_position(), here);
    return toA <= toB ? targetA : targetB;
}

void OffscreenArrow::Update()
{
    // The engine's conversion is false for a destroyed object as well as for null. Destroy only
    // takes effect at the end of the frame, so the return is needed to keep the code below from
    // using the missing target.
    if (!OrvexEngine::Object::op_Implicit(targetA))
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    // Seen on screen: the arrow goes at the end of the frame and is placed once more until then.
    if (xelcor::NullCheck(targetA->GetComponent<OrvexEngine::Renderer>())->get_isVisible())
        OrvexEngine::Object::Destroy(get_gameObject());

    chosenTarget = NearerTarget();
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Transform* parent = xelcor::NullCheck(own->get_parent());
    const OrvexEngine::Vector3 target = chosenTarget->get_transform()->get_position();
    const OrvexEngine::Vector3 parentPosition = parent->get_position();
    // Equal x counts as right.
    const bool left = target.x < parentPosition.x;
    currentEuler = left ? leftEuler : rightEuler;
    // Abs drops the sign left by the previous frame, so the side can change back and forth without
    // the distance drifting: 10 becomes -10 for a target on the left and 10 again once it is on
    // the right.
    sideOffset = left ? -OrvexEngine::Mathf::Abs(sideOffset) : OrvexEngine::Mathf::Abs(sideOffset);
    heightOffset = target.y - parentPosition.y;

    own->set_eulerAngles(currentEuler);
    // The height is a world difference used as a local coordinate, which agree while the parent is
    // neither rotated nor scaled. The local z is kept, so the drawing depth does not change.
    own->set_localPosition(OrvexEngine::Vector3{sideOffset, heightOffset, own->get_localPosition().z});
    // Enabled only after placement, so an arrow that starts hidden does not show at its old
    // position.
    xelcor::NullCheck(GetComponent<OrvexEngine::Renderer>())->set_enabled(true);
    StartCoroutine(System::String::FromUtf8(Names::kWaitOneFrameRoutine));
}

System::Collections::IEnumerator* OffscreenArrow::WaitOneFrame() { return OneFrameRoutine(); }
}

/*
 * Limits the world y of its object once per Update and leaves x and z as they were read. The
 * constructor supplies the limits, and Update reads both fields afresh, so a limit changed at run
 * time takes effect in the next frame.
 */
#include "Game/FrontEnd/Widgets/HeightClamp.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::HeightClamp, GameScripts::kGameAssemblyName, "", "HeightClamp", OrvexEngine::MonoBehaviour)
{
    using Game::HeightClamp;
    c.Flags(kTypeAttributePublic);
    c.Field<&HeightClamp::maxHeight>("maxHeight");
    c.Field<&HeightClamp::minHeight>("minHeight");
    c.Constructor<&HeightClamp::_ctor>();
    c.Method<&HeightClamp::Update>("Update", kMethodPrivate);
}

namespace Game
{
void HeightClamp::_ctor()
{
    // These limits need minHeight to stay at or below maxHeight, since Update hands them to Clamp
    // in that order.
    maxHeight = 20.0f;
    minHeight = 0.5f;
}

void HeightClamp::Update()
{
    OrvexEngine::Transform* transform = get_transform();
    OrvexEngine::Vector3 position = transform->get_position();
    // With the constructor's limits, a y of 25 becomes 20, a y of 0.2 becomes 0.5 and a y of 7
    // stays 7.
    position.y = OrvexEngine::Mathf::Clamp(position.y, minHeight, maxHeight);
    transform->set_position(position);
}
}

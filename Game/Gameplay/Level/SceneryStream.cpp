/*
 * Start records where the object stands, and each Update adds to the distance travelled, wraps it
 * and places the object from that record. Because x is derived afresh from startX and not nudged,
 * wrapping does not let the position drift.
 */
#include "Game/Gameplay/Level/SceneryStream.h"

#include <cmath>

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SceneryStream, GameScripts::kGameAssemblyName, "", "SceneryStream", OrvexEngine::MonoBehaviour)
{
    using Game::SceneryStream;
    c.Flags(kTypeAttributePublic);
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Field<&SceneryStream::startX>("startX", kState);
    c.Field<&SceneryStream::rate>("rate");
    c.Field<&SceneryStream::travelled>("travelled", kState);
    c.Field<&SceneryStream::reach>("reach");
    c.Method<&SceneryStream::Start>("Start", kMethodPrivate);
    c.Method<&SceneryStream::Update>("Update", kMethodPrivate);
}

namespace Game
{
void SceneryStream::Start()
{
    startX = get_transform()->get_localPosition().x;
    travelled = 0.0f;
}

void SceneryStream::Update()
{
    // A negative rate makes the distance negative, which slides the object toward +x and never
    // meets the wrap below. The wrap keeps the overshoot: with a reach of 20, a distance of 20.5
    // becomes 0.5.
    travelled += rate * OrvexEngine::Time::get_deltaTime();
    // A reach that is not positive (or not a number) cannot wrap: the stream just slides on.
    if (reach > 0.0f && travelled >= reach)
        travelled = std::fmod(travelled, reach);
    OrvexEngine::Transform* moved = get_transform();
    OrvexEngine::Vector3 at = moved->get_localPosition();
    // Only x is replaced, so y and z can be moved by others.
    at.x = startX - travelled;
    moved->set_localPosition(at);
}
}

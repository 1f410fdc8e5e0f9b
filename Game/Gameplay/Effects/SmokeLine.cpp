/*
 * Keeps a position and a velocity for each vertex of a line and moves the vertices by hand every
 * frame. Start sizes both arrays for the longest line and stacks the first vertices on the object.
 * Update adds up time, lets Step shift the vertices one place towards the tail when an interval
 * has passed, then drifts all but vertex 0 and pins that one to the object. Once the line is full,
 * Update also slides the texture between steps.
 */
#include "Game/Gameplay/Effects/SmokeLine.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SmokeLine, GameScripts::kGameAssemblyName, "", "SmokeLine", OrvexEngine::MonoBehaviour)
{
    using Game::SmokeLine;
    // These fields are runtime state and stay out of serialization; the ones registered without
    // these flags are the settings.
    constexpr uint32_t kState = kFieldPrivate | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&SmokeLine::line>("line", kState);
    c.Field<&SmokeLine::ownTransform>("ownTransform", kState);
    c.Field<&SmokeLine::positions>("positions", kState);
    c.Field<&SmokeLine::velocities>("velocities", kState);
    c.Field<&SmokeLine::index>("index", kState);
    c.Field<&SmokeLine::timer>("timer", kState);
    c.Field<&SmokeLine::material>("material", kState);
    c.Field<&SmokeLine::offsetStep>("offsetStep", kState);
    // Serves as both the starting length and the live count: Step raises it until it equals
    // maxPoints.
    c.Field<&SmokeLine::vertexCount>("vertexCount");
    c.Field<&SmokeLine::full>("full", kState);
    c.Field<&SmokeLine::maxPoints>("maxPoints");
    c.Field<&SmokeLine::interval>("interval");
    c.Field<&SmokeLine::rise>("rise");
    c.Field<&SmokeLine::spread>("spread");
    c.Field<&SmokeLine::lastVelocity>("lastVelocity", kState);
    c.Constructor<&SmokeLine::_ctor>();
    c.Method<&SmokeLine::Start>("Start", kMethodPrivate);
    c.Method<&SmokeLine::Update>("Update", kMethodPrivate);
    c.Virtual<&SmokeLine::RandomVelocity>("RandomVelocity", kMethodFamily);
}

namespace Game
{
using OrvexEngine::Vector3;

void SmokeLine::_ctor()
{
    vertexCount = 2;
    maxPoints = 10;
    interval = 0.25f;
    rise = 0.25f;
    spread = 0.2f;
}

Vector3 SmokeLine::RandomVelocity()
{
    using OrvexEngine::Random;
    const Vector3 wander{Random::Range(-1.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    // The rise is added after scaling, so spread does not affect it. With the defaults, x and z
    // stay within 0.2 of zero and y lies between 0.25 and 0.45, so a vertex always climbs.
    lastVelocity = Vector3::op_Multiply(Vector3::Normalize(wander), spread);
    lastVelocity.y += rise;
    return lastVelocity;
}

void SmokeLine::Start()
{
    ownTransform = get_transform();
    line = xelcor::NullCheck(GetComponent<OrvexEngine::LineRenderer>());
    material = line->get_material();
    // The share of the texture that one vertex stands for: 0.1 for 10 points.
    offsetStep = 1.0f / float(maxPoints);
    // Both arrays are sized by maxPoints but filled up to vertexCount, so the starting count must
    // not exceed maxPoints.
    positions = System::SZArray<Vector3>::New(maxPoints);
    velocities = System::SZArray<Vector3>::New(maxPoints);
    line->SetVertexCount(vertexCount);
    // A line that starts at its maximum is full from the first step: it must never grow past it.
    full = vertexCount >= maxPoints;
    const Vector3 here = ownTransform->get_position();
    for (index = 0; index < vertexCount; ++index)
    {
        // RandomVelocity is not virtual in C++, so a plain call would pass over an override
        // registered in a derived class.
        velocities->Set(index, xelcor::CallVirtual<&SmokeLine::RandomVelocity>(this));
        positions->Set(index, here);
        line->SetPosition(index, here);
    }
}

void SmokeLine::Step()
{
    timer -= interval;
    if (!full)
    {
        ++vertexCount;
        line->SetVertexCount(vertexCount);
        // Slot 0 is refilled before the shift below copies it into slot 1, so while the line grows
        // the new vertex is born at the object's present position. On a full line it takes the
        // position stored by the previous frame.
        velocities->Set(0, xelcor::CallVirtual<&SmokeLine::RandomVelocity>(this));
        positions->Set(0, ownTransform->get_position());
        line->SetPosition(0, positions->Get(0));
        full = vertexCount == maxPoints;
    }
    // Runs from the tail down so that each slot is read before it is overwritten; counting up
    // would copy vertex 0 into every slot. On a full line this overwrites the last vertex, which
    // is how the oldest one is dropped.
    for (int32_t i = vertexCount - 1; i >= 1; --i)
    {
        positions->Set(i, positions->Get(i - 1));
        velocities->Set(i, velocities->Get(i - 1));
    }
    // Vertex 0 never drifts, so this velocity only waits here for the vertex that a later step
    // moves into slot 1.
    velocities->Set(0, xelcor::CallVirtual<&SmokeLine::RandomVelocity>(this));
}

void SmokeLine::Update()
{
    OrvexEngine::LineRenderer* drawn = xelcor::NullCheck(line);
    const float frame = OrvexEngine::Time::get_deltaTime();
    timer += frame;
    // One step a frame, however long the frame: the timer keeps the rest.
    if (timer > interval)
        Step();
    for (int32_t i = 1; i < vertexCount; ++i)
    {
        positions->Set(i, Vector3::op_Addition(positions->Get(i), Vector3::op_Multiply(velocities->Get(i), frame)));
        drawn->SetPosition(i, positions->Get(i));
    }
    positions->Set(0, ownTransform->get_position());
    drawn->SetPosition(0, positions->Get(0));
    if (full)
    {
        OrvexEngine::Vector2 offset = material->get_mainTextureOffset();
        // The offset grows with the time since the last step and drops back when a step moves the
        // vertices one place along. With 10 points and an interval of 0.25, a timer of 0.1 gives
        // 0.1 * 0.4 = 0.04.
        offset.x = offsetStep * (timer / interval);
        material->set_mainTextureOffset(offset);
    }
}
}

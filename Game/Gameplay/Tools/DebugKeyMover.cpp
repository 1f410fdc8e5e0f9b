/*
 * Moves an object along x in two steps a frame, one from the input axis and one a steady drift,
 * both scaled by `speed` and the frame time. Start launches a routine that runs beside Update and
 * turns the change of position between frame ends into `velocity`. The two halves meet in the
 * transform: Update writes it, the routine reads it.
 */
#include "Game/Gameplay/Tools/DebugKeyMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Tools/ToolKeys.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::Tools::DebugKeyMover, GameScripts::kGameAssemblyName, "Tools", "DebugKeyMover", OrvexEngine::MonoBehaviour)
{
    using Game::Tools::DebugKeyMover;
    // These two fields are results worked out while running, so they are public but kept out of
    // the stored scene data, unlike `speed` and `axisName`.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&DebugKeyMover::speed>("speed");
    c.Field<&DebugKeyMover::axisName>("axisName");
    c.Field<&DebugKeyMover::lastPosition>("lastPosition", kState);
    c.Field<&DebugKeyMover::velocity>("velocity", kState);
    c.Constructor<&DebugKeyMover::_ctor>();
    c.Method<&DebugKeyMover::Start>("Start", kMethodPrivate);
    c.Method<&DebugKeyMover::Update>("Update", kMethodPrivate);
    c.Method<&DebugKeyMover::MeasureVelocity>("MeasureVelocity", kMethodPrivate);
}

namespace Game::Tools
{
namespace
{
constexpr float kDebugKeyMoverSpeed = 10.0f;
constexpr OrvexEngine::Vector3 kDebugKeyMoverAxis{1.0f, 0.0f, 0.0f};
}

void DebugKeyMover::_ctor()
{
    speed = kDebugKeyMoverSpeed;
    axisName = System::String::FromUtf8("Horizontal");
}

void DebugKeyMover::Start() { StartCoroutine(MeasureVelocity()); }

void DebugKeyMover::Update()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    OrvexEngine::Transform* here = get_transform();
    // This step uses the speed from before this frame's key checks, the drift below the one after
    // them. At speed 10, axis 1 and a 0.02 s frame each step adds 0.2, so 0.4 in all.
    here->Translate(OrvexEngine::Vector3::op_Multiply(kDebugKeyMoverAxis, OrvexEngine::Input::GetAxis(axisName) * dt * speed));
    if (OrvexEngine::Input::GetKeyDown(ToolKeys::kRight))
        speed = kDebugKeyMoverSpeed;
    if (OrvexEngine::Input::GetKeyUp(ToolKeys::kLeft))
        speed = -kDebugKeyMoverSpeed;
    here->Translate(OrvexEngine::Vector3::op_Multiply(kDebugKeyMoverAxis, speed * dt));
}

System::Collections::IEnumerator* DebugKeyMover::MeasureVelocity() { return Routine(RunMeasureVelocity(this)); }

XELCOR_ITERATOR xelcor::Iterator DebugKeyMover::RunMeasureVelocity(DebugKeyMover* self)
{
    while (OrvexEngine::Application::get_isPlaying())
    {
        // Waiting comes before reading, so the position already holds this frame's moves from
        // Update.
        co_yield Waits::EndOfFrame();
        const OrvexEngine::Vector3 position = self->get_transform()->get_position();
        const float dt = OrvexEngine::Time::get_deltaTime();
        // A frame that took no time has no velocity to measure.
        if (dt > 0.0f)
            self->velocity = OrvexEngine::Vector3::op_Division(OrvexEngine::Vector3::op_Subtraction(position, self->lastPosition), dt);
        // Stored even when the frame took no time, so the next difference starts from the latest
        // position. Going from x 1.0 to 1.4 in 0.02 s gives 20.
        self->lastPosition = position;
    }
}
}

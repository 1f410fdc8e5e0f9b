/*
 * Exposes the engine's particle systems to managed code and spreads play, stop, clear and alive
 * queries over a transform hierarchy. Each of these four operations has a delegate that wraps one
 * Internal_ call and is kept in a static slot after first use. The form with only a bool goes to
 * the form taking self, which fetches the delegate and starts ForEachParticleSystem; that one
 * visits the receiver and, if asked, walks the child transforms. The bool a visitor returns steers
 * the walk and, for IsAlive, feeds the answer. The start values and the particle limit go directly
 * to the engine.
 */
#include "Managed/EngineAPI/Components/ParticleSystem.h"

#include "Managed/EngineAPI/Components/ParticleSystemInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_PARTICLE_SYSTEM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::ParticleSystem::ParticleSystemVisitor, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ParticleSystemVisitor", System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ParticleSystem, OrvexEngine::kEngineImageName, "OrvexEngine", "ParticleSystem",
                    OrvexEngine::Component)
{
    using OrvexEngine::ParticleSystem;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&ParticleSystem::Internal_Play>("Internal_Play");
    c.Method<&ParticleSystem::Internal_Stop>("Internal_Stop");
    c.Method<&ParticleSystem::Internal_Clear>("Internal_Clear");
    c.Method<&ParticleSystem::Internal_IsAlive>("Internal_IsAlive");
    // The cast picks the member overload with exactly these parameters; the form that takes a self
    // argument has a different type and is not registered.
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play)>("Play");
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)>("Play");
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop)>("Stop");
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)>("Stop");
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Clear)>("Clear");
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear)>("Clear");
    c.Method<static_cast<bool (ParticleSystem::*)(bool)>(&ParticleSystem::IsAlive)>("IsAlive");
    c.Method<static_cast<bool (ParticleSystem::*)()>(&ParticleSystem::IsAlive)>("IsAlive");
    c.Method<&ParticleSystem::ForEachParticleSystem>("ForEachParticleSystem");
    c.Method<&ParticleSystem::ForEachChildParticleSystem>("ForEachChildParticleSystem");
    c.Property<&ParticleSystem::get_startDelay>("startDelay");
    c.Property<&ParticleSystem::get_startSpeed, &ParticleSystem::set_startSpeed>("startSpeed");
    c.Property<&ParticleSystem::get_startSize, &ParticleSystem::set_startSize>("startSize");
    c.Property<&ParticleSystem::get_startLifetime, &ParticleSystem::set_startLifetime>("startLifetime");
    c.Property<nullptr, &ParticleSystem::set_maxParticles>("maxParticles");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Disposes of an enumerator however the loop over it ends.
class ChildEnumeratorRelease
{
public:
    explicit ChildEnumeratorRelease(System::Collections::IEnumerator* enumerator) : m_Enumerator(enumerator) {}
    // Destructors are noexcept by default, and a C++ exception out of Dispose would then end the
    // process; noexcept(false) lets one raised on a normal exit from the loop pass on.
    ~ChildEnumeratorRelease() noexcept(false)
    {
        // IDisposable is optional for an IEnumerator, so an enumerator without it is left alone.
        if (auto* disposable = xelcor::IsInstance<System::IDisposable>(m_Enumerator))
            xelcor::CallVirtual<&System::IDisposable::Dispose>(disposable);
    }
    // A copy would dispose of the same enumerator a second time.
    ChildEnumeratorRelease(const ChildEnumeratorRelease&) = delete;
    ChildEnumeratorRelease& operator=(const ChildEnumeratorRelease&) = delete;

private:
    System::Collections::IEnumerator* m_Enumerator;
};

// Takes the slot by reference so that the first call fills the static itself; later calls return
// the same delegate without running make. As make is a plain function pointer, only lambdas
// without captures can be passed.
ParticleSystem::ParticleSystemVisitor* CachedVisitor(ParticleSystem::ParticleSystemVisitor*& slot,
                                                     ParticleSystem::ParticleSystemVisitor* (*make)())
{
    if (slot == nullptr)
        slot = make();
    return slot;
}
}  // namespace

// Null until the matching operation is first used, then kept for later calls.
ParticleSystem::ParticleSystemVisitor* ParticleSystem::s_PlayVisitor = nullptr;
ParticleSystem::ParticleSystemVisitor* ParticleSystem::s_StopVisitor = nullptr;
ParticleSystem::ParticleSystemVisitor* ParticleSystem::s_ClearVisitor = nullptr;
ParticleSystem::ParticleSystemVisitor* ParticleSystem::s_IsAliveVisitor = nullptr;

float ParticleSystem::get_startDelay() { return ParticleSystem_get_startDelay::Invoke(this); }
float ParticleSystem::get_startSpeed() { return ParticleSystem_get_startSpeed::Invoke(this); }
void ParticleSystem::set_startSpeed(float value) { ParticleSystem_set_startSpeed::Invoke(this, value); }
float ParticleSystem::get_startSize() { return ParticleSystem_get_startSize::Invoke(this); }
void ParticleSystem::set_startSize(float value) { ParticleSystem_set_startSize::Invoke(this, value); }
float ParticleSystem::get_startLifetime() { return ParticleSystem_get_startLifetime::Invoke(this); }
void ParticleSystem::set_startLifetime(float value) { ParticleSystem_set_startLifetime::Invoke(this, value); }
void ParticleSystem::set_maxParticles(int32_t value) { ParticleSystem_set_maxParticles::Invoke(this, value); }
// These four take the system as an argument and return bool, the shape a visitor needs, so each
// can be wrapped in a delegate.
bool ParticleSystem::Internal_Play(ParticleSystem* self) { return ParticleSystem_Internal_Play::Invoke(self); }
bool ParticleSystem::Internal_Stop(ParticleSystem* self) { return ParticleSystem_Internal_Stop::Invoke(self); }
bool ParticleSystem::Internal_Clear(ParticleSystem* self) { return ParticleSystem_Internal_Clear::Invoke(self); }
bool ParticleSystem::Internal_IsAlive(ParticleSystem* self) { return ParticleSystem_Internal_IsAlive::Invoke(self); }

void ParticleSystem::Play(bool includeChildren) { Play(this, includeChildren); }
void ParticleSystem::Stop(bool includeChildren) { Stop(this, includeChildren); }
void ParticleSystem::Clear(bool includeChildren) { Clear(this, includeChildren); }
bool ParticleSystem::IsAlive(bool includeChildren) { return IsAlive(this, includeChildren); }

void ParticleSystem::Play(ParticleSystem* self, bool includeChildren)
{
    // The slot is filled before self is checked, so a call on null still leaves the delegate
    // cached. The walk's result is dropped here, as in Stop and Clear.
    ParticleSystemVisitor* visitor =
        CachedVisitor(s_PlayVisitor, [] { return ParticleSystemVisitor::Create<&ParticleSystem::Internal_Play>(); });
    xelcor::NullCheck(self)->ForEachParticleSystem(includeChildren, visitor);
}

void ParticleSystem::Stop(ParticleSystem* self, bool includeChildren)
{
    ParticleSystemVisitor* visitor =
        CachedVisitor(s_StopVisitor, [] { return ParticleSystemVisitor::Create<&ParticleSystem::Internal_Stop>(); });
    xelcor::NullCheck(self)->ForEachParticleSystem(includeChildren, visitor);
}

void ParticleSystem::Clear(ParticleSystem* self, bool includeChildren)
{
    ParticleSystemVisitor* visitor =
        CachedVisitor(s_ClearVisitor, [] { return ParticleSystemVisitor::Create<&ParticleSystem::Internal_Clear>(); });
    xelcor::NullCheck(self)->ForEachParticleSystem(includeChildren, visitor);
}

bool ParticleSystem::IsAlive(ParticleSystem* self, bool includeChildren)
{
    ParticleSystemVisitor* visitor = CachedVisitor(
        s_IsAliveVisitor, [] { return ParticleSystemVisitor::Create<&ParticleSystem::Internal_IsAlive>(); });
    // Unlike the three operations above, this one hands the walk's result to the caller.
    return xelcor::NullCheck(self)->ForEachParticleSystem(includeChildren, visitor);
}

// Visits the receiver first and fetches the transform only if recursive. The child walk is the
// left operand of ||, which keeps it from being short-circuited: a receiver answering true whose
// children give false still yields true.
bool ParticleSystem::ForEachParticleSystem(bool recursive, ParticleSystemVisitor* visitor)
{
    bool result = visitor->Invoke(this);
    // The children are walked even when the receiver already answered true.
    if (recursive)
        result = ForEachChildParticleSystem(get_transform(), visitor) || result;
    return result;
}

// Walks depth-first below transform, whose own system is not visited here. With direct children A
// and B, a true for A's system returns true at once and B is not reached. A child without a live
// system is passed over with everything below it, so a system on a grandchild under a plain
// grouping object is not visited.
bool ParticleSystem::ForEachChildParticleSystem(Transform* transform, ParticleSystemVisitor* visitor)
{
    System::Collections::IEnumerator* children = xelcor::NullCheck(transform)->GetEnumerator();
    // Must exist before the loop starts, so that the enumerator is disposed of on the early return
    // and on an exception as well as at the end.
    ChildEnumeratorRelease release(children);
    while (xelcor::CallVirtual<&System::Collections::IEnumerator::MoveNext>(children))
    {
        auto* child = xelcor::CastClass<Transform>(
            reinterpret_cast<XelcorObject*>(xelcor::CallVirtual<&System::Collections::IEnumerator::get_Current>(children)));
        auto* system = Component::GetComponent<ParticleSystem>(child);
        // A child without a live system ends this branch of the walk.
        if (!Object::op_Implicit(system))
            continue;
        if (visitor->Invoke(system))
            return true;
        ForEachChildParticleSystem(child, visitor);
    }
    // Also the answer for a transform without children.
    return false;
}
}

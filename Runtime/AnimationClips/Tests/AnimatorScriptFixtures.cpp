/*
 * Registers a small set of script types with the Xelcor runtime and implements event methods that
 * append one line of text to a shared list, so the list shows which methods ran, in what order and
 * with which argument. Some methods go further and call back into an animator or destroy an object
 * from inside the call. They find their targets through two global pointers; while those are null,
 * the methods only record. RegisterAnimatorFixtureAssembly gathers the class descriptions built by
 * the macros into one assembly.
 */
#include "Runtime/AnimationClips/Tests/AnimatorScriptFixtures.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"

// The numbers repeat those of the C++ enum, and OnSide records the number rather than the name:
// Right gives "OnSide 1".
XELCOR_DEFINE_ENUM(AnimatorFixture::Side, "AnimatorFixture.dll", "AnimatorFixture", "Side")
{
    c.EnumValue("Left", 0);
    c.EnumValue("Right", 1);
}
// Each entry ties a member function to the name string it is registered under. "Step" is
// registered by SecondReceiver as well.
XELCOR_DEFINE_CLASS(AnimatorFixture::EventReceiver, "AnimatorFixture.dll", "AnimatorFixture", "EventReceiver",
                    OrvexEngine::MonoBehaviour)
{
    using Receiver = AnimatorFixture::EventReceiver;
    c.Method<&Receiver::Step>("Step");
    c.Method<&Receiver::OnFloat>("OnFloat");
    c.Method<&Receiver::OnInt>("OnInt");
    c.Method<&Receiver::OnString>("OnString");
    c.Method<&Receiver::OnSide>("OnSide");
    c.Method<&Receiver::OnEvent>("OnEvent");
    c.Method<&Receiver::OnObject>("OnObject");
    c.Method<&Receiver::OnTransform>("OnTransform");
    c.Method<&Receiver::OnTwo>("OnTwo");
    c.Method<&Receiver::DestroyTarget>("DestroyTarget");
    c.Method<&Receiver::Reenter>("Reenter");
    c.Method<&Receiver::Unbind>("Unbind");
}
XELCOR_DEFINE_CLASS(AnimatorFixture::RootMover, "AnimatorFixture.dll", "AnimatorFixture", "RootMover",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&AnimatorFixture::RootMover::OnAnimatorMove>("OnAnimatorMove");
}
XELCOR_DEFINE_CLASS(AnimatorFixture::SecondReceiver, "AnimatorFixture.dll", "AnimatorFixture", "SecondReceiver",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&AnimatorFixture::SecondReceiver::Step>("Step");
}

XELCOR_DEFINE_CLASS(AnimatorFixture::OwnedBehaviour, "AnimatorFixture.dll", "AnimatorFixture", "OwnedBehaviour",
                    OrvexEngine::StateMachineBehaviour) {}
XELCOR_DEFINE_CLASS(AnimatorFixture::SharedBehaviour, "AnimatorFixture.dll", "AnimatorFixture", "SharedBehaviour",
                    OrvexEngine::StateMachineBehaviour)
{
    // This attribute is all that sets the class apart from OwnedBehaviour, whose registration body
    // is empty.
    c.Attribute<OrvexEngine::SharedBetweenAnimatorsAttribute>();
}

namespace AnimatorFixture
{
// One list for the whole process, built on the first call. Entries stay until a caller clears
// them, and appending takes no lock, so two threads must not record at once.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

namespace
{
// Lets the recording methods take a null string: OnString(nullptr) records "OnString null".
std::string Text(System::String* value) { return value != nullptr ? System::String::ToUtf8(value) : "null"; }
}  // namespace

void EventReceiver::Step() { Calls().push_back("EventReceiver.Step"); }
// std::to_string writes a float with six decimals, so 0.5 is recorded as "OnFloat 0.500000".
void EventReceiver::OnFloat(float value) { Calls().push_back("OnFloat " + std::to_string(value)); }
void EventReceiver::OnInt(int32_t value) { Calls().push_back("OnInt " + std::to_string(value)); }
void EventReceiver::OnString(System::String* value) { Calls().push_back("OnString " + Text(value)); }
// A scoped enum does not convert to a number by itself, hence the cast.
void EventReceiver::OnSide(Side value) { Calls().push_back("OnSide " + std::to_string(int32_t(value))); }
void EventReceiver::OnEvent(OrvexEngine::AnimationEvent* value)
{
    if (value == nullptr)
    {
        Calls().push_back("OnEvent null");
        return;
    }
    // Everything of interest is copied into the text during the call, so the entry does not depend
    // on the event object living on. The order is function name, source, clip instance ID, weight,
    // state and string data.
    Calls().push_back("OnEvent " + Text(value->m_FunctionName) + " source " + std::to_string(value->m_Source) +
                      " clip " + std::to_string(value->m_AnimatorClipInfo.m_ClipInstanceID) + " weight " +
                      std::to_string(value->m_AnimatorClipInfo.m_Weight) + " state " +
                      std::to_string(value->m_AnimatorStateInfo.m_Name) + " data " + Text(value->m_StringParameter));
}
void EventReceiver::OnObject(OrvexEngine::Object* value)
{
    // Tells only whether a wrapper arrived, and does not touch the object behind it.
    Calls().push_back(value != nullptr ? "OnObject wrapper" : "OnObject null");
}
// The argument is left out of the entry, so a null and a real transform record the same text.
void EventReceiver::OnTransform(OrvexEngine::Transform*) { Calls().push_back("OnTransform"); }
void EventReceiver::OnTwo(float, float) { Calls().push_back("OnTwo"); }
::GameObject* gDestroyTarget = nullptr;
::Animator* gReenterAnimator = nullptr;

void EventReceiver::Reenter()
{
    // Recorded before the nested firing, so this entry precedes those of the events it sets off.
    // The method keeps no depth count of its own.
    Calls().push_back("Reenter");
    if (gReenterAnimator != nullptr)
        gReenterAnimator->FireAnimationEvents();
}

void EventReceiver::DestroyTarget()
{
    // Recorded first, since the target may be the object that carries this component; no member is
    // touched after the destruction. The global keeps its old value, so whoever set it has to
    // reset it before another call.
    Calls().push_back("DestroyTarget");
    if (gDestroyTarget != nullptr)
        DestroyObjectImmediate(gDestroyTarget, false);
}

void EventReceiver::Unbind()
{
    Calls().push_back("Unbind");
    if (gReenterAnimator != nullptr)
        gReenterAnimator->ClearObject();
}

void RootMover::OnAnimatorMove()
{
    // The order matters when both globals are set: the animator takes its step while its object
    // still exists, and the destruction comes last.
    Calls().push_back("OnAnimatorMove");
    if (gReenterAnimator != nullptr)
        gReenterAnimator->AnimatorMoveStep();
    if (gDestroyTarget != nullptr)
        DestroyObjectImmediate(gDestroyTarget, false);
}

void SecondReceiver::Step() { Calls().push_back("SecondReceiver.Step"); }

void RegisterAnimatorFixtureAssembly()
{
    // An enum cannot hold a static Class member, so Side's description comes from TypeTraits. A
    // fixture type belongs to the assembly only if it is listed here.
    xelcor::RegisterAssembly(
        "AnimatorFixture.dll",
        {&xelcor::TypeTraits<Side>::Class, &EventReceiver::Class, &SecondReceiver::Class, &OwnedBehaviour::Class, &RootMover::Class,
         &SharedBehaviour::Class});
}
}  // namespace AnimatorFixture

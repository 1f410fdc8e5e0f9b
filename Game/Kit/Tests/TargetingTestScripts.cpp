/*
 * Registers the test classes with the managed runtime and implements listeners that turn calls
 * into lines of text. A delegate or a message reaches a listener, which formats its arguments
 * through NameOfTarget or NamesOf and appends one line to the log in Events(), where tests compare
 * it word for word. The RemoveFrom listeners instead shorten the list they are handed and note
 * nothing. The static members are shared by all tests, and nothing here resets them.
 */
#include "Game/Kit/Tests/TargetingTestScripts.h"

#include <cstdio>

#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/KitTestWorld.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(KitTest::TargetingListeners, KitTest::kFixtureImage, "KitTest", "TargetingListeners", System::Object)
{
    using L = KitTest::TargetingListeners;
    // The only one of the three statics known to the managed class; s_EntriesToRemove and
    // s_HitLists are plain C++ state.
    c.StaticField<&L::s_LastList>("s_LastList");
    c.Method<&L::PostSort>("PostSort");
    c.Method<&L::RemoveFromPostSort>("RemoveFromPostSort");
    c.Method<&L::TargetsChanged>("TargetsChanged");
    c.Method<&L::Accept>("Accept");
    c.Method<&L::Reject>("Reject");
    c.Method<&L::Detected>("Detected");
    c.Method<&L::NotDetected>("NotDetected");
    c.Method<&L::Hit>("Hit");
    c.Method<&L::Start>("Start");
    c.Method<&L::Update>("Update");
    c.Method<&L::TargetUpdate>("TargetUpdate");
    c.Method<&L::IdleUpdate>("IdleUpdate");
    c.Method<&L::Stop>("Stop");
    c.Method<&L::PreFire>("PreFire");
    c.Method<&L::RemoveFromPreFire>("RemoveFromPreFire");
    c.Method<&L::Fire>("Fire");
    c.Method<&L::TriggerSpawned>("TriggerSpawned");
    c.Method<&L::TriggerFire>("TriggerFire");
    c.Method<&L::FireUpdate>("FireUpdate");
    c.Method<&L::HitTarget>("HitTarget");
    c.Method<&L::ListenStart>("ListenStart");
}

XELCOR_DEFINE_CLASS(KitTest::FixedLookAt, KitTest::kFixtureImage, "KitTest", "FixedLookAt", Quillomar::SmoothLookAtConstraint)
{
    // Registered through Virtual, where the other classes here use Method, as it takes the place
    // of the look-at's own GetLookVector.
    c.Virtual<&KitTest::FixedLookAt::GetLookVector>("GetLookVector");
}

XELCOR_DEFINE_CLASS(KitTest::MessageReceiver, KitTest::kFixtureImage, "KitTest", "MessageReceiver", OrvexEngine::MonoBehaviour)
{
    using R = KitTest::MessageReceiver;
    // Messages find these methods by the registered string, so a changed name would still compile
    // but no longer match its message.
    c.Method<&R::OnFireControllerStart>("OnFireControllerStart");
    c.Method<&R::OnFireControllerFire>("OnFireControllerFire");
    c.Method<&R::OnTargetableDetected>("OnTargetableDetected");
    c.Method<&R::OnTargetTrackerPostSort>("OnTargetTrackerPostSort");
}

namespace KitTest
{
// A test that changes this leaves the new value behind for later tests unless it sets it back.
int32_t TargetingListeners::s_EntriesToRemove = 1;
Quillomar::TargetList* TargetingListeners::s_LastList = nullptr;
std::vector<const void*> TargetingListeners::s_HitLists;

std::string NameOfTarget(const Quillomar::Target& target)
{
    // The engine's conversion to bool is false for a destroyed object as well as for null, so the
    // name is read only from a living one.
    if (!OrvexEngine::Object::op_Implicit(target.gameObject))
        return "(none)";
    return System::String::ToUtf8(target.gameObject->get_name());
}

// Joins the names with single spaces and none at the ends: targets a and b give "a b", an empty
// list gives "". The list is dereferenced at once, so it must not be null.
std::string NamesOf(Quillomar::TargetList* targets)
{
    std::string names;
    for (const Quillomar::Target& target : *targets)
        names += (names.empty() ? "" : " ") + NameOfTarget(target);
    return names;
}

namespace
{
void Note(const std::string& line) { Events().push_back(line); }

void RemoveFromEnd(Quillomar::TargetList* targets)
{
    // Taking from the end leaves the order of the rest alone: removing 2 from a, b, c leaves a.
    // The count check ends the loop early on a list shorter than the number asked for.
    for (int32_t i = 0; i < TargetingListeners::s_EntriesToRemove && targets->get_Count() > 0; ++i)
        targets->RemoveAt(targets->get_Count() - 1);
}
}

void TargetingListeners::PostSort(Quillomar::TargetTracker*, Quillomar::TargetList* targets)
{
    // Keeps the list itself and not a copy. The noted line holds the names as they were at this
    // call, while s_LastList shows whatever later edits make of that list.
    s_LastList = targets;
    Note("postsort " + NamesOf(targets));
}
void TargetingListeners::RemoveFromPostSort(Quillomar::TargetTracker*, Quillomar::TargetList* targets) { RemoveFromEnd(targets); }
void TargetingListeners::TargetsChanged(Quillomar::TargetTracker* tracker) { Note("changed " + NamesOf(tracker->targets)); }
bool TargetingListeners::Accept(Quillomar::TargetTracker*, Quillomar::Target target)
{
    // Noted before the answer is given, so the log shows which targets were asked about, and in
    // what order.
    Note("accept " + NameOfTarget(target));
    return true;
}
bool TargetingListeners::Reject(Quillomar::TargetTracker*, Quillomar::Target target)
{
    Note("reject " + NameOfTarget(target));
    return false;
}
void TargetingListeners::Detected(Quillomar::TargetTracker* tracker) { Note("detected by " + System::String::ToUtf8(tracker->get_name())); }
void TargetingListeners::NotDetected(Quillomar::TargetTracker* tracker)
{
    Note("not detected by " + System::String::ToUtf8(tracker->get_name()));
}
void TargetingListeners::Hit(Quillomar::EventInfoList* eventInfoList, Quillomar::Target target)
{
    // Stored as a bare address, which lets a test tell whether two hits were handed the same list.
    s_HitLists.push_back(eventInfoList);
    std::string line = "hit " + NameOfTarget(target);
    for (const Quillomar::EventInfo& info : *eventInfoList)
    {
        char text[96];
        std::snprintf(text, sizeof text, " %s@%g", System::String::ToUtf8(info.name).c_str(), info.hitTime);
        line += text;
    }
    Note(line);
}
void TargetingListeners::Start() { Note("start"); }
void TargetingListeners::Update() { Note("update"); }
void TargetingListeners::TargetUpdate(Quillomar::TargetList* targets) { Note("target update " + NamesOf(targets)); }
void TargetingListeners::IdleUpdate() { Note("idle"); }
void TargetingListeners::Stop() { Note("stop"); }
void TargetingListeners::PreFire(Quillomar::TargetList* targets) { Note("prefire " + NamesOf(targets)); }
void TargetingListeners::RemoveFromPreFire(Quillomar::TargetList* targets) { RemoveFromEnd(targets); }
void TargetingListeners::Fire(Quillomar::TargetList* targets) { Note("fire " + NamesOf(targets)); }
void TargetingListeners::TriggerSpawned(Quillomar::EventTrigger*) { Note("trigger spawned"); }
void TargetingListeners::TriggerFire(Quillomar::TargetList* targets) { Note("trigger fire " + NamesOf(targets)); }
void TargetingListeners::FireUpdate(float progress)
{
    char text[32];
    // Two fixed decimals keep the line comparable: 0.5 gives "progress 0.50".
    std::snprintf(text, sizeof text, "progress %.2f", progress);
    Note(text);
}
void TargetingListeners::HitTarget(Quillomar::Target target) { Note("hit target " + NameOfTarget(target)); }
void TargetingListeners::ListenStart() { Note("listen start"); }

// The receiver's own name leads the line, so a test with several receivers can tell which object
// got the message.
void MessageReceiver::OnFireControllerStart() { Note(System::String::ToUtf8(get_name()) + " got OnFireControllerStart"); }
void MessageReceiver::OnFireControllerFire(Quillomar::TargetList* targets)
{
    Note(System::String::ToUtf8(get_name()) + " got OnFireControllerFire " + NamesOf(targets));
}
void MessageReceiver::OnTargetableDetected(Quillomar::TargetTracker*) { Note(System::String::ToUtf8(get_name()) + " got OnTargetableDetected"); }
void MessageReceiver::OnTargetTrackerPostSort(Quillomar::TrackerMessageData data)
{
    // Writes the same field as TargetingListeners::PostSort, so whichever of the two ran last
    // decides what it points to.
    TargetingListeners::s_LastList = data.targets;
    Note(System::String::ToUtf8(get_name()) + " got OnTargetTrackerPostSort " + NamesOf(data.targets));
}
}

/*
 * Defines three script classes whose messages append what they see to static lists, which the
 * tests read afterwards. A collision message goes through NoteCollision, which copies the argument
 * into a CollisionNote; a trigger message becomes one line of text through NoteTrigger.
 * FallWatcher also samples its body's velocity in each FixedUpdate. The lists live as long as the
 * process, so a test has to clear them before it starts. RegisterPhysicsScriptFixtures ties the
 * classes to the assembly name that their definitions use.
 */
#include "artifacts/generated/common/runtime/Tests/PhysicsScriptFixtures.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"

XELCOR_DEFINE_CLASS(PhysicsScriptFixture::FallWatcher, "EngineBindingsFixture.dll", "PhysicsScriptFixture", "FallWatcher",
                    OrvexEngine::MonoBehaviour)
{
    using PhysicsScriptFixture::FallWatcher;
    // The string is the name the method has on the managed side, so it has to match the message
    // the engine sends, letter for letter.
    c.Method<&FallWatcher::FixedUpdate>("FixedUpdate");
    c.Method<&FallWatcher::OnCollisionEnter>("OnCollisionEnter");
}

XELCOR_DEFINE_CLASS(PhysicsScriptFixture::CollisionWatcher, "EngineBindingsFixture.dll", "PhysicsScriptFixture",
                    "CollisionWatcher", OrvexEngine::MonoBehaviour)
{
    c.Method<&PhysicsScriptFixture::CollisionWatcher::OnCollisionEnter>("OnCollisionEnter");
}

XELCOR_DEFINE_CLASS(PhysicsScriptFixture::TriggerWatcher, "EngineBindingsFixture.dll", "PhysicsScriptFixture", "TriggerWatcher",
                    OrvexEngine::MonoBehaviour)
{
    using PhysicsScriptFixture::TriggerWatcher;
    c.Method<&TriggerWatcher::OnTriggerEnter>("OnTriggerEnter");
    c.Method<&TriggerWatcher::OnTriggerExit>("OnTriggerExit");
}

namespace PhysicsScriptFixture
{
namespace
{
std::string NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }

// Counts the contacts a foreach over the collision visits.
int32_t EnumeratedContacts(OrvexEngine::Collision* collision)
{
    // MoveNext is looked up on the enumerator's runtime class and invoked by reflection. Its
    // result comes back as a boxed bool, which is unboxed on each turn until it reads false.
    XelcorObject* enumerator = reinterpret_cast<XelcorObject*>(collision->GetEnumerator());
    XelcorMethod* moveNext = xelcor_api_class_get_method_from_name(xelcor_api_object_get_class(enumerator), "MoveNext", 0);
    int32_t count = 0;
    while (*static_cast<bool*>(xelcor_api_object_unbox(xelcor_api_runtime_invoke(moveNext, enumerator, nullptr, nullptr))))
        ++count;
    return count;
}

void NoteCollision(OrvexEngine::MonoBehaviour* receiver, OrvexEngine::Collision* collision)
{
    CollisionNote note;
    note.receiver = NameOf(receiver);
    note.gameObjectID = collision->get_gameObject()->GetInstanceID();
    note.transformID = collision->get_transform()->GetInstanceID();
    // The engine's own inequality operator is used instead of a pointer comparison, because it
    // also counts a destroyed object as null.
    note.hasRigidbody = OrvexEngine::Object::op_Inequality(collision->get_rigidbody(), nullptr);
    note.contactCount = collision->get_contacts()->Length();
    note.contactsEnumerated = EnumeratedContacts(collision);
    // With no contacts there is no element 0 to read, and firstPoint stays at its zero default.
    if (note.contactCount > 0)
        note.firstPoint = collision->get_contacts()->At(0).get_point();
    note.relativeVelocity = collision->get_relativeVelocity();
    note.impulse = collision->get_impulse();
    CollisionNotes().push_back(note);
}

void NoteTrigger(OrvexEngine::MonoBehaviour* receiver, const char* message, OrvexEngine::Collider* other)
{
    TriggerNotes().push_back(NameOf(receiver) + " " + message + " " + NameOf(other->get_gameObject()));
}
}  // namespace

std::vector<std::string>& TriggerNotes()
{
    // A function-local static is built on first use, so the list is ready whatever order the files
    // are initialized in.
    static std::vector<std::string> notes;
    return notes;
}

std::vector<CollisionNote>& CollisionNotes()
{
    static std::vector<CollisionNote> notes;
    return notes;
}

std::vector<float>& FallVelocities()
{
    static std::vector<float> velocities;
    return velocities;
}

void FallWatcher::FixedUpdate()
{
    // This samples the velocity before the physics step that follows, so the first entry is the
    // velocity the body started with.
    FallVelocities().push_back(GetComponent<OrvexEngine::Rigidbody>()->get_velocity().y);
}

void FallWatcher::OnCollisionEnter(OrvexEngine::Collision* collision) { NoteCollision(this, collision); }
void CollisionWatcher::OnCollisionEnter(OrvexEngine::Collision* collision) { NoteCollision(this, collision); }
void TriggerWatcher::OnTriggerEnter(OrvexEngine::Collider* other) { NoteTrigger(this, "OnTriggerEnter", other); }
void TriggerWatcher::OnTriggerExit(OrvexEngine::Collider* other) { NoteTrigger(this, "OnTriggerExit", other); }

void RegisterPhysicsScriptFixtures()
{
    // The assembly name has to equal the one given in each class definition above, and a new
    // script class has to be added to this list too.
    xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&FallWatcher::Class, &CollisionWatcher::Class, &TriggerWatcher::Class});
}

ScriptingClassPtr FallWatcherClass() { return xelcor::ClassOf<FallWatcher*>(); }
ScriptingClassPtr CollisionWatcherClass() { return xelcor::ClassOf<CollisionWatcher*>(); }
ScriptingClassPtr TriggerWatcherClass() { return xelcor::ClassOf<TriggerWatcher*>(); }
}

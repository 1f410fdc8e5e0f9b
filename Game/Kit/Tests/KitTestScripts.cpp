/*
 * Binds the fixture classes to the managed runtime under the KitTests image and gives them bodies
 * that append lines of text to one shared list. Pool messages and start calls reach instance
 * methods through the names bound in the class blocks, while hooks and callbacks land in the
 * statics of PoolHooks. Tests then compare the list with an expected sequence, so both the wording
 * and the order of the entries matter. The list and the statics outlive a test and have to be
 * reset between tests.
 */
#include "Game/Kit/Tests/KitTestScripts.h"

#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Tests/KitTestWorld.h"
#include "Game/Kit/Tests/TargetingTestScripts.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(KitTest::PoolMessageRecorder, KitTest::kFixtureImage, "KitTest", "PoolMessageRecorder", OrvexEngine::MonoBehaviour)
{
    c.Method<&KitTest::PoolMessageRecorder::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&KitTest::PoolMessageRecorder::OnReturnedToPool>("OnReturnedToPool");
}

XELCOR_DEFINE_CLASS(KitTest::TakenWithoutPool, KitTest::kFixtureImage, "KitTest", "TakenWithoutPool", OrvexEngine::MonoBehaviour)
{
    // The same message name as in PoolMessageRecorder, here without a parameter, so a sender that
    // finds handlers by name meets both signatures.
    c.Method<&KitTest::TakenWithoutPool::OnTakenFromPool>("OnTakenFromPool");
}

XELCOR_DEFINE_CLASS(KitTest::PlainScript, KitTest::kFixtureImage, "KitTest", "PlainScript", OrvexEngine::MonoBehaviour)
{
    c.Method<&KitTest::PlainScript::Update>("Update");
}

XELCOR_DEFINE_CLASS(KitTest::PoolLookupAtStart, KitTest::kFixtureImage, "KitTest", "PoolLookupAtStart", OrvexEngine::MonoBehaviour)
{
    c.Field<&KitTest::PoolLookupAtStart::poolName>("poolName");
    c.Method<&KitTest::PoolLookupAtStart::Start>("Start");
}

XELCOR_DEFINE_CLASS(KitTest::PoolHooks, KitTest::kFixtureImage, "KitTest", "PoolHooks", System::Object)
{
    using KitTest::PoolHooks;
    c.StaticField<&PoolHooks::s_HandedBack>("s_HandedBack");
    c.Method<&PoolHooks::HandBack>("HandBack");
    c.Method<&PoolHooks::RecordDestroy>("RecordDestroy");
    c.Method<&PoolHooks::FirstCallback>("FirstCallback");
    c.Method<&PoolHooks::SecondCallback>("SecondCallback");
}

namespace KitTest
{
namespace
{
std::string NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }

// The object's name is read at the time of the call, so a rename made before the message shows up
// in the entry. An object "Coin001" taken from pool "Coins" gives "Coin001.taken Coins"; with a
// null pool the entry ends after "taken".
void RecordMessage(OrvexEngine::Component* component, const char* event, Quillomar::SpawnPool* pool)
{
    std::string entry = NameOf(component->get_gameObject()) + "." + event;
    if (pool != nullptr)
        entry += " " + System::String::ToUtf8(pool->poolName);
    Events().push_back(entry);
}
}

void RegisterKitTestScripts()
{
    // A new fixture class needs an entry here besides its definition block, since this list is
    // what the image is registered with.
    xelcor::RegisterAssembly(kFixtureImage, {&PoolMessageRecorder::Class, &TakenWithoutPool::Class, &PlainScript::Class,
                                             &PoolLookupAtStart::Class, &PoolHooks::Class,
                                             &TargetingListeners::Class, &MessageReceiver::Class, &FixedLookAt::Class});
}

std::vector<std::string>& Events()
{
    // Built on the first call, so the list exists whichever caller comes first, and the returned
    // reference stays valid between tests.
    static std::vector<std::string> events;
    return events;
}

void ResetKitTestScripts()
{
    Events().clear();
    PoolHooks::s_HandedBack = nullptr;
    // Goes back to 1 rather than 0, so a test that changed the number does not alter the next one.
    TargetingListeners::s_EntriesToRemove = 1;
    TargetingListeners::s_LastList = nullptr;
    TargetingListeners::s_HitLists.clear();
}

void PoolMessageRecorder::OnTakenFromPool(Quillomar::SpawnPool* pool) { RecordMessage(this, "taken", pool); }
void PoolMessageRecorder::OnReturnedToPool(Quillomar::SpawnPool* pool) { RecordMessage(this, "returned", pool); }
void TakenWithoutPool::OnTakenFromPool() { RecordMessage(this, "taken", nullptr); }

void PoolLookupAtStart::Start()
{
    Quillomar::SpawnPool* pool = nullptr;
    // Only the flag is recorded; the pool pointer is there because the lookup needs somewhere to
    // write. An object "Looker" that finds "Coins" gives "Looker.found Coins".
    bool found = Quillomar::PoolRegistry::Pools()->TryGetValue(poolName, &pool);
    Events().push_back(NameOf(get_gameObject()) + (found ? ".found " : ".missing ") + System::String::ToUtf8(poolName));
}

OrvexEngine::GameObject* PoolHooks::s_HandedBack = nullptr;

OrvexEngine::GameObject* PoolHooks::HandBack(OrvexEngine::GameObject* prefab, OrvexEngine::Vector3, OrvexEngine::Quaternion)
{
    Events().push_back("hook.instantiate " + NameOf(prefab));
    // Position and rotation are ignored, and no clone is made: the caller gets the object the test
    // stored beforehand, or null if it stored none.
    return s_HandedBack;
}

void PoolHooks::RecordDestroy(OrvexEngine::GameObject* instance) { Events().push_back("hook.destroy " + NameOf(instance)); }
void PoolHooks::FirstCallback(Quillomar::SpawnPool* pool) { Events().push_back("first " + System::String::ToUtf8(pool->poolName)); }
void PoolHooks::SecondCallback(Quillomar::SpawnPool* pool) { Events().push_back("second " + System::String::ToUtf8(pool->poolName)); }
}

/*
 * Checks how a script class becomes a MonoScriptCache: the script type it is given, the table of
 * method slots filled from the class, and the reference count that decides how long the cache
 * lives. Slot tests build a cache through the fixture's helper and read the slots, with a
 * LogCapture opened first so that errors raised during the build are caught. Sharing tests retain
 * and release by hand, because the count and the registry's answer at each step are what they
 * check. The script type messages need no scripting runtime fixture and are tested as plain text.
 */
#include <gtest/gtest.h>

#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MonoScriptCacheTest : public ScriptingTest
{
protected:
    // A cache of its own for the class, released when the test ends.
    MonoScriptCache* Build(const char* className)
    {
        // A null name stands for a class that was not found. The null class is passed on, so a
        // test can look at the cache built for a missing script.
        ScriptingClassPtr klass = className != nullptr ? FixtureClass(className) : nullptr;
        MonoScriptCache* cache = BuildScriptCache(ScriptClassNameText(klass), klass, nullptr);
        m_Built.push_back(cache);
        return cache;
    }
    void TearDown() override
    {
        for (MonoScriptCache* cache : m_Built)
            ReleaseScriptCache(cache);
        ScriptingTest::TearDown();
    }
    static const char* OwnerOf(ScriptingMethodHandle method)
    {
        // Answers the class that declares the method, not the class the cache was built for, which
        // is how a test tells an override from an inherited method. An empty handle gets a
        // readable text, as there is no method to ask.
        return method.IsEmpty() ? "(none)" : ScriptingClassGetName(ScriptingMethodGetClass(method));
    }

    std::vector<MonoScriptCache*> m_Built;
};

TEST_F(MonoScriptCacheTest, TheMostDerivedUpdateWins)
{
    LogCapture log;
    MonoScriptCache* cache = Build("Mover");
    EXPECT_EQ(cache->scriptType, kScriptTypeMonoBehaviour);
    // Mover has its own Update, so that one fills the slot. Its Awake comes from BaseMover, which
    // shows that the search goes on up the base classes.
    EXPECT_STREQ(OwnerOf(cache->methods[kScriptMethodUpdate]), "Mover");
    EXPECT_STREQ(OwnerOf(cache->methods[kScriptMethodAwake]), "BaseMover");
    // A message that no class in the chain handles leaves an empty slot and logs nothing.
    EXPECT_TRUE(cache->methods[kScriptMethodLateUpdate].IsEmpty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(MonoScriptCacheTest, CoroutinesFillOnlyTheirOwnSlots)
{
    LogCapture log;
    MonoScriptCache* cache = Build("CoroutineScript");
    // A Start that is a coroutine goes into a slot of its own and leaves the plain Start slot
    // empty, so a caller has to look at both. Update has no coroutine form: it is refused with an
    // error and its slot stays empty.
    EXPECT_FALSE(cache->methods[kScriptMethodCoroutineStart].IsEmpty());
    EXPECT_TRUE(cache->methods[kScriptMethodStart].IsEmpty());
    EXPECT_TRUE(cache->methods[kScriptMethodUpdate].IsEmpty());
    // Stops the test here when nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Script error (CoroutineScript): Update() can not be a coroutine.");
}

TEST_F(MonoScriptCacheTest, BuiltinMethodsMayNotTakeParameters)
{
    LogCapture log;
    MonoScriptCache* cache = Build("AwakeWithParameter");
    // The refused method is not kept, so the slot looks the same as for a class without Awake.
    EXPECT_TRUE(cache->methods[kScriptMethodAwake].IsEmpty());
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Script error (AwakeWithParameter): Awake() can not take parameters.");
}

TEST_F(MonoScriptCacheTest, UnusableClassesKeepEmptySlots)
{
    struct Case
    {
        const char* className;
        int32_t scriptType;
    };
    // The check on the slots below relies on the unusable script types being negative and the
    // usable ones not.
    const Case kCases[] = {
        {"AbstractScript", kScriptTypeAbstract},
        {"Walker", kScriptTypeNotDerived},
        {nullptr, kScriptTypeClassNotFound},
        {"SettingsAsset", kScriptTypeScriptableObject},
    };
    for (const Case& c : kCases)
    {
        MonoScriptCache* cache = Build(c.className);
        EXPECT_EQ(cache->scriptType, c.scriptType) << (c.className ? c.className : "(none)");
        // Unusable classes get no slots at all; a usable one gets the built-in and message slots.
        EXPECT_EQ(cache->methods.empty(), c.scriptType < 0);
    }
    // A missing class still has a name text, so a cache can be named and hashed for it too.
    EXPECT_EQ(ScriptClassNameText(nullptr), "ClassNotFound");
    EXPECT_EQ(ScriptClassNameText(FixtureClass("Mover")), "MonoFixture:MonoFixture:Mover");
}

TEST_F(MonoScriptCacheTest, BehavioursOfOneClassShareOneCache)
{
    ScriptingClassPtr mover = FixtureClass("Mover");
    MonoScriptCache* first = GetOrCreateScriptCache(mover, nullptr);
    RetainScriptCache(first);
    MonoScriptCache* second = GetOrCreateScriptCache(mover, nullptr);
    RetainScriptCache(second);
    // The second request finds the cache that the first one registered, so both pointers are the
    // same object.
    EXPECT_EQ(first, second);
    // Two holders and the registry; the builder's own reference went to the registry.
    EXPECT_EQ(first->referenceCount.load(), 3);
    // Copied now because the cache may be gone after the last release, while the hash is still
    // needed to ask the registry.
    const uint32_t hash = first->nameHash;
    ReleaseScriptCache(first);
    // This release took the count from 3 to 2, and the remaining holder keeps the cache findable.
    // The next one leaves only the registry's own reference, and the cache then drops out of the
    // registry.
    EXPECT_EQ(GetMonoManager().FindScriptCache(hash), second);
    ReleaseScriptCache(second);
    EXPECT_EQ(GetMonoManager().FindScriptCache(hash), nullptr);
}

TEST_F(MonoScriptCacheTest, MessageParametersMustFitTheMessage)
{
    const MessageIdentifier* trigger = nullptr;
    // Finds the message by name, as its index depends on the engine's message list. The pointer
    // stays null when the name is not in the list.
    for (const MessageIdentifier* message : GetMessageIdentifierList())
        trigger = std::string(message->name) == "OnTriggerEnter" ? message : trigger;
    ASSERT_NE(trigger, nullptr);
    // A negative index would wrap to a huge slot number in the conversion below.
    ASSERT_GE(trigger->messageIndex, 0);
    // The built-in methods come first in the table and the messages follow in index order, so a
    // message with index 3 sits at kBuiltinScriptMethodCount + 3.
    const size_t slot = size_t(kBuiltinScriptMethodCount + trigger->messageIndex);
    struct Case
    {
        const char* className;
        bool accepted;
        const char* error;
    };
    const Case kCases[] = {
        {"TriggerByCollider", true, nullptr},
        {"TriggerByObject", true, nullptr},
        {"TriggerByString", false,
         "Script error: OnTriggerEnter\nThis message parameter has to be of type: Collider\nThe message will be ignored."},
        {"TriggerWithTwoParameters", false, "Script error: OnTriggerEnter\nThe message must have 0 or 1 parameters.\nThe message will be ignored."},
    };
    for (const Case& c : kCases)
    {
        // A capture for each case, so that an error logged for one class is not counted against
        // the next.
        LogCapture log;
        MonoScriptCache* cache = Build(c.className);
        ASSERT_GT(cache->methods.size(), slot);
        EXPECT_EQ(!cache->methods[slot].IsEmpty(), c.accepted) << c.className;
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(c.error, kLogTypeError)) << c.className;
        else
            EXPECT_EQ(log.Count(), 0u) << c.className;
    }
}

TEST(ScriptTypeErrorMessage, NamesTheClassOrUnknown)
{
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeAbstract, "Enemy"),
              "The class named 'Enemy' is abstract. The script class can't be abstract!");
    // An empty class name is replaced by 'Unknown'. The missing-script text below ignores the
    // name, and a usable type gives an empty text.
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeNotDerived, ""),
              "The class named 'Unknown' is not derived from MonoBehaviour or ScriptableObject!");
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeClassNotFound, "X"), "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeMonoBehaviour, "X"), "");
}
}  // namespace

// A second cache under a hash the registry already holds is not registered; its last user
// frees it (LeakSanitizer reports it otherwise).
TEST_F(MonoScriptCacheTest, ACacheTheRegistryDoesNotHoldLivesAsLongAsItsUsers)
{
    ScriptingClassPtr mover = FixtureClass("Mover");
    MonoScriptCache* registered = GetOrCreateScriptCache(mover, nullptr);
    RetainScriptCache(registered);
    // Building directly skips the lookup that GetOrCreateScriptCache does, which is how two caches
    // with the same hash come to exist.
    MonoScriptCache* twin = BuildScriptCache(ScriptClassNameText(mover), mover, nullptr);
    RetainScriptCache(twin);
    EXPECT_EQ(GetMonoManager().FindScriptCache(twin->nameHash), registered);
    // Only this test holds the twin. A registered cache with one holder has a count of 2, as the
    // registry holds it as well.
    EXPECT_EQ(twin->referenceCount.load(), 1);
    ReleaseScriptCache(twin);
    // Letting go of the twin must not touch the registered cache, although both have the same
    // hash.
    EXPECT_EQ(registered->referenceCount.load(), 2);
    ReleaseScriptCache(registered);
    // The hash is worked out again from the class, because the cache that stored it may be freed
    // by now.
    EXPECT_EQ(GetMonoManager().FindScriptCache(ScriptClassNameHash(ScriptClassNameText(mover))), nullptr);
}

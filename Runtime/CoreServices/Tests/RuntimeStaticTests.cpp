/*
 * Follows objects held by static records through creation and destruction. The creation mode
 * decides whether an object appears at once, when the registry runs its initialisers, or on an
 * explicit request. The cleanups remove it in each of these modes. Most tests use a registry of
 * their own so that they can run both phases by hand, and a counter of live objects shows whether
 * constructors and destructors really ran.
 */
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
// Has no constructor of its own, so its contents show what the storage was filled with. Its 64 +
// 16 bytes leave no padding, which lets memcmp compare the whole object.
struct ApplicationInfoLike
{
    uint64_t words[8];
    int values[4];
};

struct CountedObject
{
    // Goes up on construction and down on destruction. Tests expect it to be 0 again at their end,
    // so a leaked object would upset later ones.
    static int sLive;
    // Reading 42 back proves that the constructor ran and that the storage was not just cleared.
    int payload = 42;
    CountedObject() { ++sLive; }
    ~CountedObject() { --sLive; }
};
int CountedObject::sLive = 0;

// Registered by the static initialiser, created by the runtime start-up's initialisers.
RuntimeStatic<ApplicationInfoLike> gStartupCreated(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateAtStartup, 0);
}

TEST(RuntimeStatic, AStartupRecordIsCreatedZeroFilledByTheRuntimeStartup)
{
    // Relies on the start-up initialisers having run before the tests, as nothing here creates the
    // object.
    ApplicationInfoLike* object = gStartupCreated.Get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 16, 0u);
    const ApplicationInfoLike zero{};
    EXPECT_EQ(std::memcmp(object, &zero, sizeof(zero)), 0);
    EXPECT_EQ(gStartupCreated.Label(), kMemManager);
    EXPECT_STREQ(gStartupCreated.RootName(), "");
    EXPECT_STREQ(gStartupCreated.AreaName(), "");
}

TEST(RuntimeStatic, NamesAreCutTo31CharactersAndNullGivesEmpty)
{
    InitCleanupRegistry registry;
    const std::string forty(40, 'r');
    RuntimeStatic<CountedObject> record(kMemManager, 16, forty.c_str(), "Area", kRuntimeStaticCreateOnDemand, 0,
                                        registry);
    EXPECT_EQ(std::string(record.RootName()), forty.substr(0, 31));
    EXPECT_STREQ(record.AreaName(), "Area");
    RuntimeStatic<CountedObject> unnamed(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateOnDemand, 0, registry);
    EXPECT_STREQ(unnamed.RootName(), "");
    EXPECT_STREQ(unnamed.AreaName(), "");
}

TEST(RuntimeStatic, StartupModeIsCreatedByTheInitialisersAndDestroyedByTheCleanups)
{
    // Declared before the record, so it is destroyed after it.
    auto registry = std::make_unique<InitCleanupRegistry>();
    RuntimeStatic<CountedObject> record(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateAtStartup, 0, *registry);
    EXPECT_EQ(record.Get(), nullptr);
    registry->RunInitializers();
    ASSERT_NE(record.Get(), nullptr);
    EXPECT_EQ(record.Get()->payload, 42);
    EXPECT_EQ(CountedObject::sLive, 1);
    registry->RunCleanups();
    EXPECT_EQ(record.Get(), nullptr);
    EXPECT_EQ(CountedObject::sLive, 0);
}

TEST(RuntimeStatic, AtOnceModeCreatesImmediatelyAndOnDemandWaitsForEnsureCreated)
{
    auto registry = std::make_unique<InitCleanupRegistry>();
    RuntimeStatic<CountedObject> atOnce(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateAtOnce, 0, *registry);
    RuntimeStatic<CountedObject> onDemand(kMemManager, 64, nullptr, nullptr, kRuntimeStaticCreateOnDemand, 0,
                                          *registry);
    EXPECT_NE(atOnce.Get(), nullptr);
    registry->RunInitializers();
    EXPECT_EQ(onDemand.Get(), nullptr);
    onDemand.EnsureCreated();
    CountedObject* created = onDemand.Get();
    ASSERT_NE(created, nullptr);
    // An alignment of 64 is far stricter than the type needs, so passing shows that the requested
    // value was used.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(created) % 64, 0u);
    // The second call must keep the existing object: a new one would change the pointer or raise
    // the count to 3.
    onDemand.EnsureCreated();
    EXPECT_EQ(onDemand.Get(), created);
    EXPECT_EQ(CountedObject::sLive, 2);
    // Also destroys the object made on demand after the initialisers had already run.
    registry->RunCleanups();
    EXPECT_EQ(atOnce.Get(), nullptr);
    EXPECT_EQ(onDemand.Get(), nullptr);
    EXPECT_EQ(CountedObject::sLive, 0);
}

TEST(RuntimeStatic, DestroyWithoutAnObjectOnlyLeavesTheInstanceNull)
{
    InitCleanupRegistry registry;
    RuntimeStatic<CountedObject> record(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateOnDemand, 0, registry);
    record.Destroy();
    EXPECT_EQ(record.Get(), nullptr);
    // A destructor run without an object would take the count to -1.
    EXPECT_EQ(CountedObject::sLive, 0);
    registry.RunCleanups();
    EXPECT_EQ(record.Get(), nullptr);
}

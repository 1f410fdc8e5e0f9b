/*
 * Checks the order in which InitCleanupRegistry runs paired init and cleanup functions. The tests
 * register recording functions with a NamedEntry as user data; each call appends its name to a
 * shared list, which is then compared with the expected sequence. An init pass sorts the table by
 * order and runs what has not been initialised yet, and cleanups walk the table backwards. The
 * last test uses the process-wide registry instead of one of its own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
// What ran, in order: "init:<name>" and "cleanup:<name>".
std::vector<std::string> gInitCleanupCalls;

// Passed to the registry as a bare pointer, so an entry has to live until the last pass that calls
// its functions.
struct NamedEntry
{
    const char* name;
};

void RecordInit(void* userData)
{
    gInitCleanupCalls.push_back(std::string("init:") + static_cast<NamedEntry*>(userData)->name);
}

void RecordCleanup(void* userData)
{
    gInitCleanupCalls.push_back(std::string("cleanup:") + static_cast<NamedEntry*>(userData)->name);
}

struct InitCleanupFixture : testing::Test
{
    std::unique_ptr<InitCleanupRegistry> registry = std::make_unique<InitCleanupRegistry>();
    // The list is global and would otherwise still hold the calls of the previous test.
    InitCleanupFixture() { gInitCleanupCalls.clear(); }
};

using Calls = std::vector<std::string>;
}

TEST_F(InitCleanupFixture, InitsRunByAscendingOrderAndCleanupsInReverse)
{
    NamedEntry late{"late"}, early{"early"}, middle{"middle"};
    registry->Register(RecordInit, RecordCleanup, 1, &late);
    registry->Register(RecordInit, RecordCleanup, -1, &early);
    registry->Register(RecordInit, RecordCleanup, 0, &middle);
    registry->RunInitializers();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"init:early", "init:middle", "init:late"}));
    gInitCleanupCalls.clear();
    registry->RunCleanups();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"cleanup:late", "cleanup:middle", "cleanup:early"}));
}

TEST_F(InitCleanupFixture, WithoutAnInitPassCleanupsRunInReverseRegistrationOrder)
{
    NamedEntry a{"a"}, b{"b"}, c{"c"};
    registry->Register(RecordInit, RecordCleanup, 1, &a);
    registry->Register(RecordInit, RecordCleanup, -1, &b);
    registry->Register(RecordInit, RecordCleanup, 0, &c);
    // Only an init pass sorts the table, so the orders 1, -1 and 0 have no effect here.
    registry->RunCleanups();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"cleanup:c", "cleanup:b", "cleanup:a"}));
}

TEST_F(InitCleanupFixture, EntriesMayLackEitherFunction)
{
    NamedEntry cleanupOnly{"cleanupOnly"}, initOnly{"initOnly"};
    // A null function is skipped, while the other half of the pair still runs.
    registry->Register(nullptr, RecordCleanup, 0, &cleanupOnly);
    registry->Register(RecordInit, nullptr, 0, &initOnly);
    registry->RunInitializers();
    registry->RunCleanups();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"init:initOnly", "cleanup:cleanupOnly"}));
}

namespace
{
// Init functions receive only their user data, so the registry reaches them through this pointer,
// which the test sets before the pass.
InitCleanupRegistry* gRegistryUnderTest = nullptr;
NamedEntry gRegisteredLater{"registeredLater"};

// Adds an entry while the registry is walking its table, so the pass has to notice a count that
// grows under it.
void InitThatRegistersAnother(void* userData)
{
    RecordInit(userData);
    gRegistryUnderTest->Register(RecordInit, RecordCleanup, -5, &gRegisteredLater);
}
}

TEST_F(InitCleanupFixture, AnInitFunctionMayRegisterAPairThatRunsInTheSamePass)
{
    NamedEntry first{"first"}, second{"second"};
    gRegistryUnderTest = registry.get();
    registry->Register(InitThatRegistersAnother, RecordCleanup, 0, &first);
    registry->Register(RecordInit, RecordCleanup, 1, &second);
    registry->RunInitializers();
    // Appended after the sorted part: it runs last despite its low order, and is cleaned first.
    EXPECT_EQ(gInitCleanupCalls, (Calls{"init:first", "init:second", "init:registeredLater"}));
    gInitCleanupCalls.clear();
    registry->RunCleanups();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"cleanup:registeredLater", "cleanup:second", "cleanup:first"}));
}

TEST_F(InitCleanupFixture, ASecondPassInitialisesOnlyWhatWasRegisteredSince)
{
    NamedEntry a{"a"}, b{"b"};
    registry->Register(RecordInit, RecordCleanup, 0, &a);
    registry->RunInitializers();
    registry->Register(RecordInit, RecordCleanup, -1, &b);
    // Sorts b with order -1 ahead of a, yet runs only b, since a is already initialised. The table
    // is now b, a, which is why a is cleaned up first.
    registry->RunInitializers();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"init:a", "init:b"}));
    gInitCleanupCalls.clear();
    registry->RunCleanups();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"cleanup:a", "cleanup:b"}));  // reverse of the sorted table
}

TEST_F(InitCleanupFixture, EqualOrdersKeepTheirRegistrationOrder)
{
    NamedEntry names[5] = {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}};
    // All orders are equal, so the sort has to be stable for this sequence to hold.
    for (NamedEntry& name : names)
        registry->Register(RecordInit, nullptr, 0, &name);
    registry->RunInitializers();
    EXPECT_EQ(gInitCleanupCalls, (Calls{"init:0", "init:1", "init:2", "init:3", "init:4"}));
}

TEST_F(InitCleanupFixture, TheTableHoldsThreeHundredFiftyEntriesAndStopsTheProcessBeyond)
{
    // Pairs without functions take up slots too, so 350 of them fill the table and the next one
    // ends the process. EXPECT_DEATH makes that call in a child process, so the test run itself
    // goes on.
    for (int i = 0; i < InitCleanupRegistry::kMaxEntries; ++i)
        registry->Register(nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(registry->Count(), 350);
    EXPECT_DEATH(registry->Register(nullptr, nullptr, 0, nullptr), "Too many init/cleanup registrations");
}

namespace
{
int gGlobalRegistrationInits = 0;
void CountGlobalRegistrationInit(void*)
{
    ++gGlobalRegistrationInits;
}
}

TEST(InitCleanupGlobal, LateRegistrationsRunOnTheNextInitialisationPass)
{
    // The global registry and this counter outlive the test, so it measures the change rather than
    // an absolute count, which also holds when tests are repeated in one process.
    int before = gGlobalRegistrationInits;
    RegisterInitCleanupPair(CountGlobalRegistrationInit, nullptr, 0, nullptr);
    // Registering alone runs nothing; the function waits for the next pass.
    EXPECT_EQ(gGlobalRegistrationInits, before);
    RunRegisteredInitializers();
    EXPECT_EQ(gGlobalRegistrationInits, before + 1);
    // A further pass must not initialise the same entry twice.
    RunRegisteredInitializers();
    EXPECT_EQ(gGlobalRegistrationInits, before + 1);
}

/*
 * Checks the wrappers over the managed runtime: method search, list detection, string conversion,
 * thread attachment and method listing. The suite starts the runtime with the fixture assembly and
 * takes its classes straight from the assembly image, without loading a scripting manager. The
 * searches centre on Runner and its parent Walker, so the owner of a found method shows whether
 * the search stayed on the class or climbed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"

namespace
{
class ScriptingWrappersTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { MonoFixture::StartRuntimeWithFixture(); }

    static ScriptingClassPtr FixtureClass(const char* name)
    {
        XelcorImage* image = xelcor_api_assembly_get_image(xelcor_api_domain_assembly_open(nullptr, "MonoFixture"));
        return xelcor_api_class_from_name(image, "MonoFixture", name);
    }
    static const char* OwnerOf(ScriptingMethodHandle handle)
    {
        // Reports the class that declares the method, not the one the search began at. A miss
        // becomes "(none)", so hits and misses share one string comparison.
        return handle.IsEmpty() ? "(none)" : xelcor_api_class_get_name(xelcor_api_method_get_class(handle.GetMethod()));
    }
};

TEST_F(ScriptingWrappersTest, MethodSearchHonoursCountsFlagsAndTheHierarchy)
{
    ScriptingClassPtr runner = FixtureClass("Runner");
    ASSERT_NE(runner, nullptr);
    struct Case
    {
        const char* name;
        int parameterCount;
        int flags;
        const char* expectedOwner;
    };
    // Count is static and Reset is not, so each disappears under the flag that skips its kind.
    // Step without parameters finds nothing, because neither Runner nor Walker has such an
    // overload, while Awake takes none and is found on the parent.
    const Case kCases[] = {
        {"Step", 2, 0, "Runner"},
        {"Step", 1, 0, "Walker"},                        // not on Runner: the parent answers
        {"Step", 1, kScriptingThisClassOnly, "(none)"},  // this class only
        {"Step", -1, 0, "Runner"},                       // any count: the first own method
        {"Count", 0, kScriptingSkipStatic, "(none)"},
        {"Count", 0, 0, "Walker"},
        {"Reset", 0, kScriptingSkipInstance, "(none)"},
        {"Step", -1, kScriptingSkipMethodsWithParameters, "(none)"},
        {"Awake", -1, kScriptingSkipMethodsWithParameters, "Walker"},
        {"Missing", -1, 0, "(none)"},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(OwnerOf(ScriptingClassFindMethodWithFlags(runner, c.name, c.parameterCount, c.flags)), c.expectedOwner)
            << c.name << " " << c.parameterCount << " " << c.flags;
}

TEST_F(ScriptingWrappersTest, GenericMethodDefinitionsAreSkippedButInstantiationsFound)
{
    // Runner has two entries named Make, the generic definition and an instantiation. The search
    // has to pass over the definition, since an open generic method cannot be invoked.
    ScriptingMethodHandle make = ScriptingClassFindMethod(FixtureClass("Runner"), "Make", 0);
    ASSERT_FALSE(make.IsEmpty());
    EXPECT_TRUE(xelcor_api_method_is_inflated(make.GetMethod()));
}

TEST_F(ScriptingWrappersTest, SearchUpToStopsBeforeTheStopClass)
{
    ScriptingClassPtr runner = FixtureClass("Runner");
    ScriptingClassPtr walker = FixtureClass("Walker");
    EXPECT_STREQ(OwnerOf(ScriptingClassFindMethodUpTo("Reset", runner, nullptr)), "Walker");
    // The stop class is exclusive: with Walker as the stop, only Runner is searched, and Reset is
    // declared on Walker. A null stop, as above, lets the search go up the whole chain.
    EXPECT_TRUE(ScriptingClassFindMethodUpTo("Reset", runner, walker).IsEmpty());
    EXPECT_TRUE(ScriptingClassFindMethodInHierarchy(nullptr, "Reset", 0).IsEmpty());
    EXPECT_STREQ(OwnerOf(ScriptingClassFindMethodInHierarchy(runner, "Reset", 0)), "Walker");
}

TEST_F(ScriptingWrappersTest, OnlyTheCoreLibraryListIsAGenericList)
{
    ScriptingClassPtr list = System::Collections::Generic::List<int32_t>::Class();
    EXPECT_TRUE(ScriptingClassIsGenericList(list));
    EXPECT_NE(ScriptingClassGetListItemsField(list), nullptr);
    EXPECT_FALSE(ScriptingClassIsGenericList(FixtureClass("Runner")));
    EXPECT_EQ(ScriptingClassGetListItemsField(FixtureClass("Runner")), nullptr);
}

TEST_F(ScriptingWrappersTest, StringConversionKeepsPairsAndUnpairedSurrogates)
{
    EXPECT_EQ(ScriptingStringToUTF8(nullptr), "");
    // The length passed below counts UTF-16 units, not characters: the two halves combine to
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes in UTF-8.
    const char16_t pair[] = {u'a', 0xD83D, 0xDE00};  // U+1F600
    EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(System::String::New(pair, 3))),
              "a\xF0\x9F\x98\x80");
    // With no unit after it, the high half must not make the converter read past the end. It is
    // encoded by itself as three bytes, which strict UTF-8 does not permit, instead of being
    // replaced or dropped.
    const char16_t lone[] = {u'b', 0xD800};  // a high surrogate in the last position
    EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(System::String::New(lone, 2))), "b\xED\xA0\x80");
}

TEST_F(ScriptingWrappersTest, AFifthAttachingThreadIsRefusedAndNestedAttachesCount)
{
    constexpr int kThreads = 5;
    std::atomic<int> attached{0};
    std::atomic<int> refused{0};
    std::atomic<int> arrived{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            ScriptingObjectPtr thread = AttachCurrentThreadToRuntime(xelcor_api_domain_get());
            (thread != nullptr ? attached : refused).fetch_add(1);
            arrived.fetch_add(1);
            // Each thread keeps its attachment until all five have tried. If an early one could
            // detach first, its place would be free again and the fifth attach might succeed.
            while (!release.load())
                std::this_thread::yield();
            // Detaching answers true only for a thread that was attached, so the refused one
            // expects false.
            if (thread != nullptr)
                EXPECT_TRUE(DetachCurrentThreadFromRuntime());
            else
                EXPECT_FALSE(DetachCurrentThreadFromRuntime());
        });
    while (arrived.load() < kThreads)
        std::this_thread::yield();
    release.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(attached.load(), 4);
    EXPECT_EQ(refused.load(), 1);

    // Starts after the other threads have detached and been joined, so a place is free for it.
    std::thread nested([] {
        ScriptingObjectPtr first = AttachCurrentThreadToRuntime(xelcor_api_domain_get());
        ASSERT_NE(first, nullptr);
        // A second attach on the same thread returns the same thread object and raises a count.
        // Two attaches therefore need two detaches, and a third detach reports false.
        EXPECT_EQ(AttachCurrentThreadToRuntime(xelcor_api_domain_get()), first);
        EXPECT_TRUE(DetachCurrentThreadFromRuntime());
        EXPECT_NE(xelcor_api_thread_current(), nullptr);  // still attached after the first detach
        EXPECT_TRUE(DetachCurrentThreadFromRuntime());
        EXPECT_EQ(xelcor_api_thread_current(), nullptr);
        EXPECT_FALSE(DetachCurrentThreadFromRuntime());
    });
    nested.join();
}
}

namespace
{
TEST_F(ScriptingWrappersTest, MethodListsHoldTheClassesOwnMethodsOnly)
{
    std::vector<ScriptingMethodHandle> methods;
    // Unlike the search by name, the listing keeps the generic definition, and the comparison
    // below also depends on the order of the entries.
    ScriptingClassGetMethods(FixtureClass("Runner"), methods);
    std::vector<std::string> names;
    for (ScriptingMethodHandle method : methods)
        names.push_back(ScriptingMethodGetName(method));
    // Runner declares Step and the two Make entries; Walker's methods are not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"Step", "Make", "Make"}));
    // A null array counts as empty.
    EXPECT_EQ(GetManagedArrayLength(nullptr), 0u);
}
}

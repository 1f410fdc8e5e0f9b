/*
 * Checks which static methods the manager runs at start-up, in which order, and what it does with
 * bad entries. Its data is a chain of indices: an order list points at methods, a method at its
 * class, and a class at its assembly and namespace names. Set-up fills that chain, each test sets
 * the order lists and runs one or both phases, and the fixture class Calls records what was run.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class RuntimeInitializeOnLoadTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        m_Manager = static_cast<RuntimeInitializeOnLoadManager*>(
            Object::Produce(RuntimeInitializeOnLoadManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->m_AssemblyNames = {"MonoFixture.dll"};
        m_Manager->m_NamespaceNames = {"MonoFixture"};
        // The leading zeros point into the two name lists above. The second class does not exist
        // in the assembly.
        m_Manager->m_ClassInfos = {{0, 0, "Calls"}, {0, 0, "NoSuchClass"}};
        // A method's place in this list is the number the tests use: 0 is EngineBefore, 3 is
        // GameAfter and 5 is Throw. The entry added after the loop is number 6 and belongs to the
        // class that does not exist.
        const char* methods[] = {"EngineBefore", "GameBefore", "EngineAfter", "GameAfter", "Missing", "Throw"};
        for (const char* method : methods)
            m_Manager->m_ClassMethodInfos.push_back({0, method, 0});
        m_Manager->m_ClassMethodInfos.push_back({1, "Nothing", 0});
    }
    void TearDown() override
    {
        DeleteObject(m_Manager);
        ScriptingTest::TearDown();
    }

    RuntimeInitializeOnLoadManager* m_Manager = nullptr;
};

TEST_F(RuntimeInitializeOnLoadTest, EngineMethodsRunBeforeGameMethodsInEachPhase)
{
    // GameBefore is listed twice and must run twice. The engine list is set second but runs first.
    m_Manager->m_BeforeMethodExecutionOrders = {1, 1};
    m_Manager->m_BeforeOrvexMethodExecutionOrders = {0};
    m_Manager->m_AfterMethodExecutionOrders = {3};
    m_Manager->m_AfterOrvexMethodExecutionOrders = {2};
    // True runs the "before" lists and false the "after" lists.
    m_Manager->ExecuteMethods(true);
    m_Manager->ExecuteMethods(false);
    EXPECT_EQ(MonoFixture::Calls::Log(),
              (std::vector<std::string>{"EngineBefore", "GameBefore", "GameBefore", "EngineAfter", "GameAfter"}));
}

TEST_F(RuntimeInitializeOnLoadTest, MissingClassesAndMethodsAreSkippedQuietly)
{
    LogCapture log;
    // 6 belongs to a missing class and 4 is a missing method. The 0 at the end shows that the run
    // gets past both.
    m_Manager->m_BeforeMethodExecutionOrders = {6, 4, 0};
    m_Manager->ExecuteMethods(true);
    EXPECT_EQ(MonoFixture::Calls::Log(), (std::vector<std::string>{"EngineBefore"}));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(RuntimeInitializeOnLoadTest, AThrowingMethodDoesNotStopTheRun)
{
    LogCapture log;
    // Throw records itself before it raises, and GameBefore must still follow it.
    m_Manager->m_BeforeMethodExecutionOrders = {5, 1};
    m_Manager->ExecuteMethods(true);
    EXPECT_EQ(MonoFixture::Calls::Log(), (std::vector<std::string>{"Throw", "GameBefore"}));
}

TEST_F(RuntimeInitializeOnLoadTest, IndicesOutsideTheirListsAreSkippedWithAnError)
{
    LogCapture log;
    m_Manager->m_ClassInfos.push_back({7, 0, "Calls"});
    m_Manager->m_ClassMethodInfos.push_back({2, "Nothing", 0});
    m_Manager->m_ClassMethodInfos.push_back({-3, "Nothing", 0});
    // 99 and -1 are not methods. 7 leads to class 2, whose first name index 7 is out of range, and
    // 8 has the class index -3. That makes four errors, and the valid 0 still runs.
    m_Manager->m_BeforeMethodExecutionOrders = {99, -1, 7, 8, 0};
    m_Manager->ExecuteMethods(true);
    EXPECT_EQ(MonoFixture::Calls::Log(), (std::vector<std::string>{"EngineBefore"}));
    EXPECT_EQ(log.Count(), 4u);
}
}  // namespace

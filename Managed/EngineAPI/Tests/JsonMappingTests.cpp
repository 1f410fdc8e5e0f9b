#include <atomic>
#include <thread>
#include <vector>

#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/ObjectJsonMappingStrategy.h"
#include "Managed/EngineAPI/Json/ReflectionHelpers.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace JsonMappingFixtures
{
// Counts how often the cache's factory ran; the strategy's getter table is the value.
std::atomic<int32_t> g_FactoryRuns{0};

struct CountingFactory : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::Object* Make(System::Type*)
    {
        ++g_FactoryRuns;
        std::this_thread::yield();
        return xelcor::New<System::Object>();
    }
};

struct WithConstructors : System::Object
{
    int32_t value;
    XELCOR_MANAGED_CLASS();
    void _ctor(int32_t initial) { value = initial; }
};
}

XELCOR_DEFINE_CLASS(JsonMappingFixtures::CountingFactory, "EngineAPITests.dll", "JsonMappingFixtures", "CountingFactory", System::Object)
{
    c.Method<&JsonMappingFixtures::CountingFactory::Make>("Make");
}

XELCOR_DEFINE_CLASS(JsonMappingFixtures::WithConstructors, "EngineAPITests.dll", "JsonMappingFixtures", "WithConstructors", System::Object)
{
    c.Field<&JsonMappingFixtures::WithConstructors::value>("value");
    c.Constructor<&JsonMappingFixtures::WithConstructors::_ctor>();
}

namespace
{
using namespace OrvexEngine::Json;
using ObjectCache = ThreadSafeCache<System::Type*, System::Object*>;

class JsonMappingTest : public ManagedMathTest
{
protected:
    static ObjectCache* NewCountingCache()
    {
        JsonMappingFixtures::g_FactoryRuns = 0;
        auto* factory = xelcor::New<JsonMappingFixtures::CountingFactory>();
        return ObjectCache::New(CacheValueFactory<System::Type*, System::Object*>::Create<&JsonMappingFixtures::CountingFactory::Make>(factory));
    }

    static System::SZArray<System::Type*>* Types(std::initializer_list<System::Type*> types)
    {
        auto* list = System::SZArray<System::Type*>::New(static_cast<int32_t>(types.size()));
        int32_t i = 0;
        for (System::Type* type : types)
            list->Data()[i++] = type;
        return list;
    }
};

TEST_F(JsonMappingTest, ACacheComputesOnceAndRefusesOutsideChanges)
{
    ObjectCache* cache = NewCountingCache();
    EXPECT_EQ(cache->get_Count(), 0);
    System::Type* key = System::Type::Of<int32_t>();
    System::Object* first = cache->get_Item(key);
    System::Object* again = nullptr;
    EXPECT_TRUE(cache->TryGetValue(key, &again));
    EXPECT_EQ(again, first);
    EXPECT_EQ(JsonMappingFixtures::g_FactoryRuns.load(), 1);
    EXPECT_EQ(cache->get_Count(), 1);
    EXPECT_TRUE(cache->ContainsKey(key));
    EXPECT_FALSE(cache->ContainsKey(System::Type::Of<float>()));

    const std::function<void()> changes[] = {
        [&] { cache->set_Item(key, nullptr); }, [&] { cache->Add(key, nullptr); }, [&] { cache->Remove(key); },
        [&] { cache->Clear(); },                [&] { cache->get_IsReadOnly(); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(change)), "NotImplementedException");
    EXPECT_EQ(cache->get_Item(key), first);
}

// Threads racing for one key all get the value published first, whatever ran the factory.
TEST_F(JsonMappingTest, ARacedCachePublishesOneValue)
{
    ObjectCache* cache = NewCountingCache();
    System::Type* key = System::Type::Of<double>();
    constexpr int kThreads = 8;
    std::vector<System::Object*> seen(kThreads, nullptr);  // plain pointers: compared only
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            XelcorObject* thread = xelcor_api_thread_attach(xelcor_api_domain_get());
            while (!go.load())
                std::this_thread::yield();
            seen[static_cast<size_t>(i)] = cache->get_Item(key);
            xelcor_api_thread_detach(thread);
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    System::Object* published = cache->get_Item(key);
    for (System::Object* value : seen)
        EXPECT_EQ(value, published);
    EXPECT_GE(JsonMappingFixtures::g_FactoryRuns.load(), 1);
    EXPECT_EQ(cache->get_Count(), 1);
}

TEST_F(JsonMappingTest, ConstructorsAreFoundByExactParameterTypes)
{
    System::Type* withConstructors = System::Type::Of<JsonMappingFixtures::WithConstructors>();
    EXPECT_EQ(ReflectionHelpers::FindConstructor(withConstructors, Types({})), nullptr);
    EXPECT_EQ(ReflectionHelpers::MakeConstructorDelegate(withConstructors, Types({})), nullptr);
    EXPECT_EQ(ReflectionHelpers::FindConstructor(withConstructors, Types({System::Type::Of<int64_t>()})), nullptr);
    ConstructorDelegate* make = ReflectionHelpers::MakeConstructorDelegate(withConstructors, Types({System::Type::Of<int32_t>()}));
    ASSERT_NE(make, nullptr);
    auto* args = System::SZArray<System::Object*>::New(1);
    args->Data()[0] = System::Boxed(int32_t{12});
    auto* made = static_cast<JsonMappingFixtures::WithConstructors*>(make->Invoke(args));
    EXPECT_EQ(made->value, 12);
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { ReflectionHelpers::FindConstructor(withConstructors, nullptr); })),
              "NullReferenceException");

    auto* strategy = ObjectJsonMappingStrategy::New();
    ConstructorDelegate* makeArray = strategy->MakeConstructor(System::Type::Of<System::SZArray<int32_t>*>());
    ASSERT_NE(makeArray, nullptr);
    args->Data()[0] = System::Boxed(int32_t{3});
    EXPECT_EQ(static_cast<System::Array*>(makeArray->Invoke(args))->get_Length(), 3);
}

TEST_F(JsonMappingTest, SettersCoverWritablePublicMembers)
{
    auto* strategy = ObjectJsonMappingStrategy::New();
    SetterTable* setters = strategy->m_SetterCache->get_Item(System::Type::Of<JsonMappingFixtures::WithConstructors>());
    ASSERT_EQ(setters->get_Count(), 1);
    TypedSetter setter = setters->get_Item(System::String::FromUtf8("value"));
    EXPECT_EQ(setter.key, System::Type::Of<int32_t>());
    auto* target = xelcor::New<JsonMappingFixtures::WithConstructors>(1);
    setter.value->Invoke(target, System::Boxed(int32_t{5}));
    EXPECT_EQ(target->value, 5);
}
}

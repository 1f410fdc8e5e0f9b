// Writing and reading the serialized fields of 10,000 script objects (20 mixed fields: numbers,
// strings, a list and object references) against the same fields of a native class through the
// engine's own transfer, in one run. Target: the script fields within 2x of the native transfer.
// Both sides read into their existing objects, as reloading a scene's components does: once data
// equal to what the objects hold, once two data sets in turn so that every text changes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace ScriptSerializationBench
{
// The managed side of the comparison. Its twenty fields match NativeUnit in order and name, so a
// change here has to be repeated in the class definition below and in NativeUnit with its
// Transfer. Strings, list and object references are managed pointers, which the collector reaches
// through the unit that holds them.
struct Unit : OrvexEngine::MonoBehaviour
{
    bool alive;
    int32_t health;
    int32_t score;
    float speed;
    float armor;
    double timer;
    int64_t id;
    int16_t level;
    uint8_t team;
    uint32_t flags;
    float range;
    int32_t ammo;
    System::String* name;
    System::String* title;
    System::String* tag;
    System::String* note;
    System::Collections::Generic::List<int32_t>* inventory;
    OrvexEngine::Object* target;
    OrvexEngine::Object* owner;
    OrvexEngine::Vector3 position;
    XELCOR_MANAGED_CLASS();
};
}  // namespace ScriptSerializationBench

using ScriptSerializationBench::Unit;

namespace
{
constexpr const char* kImage = "ScriptSerializationBench.dll";
}

// Each member is tied to the name the runtime knows it by. Names and order are those of
// NativeUnit::Transfer, which keeps the two sides alike field for field.
XELCOR_DEFINE_CLASS(ScriptSerializationBench::Unit, kImage, "ScriptSerializationBench", "Unit",
                    OrvexEngine::MonoBehaviour)
{
    c.Field<&Unit::alive>("alive");
    c.Field<&Unit::health>("health");
    c.Field<&Unit::score>("score");
    c.Field<&Unit::speed>("speed");
    c.Field<&Unit::armor>("armor");
    c.Field<&Unit::timer>("timer");
    c.Field<&Unit::id>("id");
    c.Field<&Unit::level>("level");
    c.Field<&Unit::team>("team");
    c.Field<&Unit::flags>("flags");
    c.Field<&Unit::range>("range");
    c.Field<&Unit::ammo>("ammo");
    c.Field<&Unit::name>("name");
    c.Field<&Unit::title>("title");
    c.Field<&Unit::tag>("tag");
    c.Field<&Unit::note>("note");
    c.Field<&Unit::inventory>("inventory");
    c.Field<&Unit::target>("target");
    c.Field<&Unit::owner>("owner");
    c.Field<&Unit::position>("position");
}

namespace
{
// Shared by the setup, the loops and the item counts of both sides. The benchmark names spell out
// 10000, so they have to follow a change of this value.
constexpr int kObjectCount = 10000;
// Passed with alive, level and team, the three fields narrower than four bytes.
constexpr uint32_t kAlignBytes = 0x4000;

// An object reference on the native side. It hands over only its instance ID, which starts at 0;
// the setup assigns neither target nor owner.
struct NativeReference
{
    int32_t instanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtrInstanceID(instanceID);
    }
};

struct NativeVector3
{
    float x = 0, y = 0, z = 0;
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// The same twenty fields as the script class, as an engine class holds them.
struct NativeUnit
{
    bool alive = true;
    int32_t health = 100, score = 0;
    float speed = 1, armor = 2;
    double timer = 0;
    int64_t id = 0;
    int16_t level = 1;
    uint8_t team = 0;
    uint32_t flags = 0;
    float range = 3;
    int32_t ammo = 30;
    std::string name, title, tag, note;
    std::vector<int32_t> inventory;
    NativeReference target, owner;
    NativeVector3 position;

    // One template serves both writing and reading, with the transfer type deciding the direction.
    // Sharing this one list of calls keeps the order of the values the same both ways.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(alive, "alive", kAlignBytes);
        transfer.Transfer(health, "health");
        transfer.Transfer(score, "score");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(armor, "armor");
        transfer.Transfer(timer, "timer");
        transfer.Transfer(id, "id");
        transfer.Transfer(level, "level", kAlignBytes);
        transfer.Transfer(team, "team", kAlignBytes);
        transfer.Transfer(flags, "flags");
        transfer.Transfer(range, "range");
        transfer.Transfer(ammo, "ammo");
        transfer.Transfer(name, "name");
        transfer.Transfer(title, "title");
        transfer.Transfer(tag, "tag");
        transfer.Transfer(note, "note");
        transfer.Transfer(inventory, "inventory");
        transfer.Transfer(target, "target");
        transfer.Transfer(owner, "owner");
        transfer.Transfer(position, "position");
    }
};

// The four texts of a unit; the second set differs in every text, so reading data of the other
// set replaces every string.
struct UnitTexts
{
    std::string name, title, tag, note;
};

// Set 0 names unit 42 "unit 42", any other set "soldier 42". Only the name depends on the unit.
// The notes have 34 and 33 characters, more than common std::string implementations store inline,
// while the longest name, "soldier 9999", has 12.
UnitTexts TextsOf(int unit, int set)
{
    if (set == 0)
        return {"unit " + std::to_string(unit), "captain", "enemy", "patrols the northern gate at night"};
    return {"soldier " + std::to_string(unit), "corporal", "ally", "guards the southern bridge by day"};
}

System::String* Text(const std::string& text)
{
    return reinterpret_cast<System::String*>(ScriptingStringNew(text.c_str()));
}

// Makes four new managed strings on each call, and the ones they replace become garbage. The unit
// should already be reachable for the collector, since any of these allocations may start a
// collection.
void SetScriptTexts(Unit* unit, const UnitTexts& texts)
{
    unit->name = Text(texts.name);
    unit->title = Text(texts.title);
    unit->tag = Text(texts.tag);
    unit->note = Text(texts.note);
}

void SetNativeTexts(NativeUnit& unit, const UnitTexts& texts)
{
    unit.name = texts.name;
    unit.title = texts.title;
    unit.tag = texts.tag;
    unit.note = texts.note;
}

// Held in one managed array under a strong handle, so that the collector keeps the objects and
// their strings and lists.
System::SZArray<Unit*>* ScriptUnits()
{
    static System::SZArray<Unit*>* units = [] {
        auto* made = System::SZArray<Unit*>::New(kObjectCount);
        // Taken before the array is filled and never freed here, so whatever the array holds stays
        // alive while the runtime runs.
        ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(made));
        for (int i = 0; i < kObjectCount; ++i)
        {
            auto* unit = reinterpret_cast<Unit*>(ScriptingObjectNew(Unit::Class()));
            // Stored before its strings and list are made: from here on the unit, and each thing
            // assigned to it, is reachable through the rooted array if a later allocation starts a
            // collection.
            made->At(i) = unit;
            unit->health = i;
            SetScriptTexts(unit, TextsOf(i, 0));
            unit->inventory = System::Collections::Generic::List<int32_t>::New();
            // Eight slots with five in use, the capacity a .NET list reaches when five items are
            // added one by one. The used elements are the new array's zeros, matching the five
            // zeros of the native inventory.
            unit->inventory->_items = System::SZArray<int32_t>::New(8);
            unit->inventory->_size = 5;
            unit->position = {1, 2, 3};
        }
        return made;
    }();
    return units;
}

std::vector<NativeUnit>& NativeUnits()
{
    static std::vector<NativeUnit> units = [] {
        std::vector<NativeUnit> made(kObjectCount);
        for (int i = 0; i < kObjectCount; ++i)
        {
            made[i].health = i;
            SetNativeTexts(made[i], TextsOf(i, 0));
            made[i].inventory.assign(5, 0);
        }
        return made;
    }();
    return units;
}

// A script component holds its class and cache; looking them up per object would be work the
// native side does not do, so both are found once.
MonoScriptCache& UnitCache()
{
    static MonoScriptCache cache;
    // The lookup happens on the first call, which therefore has to come after the scripting
    // runtime has started. The command list table kept in this cache is freed in main.
    if (cache.klass == nullptr)
        cache.klass = Unit::Class();
    return cache;
}

// Writes all units, in ascending index order, into one fresh buffer. The buffer is allocated and
// grown within the call, so the write benchmarks time that as well, on both sides alike. ReadAll
// has to visit the units in the same order.
template <class WriteOne>
dynamic_array<uint8_t> WriteAll(WriteOne writeOne)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.GetStream().Init(sink);
    for (int i = 0; i < kObjectCount; ++i)
        writeOne(transfer, i);
    transfer.GetStream().Finish();
    return bytes;
}

// Kept out of line so that an instruction profile (callgrind --toggle-collect='*ReadAll*')
// measures the reads of both sides alone, without the setup around them.
template <class ReadOne>
[[gnu::noinline]] void ReadAll(dynamic_array<uint8_t>& bytes, ReadOne readOne)
{
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    // Each call starts a new reader and transfer at offset 0, so the same bytes can be read again
    // in each iteration.
    transfer.GetStream().Init(source, 0, bytes.size());
    for (int i = 0; i < kObjectCount; ++i)
        readOne(transfer, i);
    transfer.GetStream().End();
}

void WriteScriptUnit(StreamWriteTransfer& transfer, int i)
{
    static MonoScriptCache& cache = UnitCache();
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(ScriptUnits()->At(i)), cache.klass, &cache);
}

void ReadScriptUnit(StreamReadTransfer& transfer, int i)
{
    static MonoScriptCache& cache = UnitCache();
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(ScriptUnits()->At(i)), cache.klass, &cache);
}

void BM_WriteScriptFieldsOf10000Objects(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteAll(WriteScriptUnit).size());
}
BENCHMARK(BM_WriteScriptFieldsOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_WriteNativeFieldsOf10000Objects(benchmark::State& state)
{
    // NativeUnits() is called for each object, as ScriptUnits() is on the script side, so both pay
    // for the check of a function-local static.
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteAll([](StreamWriteTransfer& transfer, int i) { NativeUnits()[i].Transfer(transfer); }).size());
}
BENCHMARK(BM_WriteNativeFieldsOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_ReadScriptFieldsOf10000Objects(benchmark::State& state)
{
    // Written outside the timed loop from the units as they stand. Their texts are those of set 0
    // whichever benchmarks ran before, because the changed-text benchmarks end each pass on set 0.
    dynamic_array<uint8_t> bytes = WriteAll(WriteScriptUnit);
    for (auto _ : state)
        ReadAll(bytes, ReadScriptUnit);
}
BENCHMARK(BM_ReadScriptFieldsOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_ReadNativeFieldsOf10000Objects(benchmark::State& state)
{
    dynamic_array<uint8_t> bytes = WriteAll([](StreamWriteTransfer& transfer, int i) { NativeUnits()[i].Transfer(transfer); });
    for (auto _ : state)
        ReadAll(bytes, [](StreamReadTransfer& transfer, int i) { NativeUnits()[i].Transfer(transfer); });
}
BENCHMARK(BM_ReadNativeFieldsOf10000Objects)->Unit(benchmark::kMillisecond);
// Reloading data whose texts all differ from the objects' current ones, alternating between two
// data sets: every string read is new text. The native side assigns into its strings' buffers;
// the script side makes new managed strings, so this measures the managed heap.
void BM_ReadChangedScriptFieldsOf10000Objects(benchmark::State& state)
{
    // Set 1 is captured first and set 0 last, so the units hold set 0 when timing starts. Reading
    // other then changes each text and reading first changes it back. With the captures swapped,
    // the very first read would meet equal texts.
    for (int i = 0; i < kObjectCount; ++i)
        SetScriptTexts(ScriptUnits()->At(i), TextsOf(i, 1));
    dynamic_array<uint8_t> other = WriteAll(WriteScriptUnit);
    for (int i = 0; i < kObjectCount; ++i)
        SetScriptTexts(ScriptUnits()->At(i), TextsOf(i, 0));
    dynamic_array<uint8_t> first = WriteAll(WriteScriptUnit);
    // Taken after the setup, whose own strings may have caused collections, so that only those
    // during the loop count.
    const int64_t collectionsBefore = xelcor::CollectionCount();
    for (auto _ : state)
    {
        ReadAll(other, ReadScriptUnit);
        ReadAll(first, ReadScriptUnit);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kObjectCount);
    // The total is divided by the iterations: 30 collections over 60 iterations show as 0.5, each
    // iteration being two full reads.
    state.counters["collections"] =
        benchmark::Counter(static_cast<double>(xelcor::CollectionCount() - collectionsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadChangedScriptFieldsOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_ReadChangedNativeFieldsOf10000Objects(benchmark::State& state)
{
    auto writeNative = [](StreamWriteTransfer& transfer, int i) { NativeUnits()[i].Transfer(transfer); };
    // The same order as on the script side, leaving the units in set 0 for the first timed read of
    // set 1.
    for (int i = 0; i < kObjectCount; ++i)
        SetNativeTexts(NativeUnits()[i], TextsOf(i, 1));
    dynamic_array<uint8_t> other = WriteAll(writeNative);
    for (int i = 0; i < kObjectCount; ++i)
        SetNativeTexts(NativeUnits()[i], TextsOf(i, 0));
    dynamic_array<uint8_t> first = WriteAll(writeNative);
    auto readNative = [](StreamReadTransfer& transfer, int i) { NativeUnits()[i].Transfer(transfer); };
    for (auto _ : state)
    {
        ReadAll(other, readNative);
        ReadAll(first, readNative);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kObjectCount);
}
BENCHMARK(BM_ReadChangedNativeFieldsOf10000Objects)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    StartStandaloneScripting("ScriptSerializationBenchmark", kImage, {&Unit::Class});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exchange clears the cache's pointer while taking the table, so the cache keeps no
    // reference to freed memory. When a filter leaves out the script benchmarks, UnitCache() looks
    // up the class here for the first time, so this has to come before the runtime stops.
    FreeScriptCommandListTable(UnitCache().commandListTable.exchange(nullptr));
    StopScriptingRuntime();
    RuntimeCleanup();
    return 0;
}

// Shader property traffic by integer ID against a string-keyed map doing the same work: look up
// 10,000 property names, then set 100,000 values.
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr int kDistinctNames = 32;  // about what one material's sheet holds
// With 32 names, 10,000 lookups repeat each one 312 or 313 times, so nearly all of them find a
// name that is already there.
constexpr int kLookups = 10000;
// Ten times the lookups, so each looked-up id or key is used for ten sets.
constexpr int kSets = 100000;

std::vector<std::string> PropertyNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < kDistinctNames; ++i)
        names.push_back("_BenchmarkProperty" + std::to_string(i));
    return names;
}

void PropertySheet(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    std::vector<FastPropertyName> ids(kLookups);
    for (auto _ : state)
    {
        for (int i = 0; i < kLookups; ++i)
            ids[i].Init(names[i % kDistinctNames].c_str());
        // A new sheet per iteration means the first set of each property adds it and the later
        // ones overwrite it.
        ShaderPropertySheet sheet(kMemTempAlloc);
        for (int i = 0; i < kSets; ++i)
            sheet.SetFloat(ids[i % kLookups], static_cast<float>(i), false);
        benchmark::DoNotOptimize(sheet.GetValueData());
    }
    // One iteration counts as 110,000 items, lookups and sets together; StringKeyedMap counts the
    // same way, so the two rates compare.
    state.SetItemsProcessed(state.iterations() * (kLookups + kSets));
}
BENCHMARK(PropertySheet)->Unit(benchmark::kMicrosecond);

void StringKeyedMap(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    std::vector<std::string> keys(kLookups);
    for (auto _ : state)
    {
        // The map's counterpart of registering a name: find it, or add it.
        std::unordered_map<std::string, float> map;
        // try_emplace returns an iterator to the entry whether or not it was inserted, so the key
        // can be read back either way. Storing it in keys copies the string.
        for (int i = 0; i < kLookups; ++i)
            keys[i] = map.try_emplace(names[i % kDistinctNames], 0.0f).first->first;
        // Each set hashes and compares a whole string, the cost that integer ids avoid. The keys
        // were all added above, so nothing is inserted here.
        for (int i = 0; i < kSets; ++i)
            map[keys[i % kLookups]] = static_cast<float>(i);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * (kLookups + kSets));
}
BENCHMARK(StringKeyedMap)->Unit(benchmark::kMicrosecond);

// The two halves on their own, to see where the time goes.
void PropertyNameLookupsOnly(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    // One id is overwritten by each lookup, which leaves out the cost of storing 10,000 of them.
    FastPropertyName id;
    for (auto _ : state)
    {
        for (int i = 0; i < kLookups; ++i)
            id.Init(names[i % kDistinctNames].c_str());
        benchmark::DoNotOptimize(id.index);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(PropertyNameLookupsOnly)->Unit(benchmark::kMicrosecond);

void SheetSetsOnly(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    std::vector<FastPropertyName> ids;
    // The ids are made before the timed loop, one per distinct name, so no lookup falls inside the
    // measurement.
    for (const std::string& name : names)
        ids.emplace_back(name.c_str());
    for (auto _ : state)
    {
        ShaderPropertySheet sheet(kMemTempAlloc);
        for (int i = 0; i < kSets; ++i)
            sheet.SetFloat(ids[i % kDistinctNames], static_cast<float>(i), false);
        benchmark::DoNotOptimize(sheet.GetValueData());
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(SheetSetsOnly)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    // The runtime is up before the first property name is registered and goes down after the last
    // benchmark.
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}

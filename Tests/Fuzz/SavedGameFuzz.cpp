// Links: Game
// The saved-game reader on outside bytes: each input is read as each of the game's four save
// files (the main save, the bought items, the map progress and the second keeper's file). A
// refusal raises SerializationException and is expected; any other exception or a crash is a
// fault. A record the reader accepts must be written again and read back to the same values.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordWriter.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
using namespace System::Runtime::Serialization::Formatters::Binary;

bool IsRefusal(const xelcor::ManagedException& raised)
{
    return std::strcmp(raised.Exception()->klass->name, "SerializationException") == 0;
}

// The values a list member holds: its first `size` items.
std::vector<int32_t> ListValues(const RecordGraph& graph, int32_t listIndex)
{
    const RecordList& list = graph.lists[size_t(listIndex)];
    const std::vector<int32_t>& items = graph.arrays[size_t(list.arrayIndex)];
    return std::vector<int32_t>(items.begin(), items.begin() + list.size);
}

bool SameValues(const RecordShape& shape, const RecordGraph& a, const RecordGraph& b)
{
    for (size_t m = 0; m < shape.members.size(); ++m)
    {
        if (shape.members[m].kind != RecordMemberKind::kInt32List)
        {
            if (a.memberValues[m] != b.memberValues[m])
                return false;
        }
        else if (ListValues(a, a.memberValues[m]) != ListValues(b, b.memberValues[m]))
            return false;
    }
    return true;
}

void ReadAs(XelcorClass* recordClass, const uint8_t* data, size_t size)
{
    const RecordShape shape = RecordShape::Of(recordClass);
    RecordGraph graph;
    try
    {
        graph = ReadRecordGraph(shape, data, size);
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (!IsRefusal(raised))
            __builtin_trap();
        return;
    }
    System::Object* record = shape.Create(graph);
    const RecordGraph created = shape.GraphOf(record);
    if (!SameValues(shape, graph, created))
        __builtin_trap();
    const std::vector<uint8_t> written = WriteRecordGraph(shape, created);
    if (!SameValues(shape, created, ReadRecordGraph(shape, written.data(), written.size())))
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xelcor_api_init("Fuzz Root Domain");
    RegisterGameScriptsAssembly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (XelcorClass* recordClass : {Game::GameSaveData::Class(), Game::PurchasedItemsData::Class(),
                                     Game::MapProgressData::Class(), Game::SecondaryProgressData::Class()})
        ReadAs(recordClass, data, size);
    return 0;
}

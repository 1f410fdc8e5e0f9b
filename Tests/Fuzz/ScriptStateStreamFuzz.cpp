// Links: EngineBindings
// Received script view states: arbitrary bytes read by a script through every overload of its
// bit stream, in plain and delta passes. Byte 0: bit 0 picks delta, the next byte the length of
// the recorded previous state taken from the input; the rest is the packet. Reading may fail;
// reading past the packet, a crash or a bool other than true or false is a fault.
#include <cstdint>
#include <optional>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
OrvexEngine::BitStream* gScriptStream = nullptr;

void StartScriptStreamFuzzing()
{
    StartQuietRuntimeForFuzzing();
    RegisterMonoClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    RegisterEngineBindings();
    const char* arguments[] = {"ScriptStateStreamFuzz"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    gScriptStream = reinterpret_cast<OrvexEngine::BitStream*>(xelcor::NewObject(OrvexEngine::BitStream::Class()));
}

void ReadEveryKind(OrvexEngine::BitStream& stream)
{
    bool flag = false;
    char16_t letter = u'\u7F00';
    int16_t small = 0;
    int32_t number = 0;
    float ratio = 0;
    OrvexEngine::Quaternion rotation{};
    OrvexEngine::Vector3 position{};
    OrvexEngine::NetworkPlayer player{-1};
    OrvexEngine::NetworkViewID viewID{};
    System::String* text = nullptr;
    for (int round = 0; round < 2; ++round)
    {
        stream.Serialize(flag);
        stream.Serialize(letter);
        stream.Serialize(small);
        stream.Serialize(number);
        stream.Serialize(ratio);
        stream.Serialize(ratio, 0.5f);
        stream.Serialize(rotation);
        stream.Serialize(rotation, 0.5f);
        stream.Serialize(position);
        stream.Serialize(position, 0.5f);
        stream.Serialize(player);
        stream.Serialize(viewID);
        stream.Serialize(text);
        if (!stream.get_isReading() || stream.get_isWriting())
            __builtin_trap();
        // A char keeps its high byte whatever arrives; a bool is canonical.
        if ((uint16_t(letter) & 0xFF00u) != 0x7F00u || *reinterpret_cast<const uint8_t*>(&flag) > 1)
            __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartScriptStreamFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool delta = (data[0] & 1) != 0;
    const size_t previousSize = data[1] <= size - 2 ? data[1] : size - 2;
    const uint8_t* previous = data + 2;
    const uint8_t* packet = previous + previousSize;
    BitStream body(packet, size - 2 - previousSize);
    dynamic_array<uint8_t> next(kMemTempAlloc);
    std::optional<NetValuePacker> packer;
    if (delta)
        packer.emplace(body, &next, previous, int32_t(previousSize), true);
    else
        packer.emplace(body, true);
    gScriptStream->nativePacker = reinterpret_cast<intptr_t>(&*packer);
    ReadEveryKind(*gScriptStream);
    gScriptStream->nativePacker = 0;
    return 0;
}

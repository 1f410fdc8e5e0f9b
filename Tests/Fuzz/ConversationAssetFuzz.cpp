// Links: EngineBindings Game Mono SceneGraph ObjectModel AssetLoading CoreServices EngineAPI Xelcor
// Stored bytes of the conversation asset read through the checked script-field read under the
// asset class's own type tree, converted with ToRuntime, and conversation 0 run for 200 frames
// with a tap every other frame (the answer taken from the input). With bit 0 of the first byte
// set, the rest of the input is laid over the stored bytes of a sample asset built with the
// editing operations (so mutations start from a whole asset); otherwise it is the stored bytes.
// Managed errors are the conversation system's answer to bad data and end the run; a crash or
// an unchecked index is a fault, and so is a wait in an unknown mode that stops waiting.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationAsset.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/WaitNode.h"
#include "Game/FrontEnd/StepTimer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Fuzz/ConversationFuzzSupport.h"

namespace
{
constexpr int kFrames = 200;
constexpr int kDelayedCallStart = 4;
constexpr int kDelayedCallEndOfFrame = 32;

TypeTree* gTree = nullptr;
std::vector<uint8_t>* gSampleBytes = nullptr;

// An asset instance as the loader makes one: no constructor run, the project its constructor
// would give, so that fields the bytes lack keep it.
Game::ConversationAsset* NewAssetInstance()
{
    auto* asset = reinterpret_cast<Game::ConversationAsset*>(xelcor::NewObject(Game::ConversationAsset::Class()));
    asset->project = xelcor::New<Game::ConversationProject>();
    return asset;
}

std::vector<uint8_t> StoredBytesOf(Game::ConversationAsset* asset)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.GetStream().Init(sink);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(asset), Game::ConversationAsset::Class(), nullptr);
    transfer.GetStream().Finish();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool ReadAsset(Game::ConversationAsset* asset, const std::vector<uint8_t>& stored)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        bytes[i] = stored[i];
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(gTree->Root(), 0);
    transfer.Init(source, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return false;
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(asset), Game::ConversationAsset::Class(), nullptr);
    transfer.EndTransfer();
    return true;
}

bool IsWaitInUnknownMode(Game::ConversationNode* node)
{
    auto* wait = node != nullptr ? xelcor::IsInstance<Game::WaitNode>(reinterpret_cast<XelcorObject*>(node)) : nullptr;
    return wait != nullptr && (wait->mode < 0 || wait->mode > int32_t(Game::WaitMode::Manual));
}

void RunFrame()
{
    GetTimeManager().Update();
    GetDelayedCallManager().Update(kDelayedCallStart);
    GetBehaviourManager().Update();
    GetDelayedCallManager().Update(kDelayedCallEndOfFrame);
}

void RunConversation(const uint8_t* data, size_t size)
{
    Game::ConversationSystem::StartConversation(0);
    Game::ConversationNode* stuck = nullptr;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (stuck == nullptr && IsWaitInUnknownMode(Game::ConversationRunner::currentNode))
            stuck = Game::ConversationRunner::currentNode;
        if (frame % 2 == 0)
            Game::ConversationSystem::ChooseOption(size > 0 ? data[size_t(frame / 2) % size] % 3 : 0);
        RunFrame();
    }
    if (stuck != nullptr && Game::ConversationRunner::currentNode != stuck)
        __builtin_trap();
}

void DestroyLeftTimers()
{
    System::SZArray<Game::StepTimer*>* timers = OrvexEngine::Object::FindObjectsOfType<Game::StepTimer>();
    for (int32_t i = 0; i < timers->Length(); ++i)
        OrvexEngine::Object::DestroyImmediate(timers->Get(i)->get_gameObject());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGameScriptingForFuzzing("ConversationAssetFuzz");
    RegisterAllFieldConversions();
    static TypeTree tree(kMemTypeTree);
    Game::ConversationAsset* described = NewAssetInstance();
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(described), Game::ConversationAsset::Class(), nullptr);
    transfer.EndTransfer();
    gTree = &tree;
    Game::ConversationAsset* sample = NewAssetInstance();
    sample->project = SampleConversationProject();
    static std::vector<uint8_t> sampleBytes = StoredBytesOf(sample);
    gSampleBytes = &sampleBytes;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<uint8_t> stored(data + 1, data + size);
    if ((data[0] & 1) != 0)
    {
        stored = *gSampleBytes;
        for (size_t i = 1; i < size && i - 1 < stored.size(); ++i)
            stored[i - 1] ^= data[i];
    }
    Game::ConversationAsset* asset = NewAssetInstance();
    try
    {
        if (ReadAsset(asset, stored))
        {
            Game::DatabaseHolder::current = xelcor::NullCheck(asset->project)->ToRuntime();
            RunConversation(data + 1, size - 1);
        }
    }
    catch (const xelcor::ManagedException&)
    {
    }
    Game::ConversationRunner::Clear();
    Game::DatabaseHolder::current = nullptr;
    DestroyLeftTimers();
    return 0;
}

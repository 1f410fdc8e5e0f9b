/*
 * Collects packages on a handle, keeps their UIDs distinct and links the chosen graphs into one
 * block of bytes. A handle is made from a context; packages must be pushed before their outputs
 * can be selected or shuffled or their inputs fixed, because those calls look up UIDs that the
 * push registers. Fixed values and shuffles are kept apart from the stored graphs and applied
 * while linking, so a handle can be changed and linked again. Linking also resolves the source
 * UIDs of each channel into node indexes.
 */
#include "Platform/Substance/SubstanceLinker.h"

#include "Platform/Substance/SubstanceCounters.h"
#include "Platform/Substance/SubstanceGraph.h"

#include <array>
#include <cstring>
#include <map>
#include <set>

using namespace Substance;

struct SubstanceLinkerContext
{
    SubstanceUIDCollisionCallback collisionCallback = nullptr;
};

namespace Substance
{
struct LinkerOutputSource
{
    uint32_t graph = 0;
    uint32_t node = 0;
};

struct LinkerDeclaredOutput
{
    SubstanceShuffleDesc shuffle;
    uint32_t pixelFormat = 0;
    uint32_t mipLevels = 0;
    uint32_t graph = 0;
};
}  // namespace Substance

// Owns everything gathered between init and release except `context`, which is borrowed and read
// on UID collisions, so the context must outlive the pushes. Entries are added to the UID maps but
// never removed, which keeps references between them valid.
struct SubstanceLinkerHandle
{
    SubstanceLinkerContext* context = nullptr;
    std::vector<Graph> graphs;  // every pushed package's graphs, in push order
    std::set<uint32_t> inputUIDs;
    std::map<uint32_t, LinkerOutputSource> graphOutputs;
    std::map<uint32_t, LinkerDeclaredOutput> declaredOutputs;
    std::map<uint32_t, std::array<int32_t, 4>> fixedInputs;
    std::vector<uint32_t> selection;
    bool selecting = false;
    uint32_t nextUID = 1;
    std::vector<uint8_t> linked;
};

namespace
{
bool IsOutputUIDTaken(const SubstanceLinkerHandle& handle, uint32_t uid)
{
    return handle.graphOutputs.count(uid) != 0 || handle.declaredOutputs.count(uid) != 0;
}

// Searches upward, skipping 0 and UIDs in use as inputs or outputs. After 0xFFFFFFFF the counter
// wraps to 0 and the search goes on from 1.
uint32_t TakeFreshUID(SubstanceLinkerHandle& handle)
{
    while (handle.nextUID == 0 || handle.inputUIDs.count(handle.nextUID) || IsOutputUIDTaken(handle, handle.nextUID))
        ++handle.nextUID;
    return handle.nextUID++;
}

// Moves the counter past a UID that a package brought: with the counter at 1, UID 40 sets it to
// 41. 0xFFFFFFFF is left out because adding 1 would wrap to 0.
void NoteUID(SubstanceLinkerHandle& handle, uint32_t uid)
{
    if (uid >= handle.nextUID && uid != 0xFFFFFFFFu)
        handle.nextUID = uid + 1;
}

// Changes `uid` in place, so the graph record itself carries the new UID. The callback is the only
// report of the change, and it runs before the new UID is registered in the handle's maps.
void Rename(SubstanceLinkerHandle& handle, uint32_t kind, uint32_t& uid, bool taken)
{
    if (taken)
    {
        uint32_t old = uid;
        uid = TakeFreshUID(handle);
        if (handle.context->collisionCallback != nullptr)
            handle.context->collisionCallback(&handle, kind, old, uid);
    }
    NoteUID(handle, uid);
}

// A package pushed again, or one sharing UIDs with an earlier one, gets fresh UIDs for its
// copies so that every UID still names one input or output of the handle.
void AddPackage(SubstanceLinkerHandle& handle, Package& package)
{
    // On an empty handle, a package with output 5 and input 9 keeps both and leaves the counter at
    // 10; pushed again, its copies become output 10 and input 11.
    for (Graph& graph : package.graphs)
    {
        uint32_t graphIndex = static_cast<uint32_t>(handle.graphs.size());
        for (GraphOutput& output : graph.outputs)
        {
            Rename(handle, kSubstanceCollisionOutput, output.uid, IsOutputUIDTaken(handle, output.uid));
            handle.graphOutputs[output.uid] = LinkerOutputSource{graphIndex, output.node};
        }
        for (GraphInput& input : graph.inputs)
        {
            Rename(handle, kSubstanceCollisionInput, input.uid, handle.inputUIDs.count(input.uid) != 0);
            handle.inputUIDs.insert(input.uid);
        }
        handle.graphs.push_back(std::move(graph));
    }
}

// All four slots must name outputs of one graph, since a linked output stores a single graph
// index. Sources are looked up among graph outputs only, so a shuffle cannot draw from another
// shuffle. `graph` is meaningful only when the answer is true.
bool IsShuffleValid(const SubstanceLinkerHandle& handle, const SubstanceShuffleDesc& shuffle, uint32_t& graph)
{
    for (int slot = 0; slot < 4; ++slot)
    {
        auto source = handle.graphOutputs.find(shuffle.channels[slot].sourceUID);
        if (source == handle.graphOutputs.end() || shuffle.channels[slot].sourceChannel > 3)
            return false;
        if (slot == 0)
            graph = source->second.graph;
        else if (source->second.graph != graph)
            return false;
    }
    return shuffle.levelsUsed <= 1;
}

SubstanceShuffleDesc IdentityShuffle(uint32_t uid)
{
    SubstanceShuffleDesc shuffle;
    for (uint32_t channel = 0; channel < 4; ++channel)
        shuffle.channels[channel] = SubstanceChannelSource{uid, channel, 0.0f, 1.0f};
    return shuffle;
}

bool SelectedOutput(const SubstanceLinkerHandle& handle, uint32_t uid, LinkerDeclaredOutput& output)
{
    auto declared = handle.declaredOutputs.find(uid);
    if (declared != handle.declaredOutputs.end())
    {
        output = declared->second;
        return true;
    }
    auto plain = handle.graphOutputs.find(uid);
    if (plain == handle.graphOutputs.end())
        return false;
    // A plain graph output links as uncompressed RGBA8 with its channels in order, and 0 mip
    // levels for the full chain.
    output = LinkerDeclaredOutput{IdentityShuffle(uid), kSubstancePixelRGBA8, 0, plain->second.graph};
    return true;
}

bool IsDeclaredFrom(const LinkerDeclaredOutput& declared, uint32_t sourceUID)
{
    for (const SubstanceChannelSource& channel : declared.shuffle.channels)
        if (channel.sourceUID == sourceUID)
            return true;
    return false;
}

// A selected graph output links with every shuffle declared from it.
void AddShufflesOfSelectedOutputs(const SubstanceLinkerHandle& handle, std::vector<uint32_t>& selection)
{
    std::set<uint32_t> chosen(selection.begin(), selection.end());
    for (const auto& [uid, declared] : handle.declaredOutputs)
    {
        if (chosen.count(uid) != 0)
            continue;
        // Selected shuffles are skipped as sources; only graph outputs pull others in. The reverse
        // does not happen: selecting a shuffle alone does not add its source outputs.
        for (uint32_t selected : std::vector<uint32_t>(selection))
            if (handle.graphOutputs.count(selected) != 0 && IsDeclaredFrom(declared, selected))
            {
                selection.push_back(uid);
                chosen.insert(uid);
                break;
            }
    }
}

// Works on a copy, so the stored graph keeps its defaults. All nodes, inputs and outputs are
// copied even when only one output is selected, which keeps node and input indexes valid in the
// block.
Graph LinkedGraph(const SubstanceLinkerHandle& handle, const Graph& source)
{
    Graph graph = source;
    for (GraphInput& input : graph.inputs)
    {
        auto fixed = handle.fixedInputs.find(input.uid);
        if (fixed == handle.fixedInputs.end())
            continue;
        input.fixed = true;
        for (int i = 0; i < 4; ++i)
        {
            // A fixed value of 3 is stored as 0x00000003 for an integer input and as 3.0f,
            // 0x40400000, for the others.
            float asFloat = static_cast<float>(fixed->second[i]);
            if (IsIntegerInputType(input.type))
                std::memcpy(&input.value[i], &fixed->second[i], 4);
            else
                std::memcpy(&input.value[i], &asFloat, 4);
        }
    }
    return graph;
}

LinkedOutput MakeLinkedOutput(const SubstanceLinkerHandle& handle, uint32_t uid, const LinkerDeclaredOutput& declared, uint32_t linkedGraph)
{
    LinkedOutput output;
    output.uid = uid;
    output.graph = linkedGraph;
    output.pixelFormat = declared.pixelFormat;
    output.mipLevels = declared.mipLevels;
    output.levelsUsed = declared.shuffle.levelsUsed != 0;
    for (int slot = 0; slot < 4; ++slot)
    {
        const SubstanceChannelSource& source = declared.shuffle.channels[slot];
        output.channels[slot] = LinkedChannel{handle.graphOutputs.at(source.sourceUID).node, source.sourceChannel, source.levelLow,
                                              source.levelHigh};
    }
    return output;
}
}  // namespace

int32_t substanceLinkerContextInit(SubstanceLinkerContext** context, uint32_t version, uint32_t platform)
{
    if (context == nullptr)
        return kSubstanceInvalidArgument;
    *context = nullptr;
    if (version != kSubstanceLinkerVersion || platform != kSubstanceLinkerPlatform)
        return kSubstanceInvalidArgument;
    *context = new SubstanceLinkerContext();
    return kSubstanceOK;
}

int32_t substanceLinkerContextSetCallback(SubstanceLinkerContext* context, uint32_t kind, SubstanceUIDCollisionCallback callback)
{
    if (context == nullptr || kind != kSubstanceCallbackUIDCollision)
        return kSubstanceInvalidArgument;
    // A null callback switches the reports off; colliding UIDs are still renamed.
    context->collisionCallback = callback;
    return kSubstanceOK;
}

int32_t substanceLinkerContextRelease(SubstanceLinkerContext* context)
{
    delete context;
    return kSubstanceOK;
}

int32_t substanceLinkerHandleInit(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kSubstanceInvalidArgument;
    *handle = new SubstanceLinkerHandle();
    (*handle)->context = context;
    return kSubstanceOK;
}

int32_t substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* bytes, size_t size)
{
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    Package package;
    if (!ReadPackage(static_cast<const uint8_t*>(bytes), size, package))
        return kSubstanceInvalidData;
    // The limit covers all packages of the handle: 60 graphs held and 5 pushed make 65, over 64.
    // Testing before AddPackage leaves the handle unchanged on refusal.
    if (handle->graphs.size() + package.graphs.size() > kMaxGraphs)
        return kSubstanceInvalidState;
    AddPackage(*handle, package);
    return kSubstanceOK;
}

// A selection starts with kSubstanceSelectStart, which also drops an earlier one; picking an
// output before that is an invalid state. Picking the same UID twice succeeds and adds it once.
int32_t substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, uint32_t mode, uint32_t uid)
{
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    if (mode == kSubstanceSelectStart)
    {
        handle->selection.clear();
        handle->selecting = true;
        return kSubstanceOK;
    }
    if (mode != kSubstanceSelectOne)
        return kSubstanceInvalidArgument;
    if (!handle->selecting)
        return kSubstanceInvalidState;
    if (!IsOutputUIDTaken(*handle, uid) || TakeRefusedSelection(uid))
        return kSubstanceUnknownUID;
    for (uint32_t selected : handle->selection)
        if (selected == uid)
            return kSubstanceOK;
    handle->selection.push_back(uid);
    return kSubstanceOK;
}

int32_t substanceLinkerHandleDeclareShuffledOutput(SubstanceLinkerHandle* handle, uint32_t* newUID, uint32_t pixelFormat,
    uint32_t mipLevels, uint32_t, const SubstanceShuffleDesc& shuffle)
{
    if (handle == nullptr || newUID == nullptr || mipLevels > kMaxSizeLog2 + 1)
        return kSubstanceInvalidArgument;
    if (!IsPixelFormatMade(pixelFormat))
        return kSubstanceUnsupportedFormat;
    LinkerDeclaredOutput declared{shuffle, pixelFormat, mipLevels, 0};
    // Fills declared.graph from the sources, replacing the 0 above. *newUID is written only once
    // all checks have passed.
    if (!IsShuffleValid(*handle, shuffle, declared.graph))
        return kSubstanceUnknownUID;
    *newUID = TakeFreshUID(*handle);
    handle->declaredOutputs[*newUID] = declared;
    RecordDeclaredShuffle(*newUID, SubstanceDeclaredShuffle{shuffle, pixelFormat, mipLevels});
    return kSubstanceOK;
}

int32_t substanceLinkerHandleFixInput(SubstanceLinkerHandle* handle, uint32_t inputUID, const int32_t value[4])
{
    if (handle == nullptr || value == nullptr)
        return kSubstanceInvalidArgument;
    // After a collision the input answers to its new UID, while the old one still means the
    // earlier input. Fixing again replaces the value.
    if (handle->inputUIDs.count(inputUID) == 0)
        return kSubstanceUnknownUID;
    handle->fixedInputs[inputUID] = {value[0], value[1], value[2], value[3]};
    return kSubstanceOK;
}

int32_t substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const uint8_t** bytes, size_t* size)
{
    if (handle == nullptr || bytes == nullptr || size == nullptr)
        return kSubstanceInvalidArgument;
    *bytes = nullptr;
    *size = 0;
    // Nothing selected links every output of every graph pushed.
    std::vector<uint32_t> selection = handle->selection;
    if (selection.empty())
        for (const auto& output : handle->graphOutputs)
            selection.push_back(output.first);
    if (selection.empty())
        return kSubstanceInvalidState;
    AddShufflesOfSelectedOutputs(*handle, selection);

    LinkedBlock block;
    std::map<uint32_t, uint32_t> linkedGraphOf;
    for (uint32_t uid : selection)
    {
        LinkerDeclaredOutput declared;
        if (!SelectedOutput(*handle, uid, declared))
            return kSubstanceUnknownUID;
        // Graphs enter the block once, in order of first use. Outputs from graphs 2, 0 and 2 give
        // a block holding graphs 2 and 0, and linked indexes 0, 1 and 0.
        auto graph = linkedGraphOf.find(declared.graph);
        if (graph == linkedGraphOf.end())
        {
            graph = linkedGraphOf.emplace(declared.graph, static_cast<uint32_t>(block.graphs.size())).first;
            block.graphs.push_back(LinkedGraph(*handle, handle->graphs[declared.graph]));
        }
        block.outputs.push_back(MakeLinkedOutput(*handle, uid, declared, graph->second));
    }
    // The handle owns the buffer; a later successful link assigns new contents to it.
    handle->linked = WriteLinkedBlock(block);
    *bytes = handle->linked.data();
    *size = handle->linked.size();
    CountLink();
    return kSubstanceOK;
}

int32_t substanceLinkerHandleRelease(SubstanceLinkerHandle* handle)
{
    delete handle;
    return kSubstanceOK;
}

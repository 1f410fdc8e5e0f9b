/*
 * Turns package and linked-block bytes into checked records, and writes linked blocks back to
 * bytes. One reader object carries the position through header, graphs and outputs, and the first
 * failure ends the whole read through a chain of false returns. The order matters: inputs come
 * before nodes and nodes before outputs, because indexes are checked against what has already been
 * read. A refused read leaves the caller with an empty record instead of a partly filled one.
 */
#include "Platform/Substance/SubstanceGraph.h"

#include "Platform/Substance/SubstanceTypes.h"

#include <cmath>
#include <cstring>
#include <set>

namespace Substance
{
namespace
{
// Invariant: m_Offset never exceeds m_Size, so m_Size - m_Offset is the number of unread bytes and
// cannot wrap. The methods that advance test the remainder first. The bytes are borrowed, so the
// buffer must outlive the reader.
class LittleEndianReader
{
public:
    LittleEndianReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    bool U32(uint32_t& value)
    {
        if (m_Size - m_Offset < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(m_Bytes[m_Offset + i]) << (8 * i);
        m_Offset += 4;
        return true;
    }

    // Refuses infinities and NaN, so parameters and levels read from bytes are finite.
    bool Float(float& value)
    {
        uint32_t bits = 0;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return std::isfinite(value);
    }

    bool String(std::string& value)
    {
        uint32_t length = 0;
        if (!U32(length) || length > kMaxNameLength || m_Size - m_Offset < length)
            return false;
        value.assign(reinterpret_cast<const char*>(m_Bytes + m_Offset), length);
        m_Offset += length;
        return true;
    }

    // A count is refused when even its smallest elements could not fit what remains.
    bool Count(uint32_t& count, uint32_t maximum, size_t minimumElementSize)
    {
        // `maximum` is tested before the product, which keeps the product small. With 60 bytes
        // left and inputs of at least 28 bytes, a count of 2 passes (56) and 3 is refused (84),
        // before any vector is sized from it.
        return U32(count) && count <= maximum && count * minimumElementSize <= m_Size - m_Offset;
    }

    bool AtEnd() const { return m_Offset == m_Size; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Offset = 0;
};

void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloatWord(std::vector<uint8_t>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutWord(out, bits);
}

void PutName(std::vector<uint8_t>& out, const std::string& value)
{
    PutWord(out, static_cast<uint32_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

// A node may refer only to nodes before it, which rules out cycles and lets a graph be evaluated
// in one forward pass. kNoReference has the input bit set as well, so it has to be tested first;
// otherwise it would be taken for input 0x7FFFFFFF. For node 2, references 0 and 1 pass and 2 is
// refused.
bool IsReferenceValid(uint32_t reference, const Graph& graph, size_t nodeIndex)
{
    if (reference == kNoReference)
        return true;
    if (reference & kInputReferenceBit)
        return (reference & ~kInputReferenceBit) < graph.inputs.size();
    return reference < nodeIndex;
}

// Indexes the inputs without a range check, so the reference must have passed IsReferenceValid
// already.
bool IsImageInputReference(uint32_t reference, const Graph& graph)
{
    return reference != kNoReference && (reference & kInputReferenceBit) &&
           graph.inputs[reference & ~kInputReferenceBit].type == kSubstanceInputImage;
}

bool ReadNode(LittleEndianReader& reader, const Graph& graph, GraphNode& node)
{
    if (!reader.U32(node.kind) || node.kind >= kNodeKindCount)
        return false;
    for (float& parameter : node.parameters)
        if (!reader.Float(parameter))
            return false;
    // The node is not in graph.nodes yet, so the vector's size is this node's own index.
    for (uint32_t& reference : node.references)
        if (!reader.U32(reference) || !IsReferenceValid(reference, graph, graph.nodes.size()))
            return false;
    return node.kind != kNodeImage || IsImageInputReference(node.references[0], graph);
}

bool ReadGraph(LittleEndianReader& reader, bool withFixedFlags, Graph& graph)
{
    uint32_t count = 0;
    // 28 is the smallest input: UID, length of an empty name and type (12 bytes) plus four values
    // (16). The fixed flag word is not counted, so the bound holds for both layouts.
    if (!reader.String(graph.prototypeName) || !reader.Count(count, kMaxInputsPerGraph, 28))
        return false;
    graph.inputs.resize(count);
    for (GraphInput& input : graph.inputs)
    {
        if (!reader.U32(input.uid) || !reader.String(input.name) || !reader.U32(input.type) || input.type > kSubstanceMaxInputType)
            return false;
        for (uint32_t& word : input.value)
            if (!reader.U32(word))
                return false;
        uint32_t fixed = 0;
        // Package bytes have no flag word; `fixed` then stays 0 and nothing is consumed.
        if (withFixedFlags && (!reader.U32(fixed) || fixed > 1))
            return false;
        input.fixed = fixed == 1;
    }
    if (!reader.Count(count, kMaxNodesPerGraph, 32))
        return false;
    // Reserve, not resize: ReadNode relies on size() counting only the nodes already read.
    graph.nodes.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        GraphNode node;
        if (!ReadNode(reader, graph, node))
            return false;
        graph.nodes.push_back(node);
    }
    if (!reader.Count(count, kMaxOutputsPerGraph, 8))
        return false;
    graph.outputs.resize(count);
    for (GraphOutput& output : graph.outputs)
        if (!reader.U32(output.uid) || !reader.U32(output.node) || output.node >= graph.nodes.size())
            return false;
    return true;
}

// Always writes the fixed word for an input, so the result matches ReadGraph only with
// withFixedFlags set. Any change of field order here must be made there too.
void WriteGraph(std::vector<uint8_t>& out, const Graph& graph)
{
    PutName(out, graph.prototypeName);
    PutWord(out, static_cast<uint32_t>(graph.inputs.size()));
    for (const GraphInput& input : graph.inputs)
    {
        PutWord(out, input.uid);
        PutName(out, input.name);
        PutWord(out, input.type);
        for (uint32_t word : input.value)
            PutWord(out, word);
        PutWord(out, input.fixed ? 1 : 0);
    }
    PutWord(out, static_cast<uint32_t>(graph.nodes.size()));
    for (const GraphNode& node : graph.nodes)
    {
        PutWord(out, node.kind);
        for (float parameter : node.parameters)
            PutFloatWord(out, parameter);
        for (uint32_t reference : node.references)
            PutWord(out, reference);
    }
    PutWord(out, static_cast<uint32_t>(graph.outputs.size()));
    for (const GraphOutput& output : graph.outputs)
    {
        PutWord(out, output.uid);
        PutWord(out, output.node);
    }
}

bool ReadHeader(LittleEndianReader& reader, uint32_t magic)
{
    uint32_t storedMagic = 0;
    uint32_t version = 0;
    return reader.U32(storedMagic) && storedMagic == magic && reader.U32(version) && version == kFormatVersion;
}

bool ReadGraphs(LittleEndianReader& reader, bool withFixedFlags, std::vector<Graph>& graphs)
{
    uint32_t count = 0;
    if (!reader.Count(count, kMaxGraphs, 16))
        return false;
    graphs.resize(count);
    for (Graph& graph : graphs)
        if (!ReadGraph(reader, withFixedFlags, graph))
            return false;
    return true;
}

// UIDs name inputs and outputs across the whole package; one used twice is ambiguous.
bool HasUniqueUIDs(const std::vector<Graph>& graphs)
{
    // Inputs and outputs are kept in separate sets, so an input and an output may share a UID.
    std::set<uint32_t> inputs;
    std::set<uint32_t> outputs;
    for (const Graph& graph : graphs)
    {
        for (const GraphInput& input : graph.inputs)
            if (!inputs.insert(input.uid).second)
                return false;
        for (const GraphOutput& output : graph.outputs)
            if (!outputs.insert(output.uid).second)
                return false;
    }
    return true;
}

// The graph index is checked before it selects the graph whose node count bounds the channel
// nodes; one output therefore draws all four channels from one graph. Mip levels run from 0 to 12,
// as 2048 halves down to 1 in 12 levels.
bool ReadLinkedOutput(LittleEndianReader& reader, const std::vector<Graph>& graphs, LinkedOutput& output)
{
    uint32_t levelsUsed = 0;
    if (!reader.U32(output.uid) || !reader.U32(output.graph) || output.graph >= graphs.size() ||
        !reader.U32(output.pixelFormat) || !IsPixelFormatMade(output.pixelFormat) ||
        !reader.U32(output.mipLevels) || output.mipLevels > kMaxSizeLog2 + 1 ||
        !reader.U32(levelsUsed) || levelsUsed > 1)
        return false;
    output.levelsUsed = levelsUsed == 1;
    for (LinkedChannel& channel : output.channels)
        if (!reader.U32(channel.node) || channel.node >= graphs[output.graph].nodes.size() || !reader.U32(channel.channel) ||
            channel.channel > 3 || !reader.Float(channel.levelLow) || !reader.Float(channel.levelHigh))
            return false;
    return true;
}
}  // namespace

bool IsPixelFormatMade(uint32_t pixelFormat)
{
    return pixelFormat == kSubstancePixelRGBA8 || pixelFormat == kSubstancePixelDXT1 || pixelFormat == kSubstancePixelDXT5;
}

bool IsIntegerInputType(uint32_t type)
{
    // Types 5 to 7 answer false here, like the float types, so a false result does not mean float.
    return type == 4 || (type >= 8 && type <= 10);
}

bool ReadPackage(const uint8_t* bytes, size_t size, Package& package)
{
    package = Package();
    if (bytes == nullptr)
        return false;
    LittleEndianReader reader(bytes, size);
    bool read = ReadHeader(reader, kPackageMagic) && reader.U32(package.uid) && ReadGraphs(reader, false, package.graphs) &&
                !package.graphs.empty() && reader.AtEnd() && HasUniqueUIDs(package.graphs);
    if (!read)
        package = Package();
    return read;
}

bool ReadLinkedBlock(const uint8_t* bytes, size_t size, LinkedBlock& block)
{
    block = LinkedBlock();
    if (bytes == nullptr)
        return false;
    LittleEndianReader reader(bytes, size);
    uint32_t count = 0;
    // 84 bytes are five words (20) and four channels of 16 (64). The graphs must be read first, as
    // the outputs index into them.
    bool read = ReadHeader(reader, kLinkedBlockMagic) && ReadGraphs(reader, true, block.graphs) &&
                reader.Count(count, kMaxGraphs * kMaxOutputsPerGraph, 84);
    if (read)
    {
        block.outputs.resize(count);
        for (LinkedOutput& output : block.outputs)
            if (!(read = ReadLinkedOutput(reader, block.graphs, output)))
                break;
    }
    read = read && reader.AtEnd();
    if (!read)
        block = LinkedBlock();
    return read;
}

// Does no checking of its own: the block must already satisfy the limits and indexes that
// ReadLinkedBlock tests, or the bytes will be refused there.
std::vector<uint8_t> WriteLinkedBlock(const LinkedBlock& block)
{
    std::vector<uint8_t> out;
    PutWord(out, kLinkedBlockMagic);
    PutWord(out, kFormatVersion);
    PutWord(out, static_cast<uint32_t>(block.graphs.size()));
    for (const Graph& graph : block.graphs)
        WriteGraph(out, graph);
    PutWord(out, static_cast<uint32_t>(block.outputs.size()));
    for (const LinkedOutput& output : block.outputs)
    {
        PutWord(out, output.uid);
        PutWord(out, output.graph);
        PutWord(out, output.pixelFormat);
        PutWord(out, output.mipLevels);
        PutWord(out, output.levelsUsed ? 1 : 0);
        for (const LinkedChannel& channel : output.channels)
        {
            PutWord(out, channel.node);
            PutWord(out, channel.channel);
            PutFloatWord(out, channel.levelLow);
            PutFloatWord(out, channel.levelHigh);
        }
    }
    return out;
}
}  // namespace Substance

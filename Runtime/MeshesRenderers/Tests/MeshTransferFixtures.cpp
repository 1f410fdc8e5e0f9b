/*
 * Lays out a mesh's stored bytes field by field, and passes such bytes through the readers and the
 * writer under test. A fixture struct holds the values, StoredMeshBytes puts them down in order in
 * either byte order, and ReadStoredMesh feeds the result to the reader chosen by name. The order
 * of the statements in StoredMeshBytes is the layout itself, so moving one changes what every
 * reader is given. Alignment counts from the start of the buffer being written.
 */
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"

#include <cstring>
#include <string>
#include <utility>

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

// ReadStoredMesh compares against these spellings; a name it does not recognize ends up in the
// checked reader in native order.
const char* const kEveryMeshReader[4] = {"streamed", "swapped", "checked", "checked swapped"};

void StoredBytesWriter::U32(uint32_t value)
{
    // 0x11223344 becomes 44 33 22 11 in little-endian order; in big-endian order the shifts run
    // 24, 16, 8, 0 and give 11 22 33 44.
    for (int i = 0; i < 4; ++i)
        m_Bytes.push_back(uint8_t(value >> (m_BigEndian ? 24 - 8 * i : 8 * i)));
}

void StoredBytesWriter::F32(float value)
{
    // The bit pattern is copied unchanged, so that floats take the same byte-order path as
    // integers.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

void StoredBytesWriter::Align()
{
    // Adds zero to three bytes, and none when the size is already a multiple of four.
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
}

void StoredBytesWriter::String(const std::string& text)
{
    // The length excludes the padding: "crate" stores 5, its five characters and three zeros,
    // twelve bytes in all.
    U32(uint32_t(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    Align();
}

void StoredBytesWriter::ByteVector(const std::vector<uint8_t>& bytes)
{
    U32(uint32_t(bytes.size()));
    Raw(bytes);
    Align();
}

void StoredBytesWriter::PackedFloats(uint32_t items, float range, float start, const std::vector<uint8_t>& data,
                                     uint8_t bits)
{
    U32(items);
    F32(range);
    F32(start);
    ByteVector(data);
    // The bit count is a single byte after the aligned data, so it needs padding of its own; an
    // empty float vector takes 20 bytes.
    U8(bits);
    Align();
}

void StoredBytesWriter::PackedInts(uint32_t items, const std::vector<uint8_t>& data, uint8_t bits)
{
    // Without range and start, an empty vector takes 12 bytes.
    U32(items);
    ByteVector(data);
    U8(bits);
    Align();
}

std::vector<uint8_t> EmptyCompressedRecordBytes(bool bigEndian)
{
    // Five empty float vectors, five empty integer vectors and the closing integer come to 5 * 20
    // + 5 * 12 + 4 = 164 bytes. That is a multiple of four, so the fields after the record stay
    // aligned.
    StoredBytesWriter out(bigEndian);
    // m_Vertices, m_UV, m_Normals, m_Tangents (floats), m_Weights, m_NormalSigns,
    // m_TangentSigns (ints), m_FloatColors (floats), m_BoneIndices, m_Triangles (ints), m_UVInfo.
    for (int i = 0; i < 4; ++i)
        out.PackedFloats(0, 0, 0, {}, 0);
    for (int i = 0; i < 3; ++i)
        out.PackedInts(0, {}, 0);
    out.PackedFloats(0, 0, 0, {}, 0);
    for (int i = 0; i < 2; ++i)
        out.PackedInts(0, {}, 0);
    out.U32(0);
    return out.Bytes();
}

std::vector<uint8_t> StoredMeshBytes(const StoredMeshFixture& f, bool bigEndian)
{
    StoredBytesWriter out(bigEndian);
    out.String(f.name);
    out.U32(uint32_t(f.subMeshes.size()));
    for (const StoredSubMeshRecord& s : f.subMeshes)
    {
        out.U32(s.firstByte);
        out.U32(s.indexCount);
        out.I32(s.topology);
        out.U32(s.firstVertex);
        out.U32(s.vertexCount);
        for (float c : s.center)
            out.F32(c);
        for (float e : s.extent)
            out.F32(e);
    }
    out.U32(uint32_t(f.shapeVertices.size()));
    for (const BlendShapeVertex& v : f.shapeVertices)
    {
        // Position, normal and tangent deltas come before the index, 40 bytes per entry.
        for (const Vector3f* p : {&v.vertex, &v.normal, &v.tangent})
        {
            out.F32(p->x);
            out.F32(p->y);
            out.F32(p->z);
        }
        out.U32(v.index);
    }
    out.U32(uint32_t(f.shapes.size()));
    for (const MeshBlendShape& s : f.shapes)
    {
        out.U32(s.firstVertex);
        out.U32(s.vertexCount);
        out.U8(s.hasNormals);
        out.U8(s.hasTangents);
        // The two flags leave the record at ten bytes; padding makes it twelve, so the next shape
        // starts aligned.
        out.Align();
    }
    out.U32(uint32_t(f.shapeChannels.size()));
    for (const MeshBlendShapeChannel& c : f.shapeChannels)
    {
        // The name brings its own padding, so the hash after it is aligned whatever the name's
        // length.
        out.String(c.name);
        out.U32(c.nameHash);
        out.I32(c.frameIndex);
        out.I32(c.frameCount);
    }
    out.U32(uint32_t(f.fullWeights.size()));
    for (float w : f.fullWeights)
        out.F32(w);
    out.U32(uint32_t(f.bindPoses.size()));
    for (const std::vector<float>& m : f.bindPoses)
        for (float e : m)
            out.F32(e);
    out.U32(uint32_t(f.boneNameHashes.size()));
    for (uint32_t h : f.boneNameHashes)
        out.U32(h);
    out.U32(f.rootBoneNameHash);
    out.U8(f.meshCompression);
    out.U8(f.isReadable);
    out.U8(f.keepVertices);
    out.U8(f.keepIndices);
    out.Align();
    // The 16-bit indices are in the file's byte order too.
    std::vector<uint8_t> indexBytes = f.indexBytes;
    // Swaps each pair only for big-endian output: index 1, held as 01 00, becomes 00 01. An odd
    // last byte is left where it is.
    for (size_t i = 0; bigEndian && i + 1 < indexBytes.size(); i += 2)
        std::swap(indexBytes[i], indexBytes[i + 1]);
    out.ByteVector(indexBytes);
    out.U32(uint32_t(f.skin.size()));
    for (const BoneInfluence& b : f.skin)
    {
        for (float w : b.weight)
            out.F32(w);
        for (int32_t i : b.boneIndex)
            out.I32(i);
    }
    out.U32(f.currentChannels);
    out.U32(f.vertexCount);
    out.U32(uint32_t(f.channels.size()));
    for (const StoredChannelEntry& c : f.channels)
    {
        // Channel entries are single bytes, so they read the same in both byte orders.
        out.U8(c.stream);
        out.U8(c.offset);
        out.U8(c.format);
        out.U8(c.dimension);
    }
    // The block's length is stored in bytes, four per float, not as a number of floats.
    out.U32(uint32_t(f.vertexFloats.size() * 4));
    for (float v : f.vertexFloats)
        out.F32(v);
    out.Align();
    // A record supplied by the fixture is appended untouched, so it must already be in the byte
    // order asked for. The alignment before it keeps the record's own padding valid, since that
    // was counted from the record's start.
    out.Raw(f.compressedRecord.empty() ? EmptyCompressedRecordBytes(bigEndian) : f.compressedRecord);
    for (float c : f.aabbCenter)
        out.F32(c);
    for (float e : f.aabbExtent)
        out.F32(e);
    out.I32(f.meshUsageFlags);
    out.ByteVector(f.bakedConvex);
    out.ByteVector(f.bakedTriangles);
    return out.Bytes();
}

std::vector<uint8_t> IndexBytes(const std::vector<uint16_t>& indices)
{
    std::vector<uint8_t> bytes;
    for (uint16_t index : indices)
    {
        bytes.push_back(uint8_t(index));
        bytes.push_back(uint8_t(index >> 8));
    }
    return bytes;
}

// Expects three floats per vertex in xyz and, unless uv is empty, at least two per vertex there,
// since uv is read without a size check.
StoredMeshFixture PositionsFixture(const std::vector<float>& xyz, const std::vector<uint16_t>& indices,
                                   const std::vector<float>& uv)
{
    StoredMeshFixture f;
    const uint32_t count = uint32_t(xyz.size() / 3);
    f.vertexCount = count;
    f.currentChannels = 1u << kVertexChannelPosition;
    f.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    if (!uv.empty())
    {
        f.currentChannels |= 1u << kVertexChannelTexCoord0;
        // Texture coordinates follow the three position floats, hence offset 12; a vertex then
        // takes 20 bytes instead of 12.
        f.channels[kVertexChannelTexCoord0] = {0, 12, kVertexFormatFloat, 2};
    }
    for (uint32_t v = 0; v < count; ++v)
    {
        // The attributes are interleaved vertex by vertex, matching the offsets given to the
        // channels above.
        f.vertexFloats.insert(f.vertexFloats.end(), xyz.begin() + 3 * v, xyz.begin() + 3 * v + 3);
        if (!uv.empty())
            f.vertexFloats.insert(f.vertexFloats.end(), uv.begin() + 2 * v, uv.begin() + 2 * v + 2);
    }
    f.indexBytes = IndexBytes(indices);
    // One submesh covers every index and vertex; its bounds stay zero.
    StoredSubMeshRecord subMesh;
    subMesh.indexCount = uint32_t(indices.size());
    subMesh.vertexCount = count;
    f.subMeshes.push_back(subMesh);
    return f;
}

Mesh* ReadStoredMesh(const std::vector<uint8_t>& bytes, const char* reader, uint32_t flags)
{
    Mesh* mesh = NewTestMesh();
    const std::string kind = reader;
    if (kind == "streamed")
    {
        ReadTransferBytes<StreamReadTransfer>(*mesh, bytes, flags);
    }
    else if (kind == "swapped")
    {
        ReadTransferBytes<SwappedStreamReadTransfer>(*mesh, bytes, flags | kTransferOptionSwapEndianess);
    }
    else
    {
        // A temporary mesh serves only to generate the type tree and is gone before the bytes are
        // read.
        Mesh* layout = NewTestMesh();
        TypeTree tree;
        GenerateTypeTree(*layout, "Mesh", tree, 0);
        DestroyTestObject(layout);
        dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
        MemoryCacheReader source(stored);
        const bool otherOrder = kind == "checked swapped";
        CheckedReadTransfer transfer(tree.Root(), flags | (otherOrder ? kTransferOptionSwapEndianess : 0));
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(*mesh, "Mesh");
    }
    return mesh;
}

Mesh* ReadStoredMesh(const StoredMeshFixture& fixture, const char* reader)
{
    const std::string kind = reader;
    // The bytes are built in the order the named reader expects, so one fixture works with all
    // four readers.
    const bool swapped = kind == "swapped" || kind == "checked swapped";
    return ReadStoredMesh(StoredMeshBytes(fixture, swapped), reader);
}

std::vector<uint8_t> WriteStoredMesh(Mesh& mesh, uint32_t flags)
{
    return WriteTransferBytes(mesh, flags);
}

// Every field of the table holds something, so that a field out of place shows.
StoredMeshFixture FullMeshFixture()
{
    // Four corners, the last raised to z = 0.5, joined by two triangles that share the edge
    // between vertices 1 and 2.
    StoredMeshFixture f = PositionsFixture({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0.5f}, {0, 1, 2, 2, 1, 3},
                                           {0, 0, 1, 0, 0, 1, 1, 1});
    f.name = "crate";
    // The second submesh starts at byte 6, past three 16-bit indices, and uses vertices 1 to 3.
    f.subMeshes = {{0, 3, 0, 0, 3, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}, {6, 3, 0, 1, 3, {1, 0.5f, 0.25f}, {0, 0.5f, 0.25f}}};
    BlendShapeVertex moved;
    moved.vertex = Vector3f(0.1f, 0.2f, 0.3f);
    moved.normal = Vector3f(0, 0, 1);
    moved.tangent = Vector3f(1, 0, 0);
    moved.index = 3;
    f.shapeVertices = {moved, moved};
    // The two entries differ only in the vertex they move, 3 and then 0.
    f.shapeVertices[1].index = 0;
    f.shapes = {{0, 2, true, false}};
    f.shapeChannels = {{"smile", 0xABCD1234u, 0, 1}};
    f.fullWeights = {100.0f};
    // Sixteen different values, so a transposed or shifted matrix element is noticed.
    f.bindPoses = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    f.boneNameHashes = {11, 22};
    f.rootBoneNameHash = 33;
    // These two flags are the reverse of the fixture defaults, so a reader that skips them is
    // caught.
    f.isReadable = false;
    f.keepVertices = true;
    // The main influence alternates between bones 0 and 1 from vertex to vertex, and the weights
    // add up to one.
    for (int v = 0; v < 4; ++v)
        f.skin.push_back({{0.75f, 0.25f, 0, 0}, {v % 2, 1, 0, 0}});
    f.aabbCenter[0] = 0.5f;
    f.aabbCenter[1] = 0.5f;
    f.aabbCenter[2] = 0.25f;
    f.aabbExtent[0] = 0.5f;
    f.aabbExtent[1] = 0.5f;
    f.aabbExtent[2] = 0.25f;
    f.meshUsageFlags = 0;
    return f;
}


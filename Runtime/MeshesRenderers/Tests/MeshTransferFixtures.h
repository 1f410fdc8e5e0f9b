#pragma once

// Stored meshes assembled byte by byte from the published field table (little-endian, or
// big-endian for the byte-swapping reader), so that the readers and the writer are checked
// against the layout rather than against each other.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/MeshesRenderers/BlendShapeData.h"

class Mesh;

// Appends stored values in one byte order.
class StoredBytesWriter
{
public:
    explicit StoredBytesWriter(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U32(uint32_t value);
    void I32(int32_t value) { U32(uint32_t(value)); }
    void F32(float value);
    void Align();
    void String(const std::string& text);
    // An int32 count, the bytes, then the alignment.
    void ByteVector(const std::vector<uint8_t>& bytes);
    void Raw(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }

    // Packed vectors as "PackedBitVector" stores them.
    void PackedFloats(uint32_t items, float range, float start, const std::vector<uint8_t>& data, uint8_t bits);
    void PackedInts(uint32_t items, const std::vector<uint8_t>& data, uint8_t bits);

    bool BigEndian() const { return m_BigEndian; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

struct StoredSubMeshRecord
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    float center[3] = {};
    float extent[3] = {};
};

struct StoredChannelEntry
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;
};

// Every field of a stored mesh; the defaults are an empty raw mesh.
struct StoredMeshFixture
{
    std::string name = "fixture";
    std::vector<StoredSubMeshRecord> subMeshes;
    std::vector<BlendShapeVertex> shapeVertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> shapeChannels;
    std::vector<float> fullWeights;
    // Each matrix row by row (e00, e01, ... e33).
    std::vector<std::vector<float>> bindPoses;
    std::vector<uint32_t> boneNameHashes;
    uint32_t rootBoneNameHash = 0;
    uint8_t meshCompression = 0;
    bool isReadable = true;
    bool keepVertices = false;
    bool keepIndices = false;
    // Little-endian; the big-endian form reverses each pair.
    std::vector<uint8_t> indexBytes;
    std::vector<BoneInfluence> skin;
    uint32_t currentChannels = 0;
    uint32_t vertexCount = 0;
    std::vector<StoredChannelEntry> channels = std::vector<StoredChannelEntry>(8);
    // The vertex block as float components (every fixture channel is a float channel).
    std::vector<float> vertexFloats;
    // The stored "m_CompressedMesh"; empty means the empty record.
    std::vector<uint8_t> compressedRecord;
    float aabbCenter[3] = {};
    float aabbExtent[3] = {};
    int32_t meshUsageFlags = 0;
    std::vector<uint8_t> bakedConvex;
    std::vector<uint8_t> bakedTriangles;
};

std::vector<uint8_t> StoredMeshBytes(const StoredMeshFixture& fixture, bool bigEndian = false);
// The record a compressed mesh stores when it carries nothing (every vector empty).
std::vector<uint8_t> EmptyCompressedRecordBytes(bool bigEndian = false);

// Indices as the little-endian bytes of "m_IndexBuffer".
std::vector<uint8_t> IndexBytes(const std::vector<uint16_t>& indices);
// A raw fixture of positions (stream 0, float x 3) and, when given, texture coordinates set 0.
StoredMeshFixture PositionsFixture(const std::vector<float>& xyz, const std::vector<uint16_t>& indices,
                                   const std::vector<float>& uv = {});

// Every field of the table holds something, so that a field out of place shows: "crate", four
// vertices (positions and texture coordinates), two submeshes, a skin, a blend shape, a bind
// pose and bone hashes.
StoredMeshFixture FullMeshFixture();

// A new mesh read from stored bytes by one of the readers: "streamed", "swapped" (the bytes
// are big-endian), "checked" (through the type tree of the current layout) or "checked
// swapped" (big-endian bytes through the type tree).
Mesh* ReadStoredMesh(const std::vector<uint8_t>& bytes, const char* reader, uint32_t flags = 0);
Mesh* ReadStoredMesh(const StoredMeshFixture& fixture, const char* reader);
std::vector<uint8_t> WriteStoredMesh(Mesh& mesh, uint32_t flags = 0);

extern const char* const kEveryMeshReader[4];

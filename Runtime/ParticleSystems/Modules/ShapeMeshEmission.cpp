/*
 * Gives emission points on a mesh, each with a normal and a colour, for shapes that name a mesh, a
 * mesh renderer or a skinned mesh renderer. Resolve finds the mesh and builds a table of its
 * triangles, largest first, with running areas. Acquire resolves when there is no mesh yet, then
 * holds the shared mesh data and any skin until Release. SampleVertex and SampleSurface pick from
 * the table and read the held data, so they need both a hold and at least one triangle. Detach
 * lets go of everything.
 */
#include "Runtime/ParticleSystems/Modules/ShapeMeshEmission.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Support/TriangleStrip.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Red goes in the lowest byte: (1, 2, 3, 4) packs to 0x04030201. PackFloatColor uses the same
// order, and SampleSurface relies on it when it takes the channels apart.
uint32_t PackColor(const ColorRGBA32& c)
{
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

uint32_t PackFloatColor(const float* rgba)
{
    return uint32_t(ConvertColorChannelToByte(rgba[0])) | uint32_t(ConvertColorChannelToByte(rgba[1])) << 8 |
           uint32_t(ConvertColorChannelToByte(rgba[2])) << 16 | uint32_t(ConvertColorChannelToByte(rgba[3])) << 24;
}

template <class T>
T* ResolveObject(int32_t instanceID)
{
    // The cast also gives null for an object of another type, so callers need just one test.
    return dynamic_cast<T*>(Object::IDToPointer(instanceID));
}

Renderer* SourceRenderer(const ShapeModule& shape)
{
    if (shape.type == kShapeMeshRenderer)
        return ResolveObject<MeshRenderer>(shape.m_MeshRenderer.instanceID);
    if (shape.type == kShapeSkinnedMeshRenderer)
        return ResolveObject<SkinnedMeshRenderer>(shape.m_SkinnedMeshRenderer.instanceID);
    // A plain mesh shape has no renderer, which makes MaterialColor fall back to white.
    return nullptr;
}

// The colour of a sub-mesh's material: "_Color", else "_TintColor", else white.
uint32_t MaterialColor(Renderer* renderer, int32_t subMesh)
{
    // A mesh can have more sub-meshes than its renderer has materials.
    if (renderer == nullptr || subMesh >= renderer->GetMaterialCount())
        return kWhite;
    Material* material = renderer->GetMaterial(subMesh);
    if (material == nullptr)
        return kWhite;
    static const FastPropertyName kColor("_Color");
    static const FastPropertyName kTintColor("_TintColor");
    if (material->HasProperty(kColor))
        return PackColor(ConvertColorToRGBA32(material->GetColor(kColor)));
    if (material->HasProperty(kTintColor))
        return PackColor(ConvertColorToRGBA32(material->GetColor(kTintColor)));
    return kWhite;
}

bool HasFloatChannel(const VertexData& vertices, int channel, uint8_t dimension)
{
    return vertices.HasChannel(channel) && vertices.GetChannel(channel).format == kVertexFormatFloat &&
           vertices.GetChannel(channel).dimension == dimension;
}

// The used sub-meshes' triangles as lists; false when one of them cannot give triangles.
bool CollectTriangleLists(const Mesh& mesh, int32_t first, int32_t end, dynamic_array<uint16_t>& indices,
                          dynamic_array<int32_t>& subMeshEnds)
{
    for (int32_t sub = first; sub < end; ++sub)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(sub);
        const uint16_t* data = mesh.GetSubMeshIndexData(sub);
        // One unusable sub-mesh fails the whole collection, and BuildTriangleTable then drops the
        // mesh.
        if (data == nullptr || (subMesh.topology != kPrimitiveTriangles && subMesh.topology != kPrimitiveTriangleStrip))
            return false;
        const int32_t count = int32_t(std::min<uint32_t>(subMesh.indexCount, INT32_MAX));
        const size_t at = indices.size();
        if (subMesh.topology == kPrimitiveTriangles)
        {
            // Indices that do not fill a triangle are left out: 8 indices give 6.
            indices.resize(at + size_t(count / 3) * 3);
            std::copy(data, data + (count / 3) * 3, indices.data() + at);
        }
        else
        {
            // The strip's triangles are counted first, so that the array has room before the
            // conversion writes into it.
            indices.resize(at + size_t(CountTrianglesInStrip(data, count)) * 3);
            StripToTriangles16(data, count, indices.data() + at);
        }
        // The ends are running totals over all the lists: lists of 6 and 9 indices give ends 6 and
        // 15.
        subMeshEnds.push_back(int32_t(indices.size()));
    }
    return true;
}
}  // namespace

ShapeMeshEmission::~ShapeMeshEmission()
{
    Release();
}

void ShapeMeshEmission::Resolve(ShapeModule& shape)
{
    // Reset first, so that a shape whose object is gone ends up with no mesh and an empty box.
    m_Mesh = nullptr;
    m_Bounds = AABB::zero;
    if (shape.type == kShapeMeshRenderer)
    {
        if (auto* renderer = ResolveObject<MeshRenderer>(shape.m_MeshRenderer.instanceID))
        {
            m_Mesh = renderer->GetCachedMesh();
            // A renderer's box is in world space, whereas the plain mesh case below stores the
            // mesh's local box.
            m_Bounds = renderer->GetWorldAABB();
        }
    }
    else if (shape.type == kShapeSkinnedMeshRenderer)
    {
        if (auto* renderer = ResolveObject<SkinnedMeshRenderer>(shape.m_SkinnedMeshRenderer.instanceID))
        {
            m_Mesh = renderer->GetMesh();
            m_Bounds = renderer->GetWorldAABB();
        }
    }
    else if ((m_Mesh = ResolveObject<Mesh>(shape.m_Mesh.instanceID)) != nullptr)
        m_Bounds = m_Mesh->GetLocalAABB();
    if (m_Mesh != nullptr)
    {
        // The node may still be linked to an earlier mesh, so it is taken out before it joins this
        // one.
        m_Node.Unlink();
        m_Mesh->AddUser(m_Node);
        // The inner max keeps the upper bound at 0 for a mesh without sub-meshes, as std::clamp
        // needs bounds in order. The clamped index is written back to the shape.
        shape.m_MeshMaterialIndex = std::clamp(shape.m_MeshMaterialIndex, 0, std::max(m_Mesh->GetSubMeshCount() - 1, 0));
    }
    // Called without a mesh too, since that empties the old table.
    BuildTriangleTable(shape);
}

void ShapeMeshEmission::ForgetTable()
{
    m_Triangles.clear();
    m_RunningAreas.clear();
    m_TotalArea = 0.0f;
}

void ShapeMeshEmission::BuildTriangleTable(const ShapeModule& shape)
{
    // Emptied before any test, so each early return leaves an empty table rather than a stale one.
    ForgetTable();
    if (m_Mesh == nullptr)
        return;
    const VertexData& vertices = m_Mesh->GetVertexData();
    // Positions are read as three floats; a mesh that keeps them otherwise gives no triangles.
    if (!HasFloatChannel(vertices, kVertexChannelPosition, 3) || vertices.GetDataPtr() == nullptr)
        return;
    const int32_t subMeshes = m_Mesh->GetSubMeshCount();
    // Index 2 of 4 sub-meshes gives the range 2 to 3. An index past the last gives an empty range,
    // and with it no triangles.
    const int32_t first = shape.m_UseMeshMaterialIndex ? std::clamp(shape.m_MeshMaterialIndex, 0, subMeshes) : 0;
    const int32_t end = shape.m_UseMeshMaterialIndex ? std::min(first + 1, subMeshes) : subMeshes;
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    dynamic_array<int32_t> subMeshEnds(kMemTempAlloc);
    if (!CollectTriangleLists(*m_Mesh, first, end, indices, subMeshEnds))
    {
        // With the mesh forgotten, the next Acquire that gets past its first test resolves again.
        m_Mesh = nullptr;
        m_Node.Unlink();
        return;
    }
    Renderer* renderer = shape.m_UseMeshColors ? SourceRenderer(shape) : nullptr;
    const StrideIterator<Vector3f> positions = vertices.GetVector3ChannelIterator(kVertexChannelPosition, 0);
    const uint32_t vertexCount = vertices.GetVertexCount();
    m_Triangles.reserve(indices.size() / 3);
    size_t at = 0;
    for (size_t sub = 0; sub < subMeshEnds.size(); ++sub)
    {
        // subMeshEnds counts from the first sub-mesh used, so first is added to get the material's
        // index.
        const uint32_t color = MaterialColor(renderer, first + int32_t(sub));
        // The position carries on from one sub-mesh to the next, matching the running ends.
        for (; at + 3 <= size_t(subMeshEnds[sub]); at += 3)
        {
            EmissionTriangle triangle;
            triangle.color = color;
            std::copy(indices.data() + at, indices.data() + at + 3, triangle.corners);
            // Corners past the vertices would make the samplers read outside the vertex data.
            if (triangle.corners[0] >= vertexCount || triangle.corners[1] >= vertexCount ||
                triangle.corners[2] >= vertexCount)
                continue;
            triangle.area = TriangleArea(positions.Load(triangle.corners[0]), positions.Load(triangle.corners[1]),
                                         positions.Load(triangle.corners[2]));
            // This total is summed in mesh order and the running areas in sorted order, so
            // rounding can leave them slightly apart. A target past the last running sum is then
            // caught by PickTriangle's fallback.
            m_TotalArea += triangle.area;
            m_Triangles.push_back(triangle);
        }
    }
    // Largest first, so PickTriangle's fallback to index 0 lands on the largest triangle. The
    // stable sort keeps triangles of equal area in mesh order.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const EmissionTriangle& a, const EmissionTriangle& b) { return a.area > b.area; });
    // Must follow the sort, because entry k belongs to triangle k: areas 3, 2, 1 give sums 3, 5,
    // 6.
    m_RunningAreas.resize(m_Triangles.size());
    float sum = 0.0f;
    for (size_t k = 0; k < m_Triangles.size(); ++k)
        m_RunningAreas[k] = sum += m_Triangles[k].area;
}

void ShapeMeshEmission::ClearMesh()
{
    // The table and any held data stay as they are; just the mesh and the link to it go.
    m_Mesh = nullptr;
    m_Node.Unlink();
}

void ShapeMeshEmission::Detach()
{
    Release();
    ClearMesh();
    ForgetTable();
}

void ShapeMeshEmission::Acquire(ShapeModule& shape, const Matrix4x4f& worldToLocal)
{
    // A second call without a Release in between keeps the first hold.
    if (!shape.IsMeshType() || m_Held != nullptr)
        return;
    // The mesh may outlive its renderer, so a missing renderer drops it here. The Resolve below
    // then finds nothing and empties the table.
    if ((shape.type == kShapeMeshRenderer || shape.type == kShapeSkinnedMeshRenderer) && SourceRenderer(shape) == nullptr)
    {
        ClearMesh();
        m_Bounds = AABB::zero;
    }
    // Resolving only when there is no mesh saves rebuilding and sorting the table at each Acquire.
    if (m_Mesh == nullptr)
        Resolve(shape);
    if (m_Mesh == nullptr)
        return;
    m_Held = m_Mesh->AcquireSharedMeshData();
    const VertexData& vertices = m_Held->m_VertexData;
    m_Channels.vertexCount = vertices.GetVertexCount();
    // FetchVertex tests these flags before it loads through the iterators below, which read three
    // floats.
    m_Channels.hasPositions = HasFloatChannel(vertices, kVertexChannelPosition, 3);
    m_Channels.hasNormals = HasFloatChannel(vertices, kVertexChannelNormal, 3);
    m_Channels.positions = vertices.GetVector3ChannelIterator(kVertexChannelPosition, 0);
    m_Channels.normals = vertices.GetVector3ChannelIterator(kVertexChannelNormal, 0);
    if (shape.type != kShapeSkinnedMeshRenderer)
        return;
    // Without bones (or weights) the vertices are sampled as they are.
    if (auto* skinned = ResolveObject<SkinnedMeshRenderer>(shape.m_SkinnedMeshRenderer.instanceID))
        m_Skin = skinned->PrepareSkinForParticles(worldToLocal);
    // The bone matrices come from a job, which must finish before a sampler blends them.
    if (m_Skin != nullptr && !m_Skin->matrixJobFence.IsEmpty())
        WaitForJobWaitHandle(m_Skin->matrixJobFence);
}

void ShapeMeshEmission::Release()
{
    if (m_Held != nullptr)
        m_Held->Release(kMemVertexData);
    m_Held = nullptr;
    // The iterators point into the held data, so they are dropped together with it.
    m_Channels = HeldChannels();
    FreeSkinMeshInfo(m_Skin);
    m_Skin = nullptr;
}

Matrix4x4f ShapeMeshEmission::BlendedBoneMatrix(uint32_t vertex) const
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const SkinMeshInfo& skin = *m_Skin;
    // The identity leaves the vertex where the mesh has it.
    if (skin.boneWeights == nullptr || skin.boneCount <= 0 || vertex >= uint32_t(m_Held->m_VertexData.GetVertexCount()))
        return identity;
    int32_t indices[4] = {0, 0, 0, 0};
    // These defaults suit one bone per vertex: its index is filled in below and its weight stays
    // 1.
    float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    int used = 1;
    if (skin.bonesPerVertex == 4)
    {
        const BoneInfluence& w = static_cast<const BoneInfluence*>(skin.boneWeights)[vertex];
        std::copy(w.boneIndex, w.boneIndex + 4, indices);
        std::copy(w.weight, w.weight + 4, weights);
        used = 4;
    }
    else if (skin.bonesPerVertex == 2)
    {
        const BoneInfluence2& w = static_cast<const BoneInfluence2*>(skin.boneWeights)[vertex];
        std::copy(w.boneIndex, w.boneIndex + 2, indices);
        std::copy(w.weight, w.weight + 2, weights);
        used = 2;
    }
    else
        indices[0] = static_cast<const int32_t*>(skin.boneWeights)[vertex];
    Matrix4x4f blended;
    blended.SetZero();
    for (int k = 0; k < used; ++k)
    {
        // A single bad index gives up the whole blend, since a sum with a part missing would
        // misplace the vertex.
        if (indices[k] < 0 || indices[k] >= skin.boneCount)
            return identity;
        const float* bone = skin.boneMatrices[indices[k]].GetPtr();
        float* out = blended.GetPtr();
        // Weights 0.75 and 0.25 on bones moved by 4 and 8 along x give a move of 3 + 2 = 5.
        for (int e = 0; e < 16; ++e)
            out[e] += weights[k] * bone[e];
    }
    return blended;
}

bool ShapeMeshEmission::UsesVertexColors(const ShapeModule& shape) const
{
    return shape.m_UseMeshColors && m_Held->m_VertexData.HasChannel(kVertexChannelColor);
}

ShapeMeshEmission::Corner ShapeMeshEmission::FetchVertex(uint32_t vertex, bool withColor) const
{
    Corner corner{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f), kWhite};
    // The table was checked against the mesh when it was resolved, but the held data is taken
    // later, so the index is tested again. A failed test gives the origin, a zero normal and
    // white.
    if (vertex >= m_Channels.vertexCount || !m_Channels.hasPositions)
        return corner;
    corner.position = m_Channels.positions.Load(int32_t(vertex));
    if (m_Channels.hasNormals)
        corner.normal = m_Channels.normals.Load(int32_t(vertex));
    const VertexData& vertices = m_Held->m_VertexData;
    if (withColor && vertices.HasChannel(kVertexChannelColor))
    {
        const ChannelInfo& color = vertices.GetChannel(kVertexChannelColor);
        // Colours are read as packed bytes or as four floats; with another format the corner stays
        // white.
        if (color.format == kVertexFormatColor)
            corner.color = PackColor(vertices.GetColorChannelIterator(kVertexChannelColor, vertex).Load());
        else if (color.format == kVertexFormatFloat && color.dimension == 4)
        {
            float rgba[4];
            std::memcpy(rgba, vertices.GetChannelIterator(kVertexChannelColor, vertex).GetPointer(), sizeof(rgba));
            corner.color = PackFloatColor(rgba);
        }
    }
    if (m_Skin != nullptr)
    {
        // Position and normal go through the same blend, and the normal is not brought back to
        // unit length.
        const Matrix4x4f bones = BlendedBoneMatrix(vertex);
        corner.position = bones.MultiplyPoint3(corner.position);
        corner.normal = bones.MultiplyVector3(corner.normal);
    }
    return corner;
}

MeshEmissionSample ShapeMeshEmission::SampleVertex(const ShapeModule& shape, ParticleRandom& random) const
{
    // Draws one of all the triangle corners: k = 7 is corner 1 of triangle 2. Area plays no part,
    // and a vertex shared by several triangles comes up more often. An empty table would mean a
    // remainder by 0.
    const uint32_t k = random.NextU32() % (3u * uint32_t(m_Triangles.size()));
    const EmissionTriangle& triangle = m_Triangles[k / 3];
    const bool vertexColors = UsesVertexColors(shape);
    const Corner corner = FetchVertex(triangle.corners[k % 3], vertexColors);
    const uint32_t color = vertexColors ? corner.color : triangle.color;
    // The offset follows the normal, so a mesh without normals gets none.
    return {corner.position + corner.normal * shape.m_MeshNormalOffset, corner.normal, color};
}

size_t ShapeMeshEmission::PickTriangle(float target) const
{
    // The first running sum that reaches the target; the first triangle when none does.
    const auto found = std::lower_bound(m_RunningAreas.begin(), m_RunningAreas.end(), target);
    return found == m_RunningAreas.end() ? 0 : size_t(found - m_RunningAreas.begin());
}

MeshEmissionSample ShapeMeshEmission::SampleSurface(const ShapeModule& shape, ParticleRandom& random, bool edge) const
{
    const float u1 = random.NextFloat();
    // Larger triangles are picked more often: with running sums 3, 5, 6 and u1 = 0.25 the target
    // is 4.5, which picks the second.
    const EmissionTriangle& triangle = m_Triangles[PickTriangle((1.0f - u1) * m_TotalArea)];
    const bool vertexColors = UsesVertexColors(shape);
    const Corner corners[3] = {FetchVertex(triangle.corners[0], vertexColors),
                               FetchVertex(triangle.corners[1], vertexColors),
                               FetchVertex(triangle.corners[2], vertexColors)};
    const float u2 = random.NextFloat();
    const float u3 = random.NextFloat();
    float a = u2, b = u3;
    // Folds points outside the triangle back in: 0.8 and 0.6 become 0.2 and 0.4, leaving 0.4 for
    // the third corner. Without this the third weight would be negative.
    if (a + b > 1.0f)
    {
        a = 1.0f - u2;
        b = 1.0f - u3;
    }
    const float c = 1.0f - a - b;
    float weights[3] = {a, b, c};
    if (edge)
    {
        // One more draw picks the edge from corner 0 to 2 or from 1 to 2, and the dropped corner's
        // weight is split between the other two. Weights 0.2, 0.4, 0.4 become 0.4, 0, 0.6, so the
        // sum stays 1.
        if ((random.NextU32() & 1u) != 0)
            weights[0] = a + b * 0.5f, weights[1] = 0.0f, weights[2] = c + b * 0.5f;
        else
            weights[0] = 0.0f, weights[1] = b + a * 0.5f, weights[2] = c + a * 0.5f;
    }
    const Vector3f position =
        corners[0].position * weights[0] + corners[1].position * weights[1] + corners[2].position * weights[2];
    // The blended normal is not normalised, so where the corner normals differ it is shorter than
    // 1 and the offset shrinks with it.
    const Vector3f normal = corners[0].normal * weights[0] + corners[1].normal * weights[1] + corners[2].normal * weights[2];
    uint32_t sampled = triangle.color;
    if (vertexColors)
    {
        float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Each channel is unpacked to 0 to 1 and weighted on its own, because blending the packed
        // values would let channels spill into each other.
        for (int k = 0; k < 3; ++k)
            for (int channel = 0; channel < 4; ++channel)
                color[channel] += float((corners[k].color >> (8 * channel)) & 0xFFu) / 255.0f * weights[k];
        sampled = PackFloatColor(color);
    }
    return {position + normal * shape.m_MeshNormalOffset, normal, sampled};
}

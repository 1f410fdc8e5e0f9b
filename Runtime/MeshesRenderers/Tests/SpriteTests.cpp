/*
 * Checks a sprite's geometry, its texture coordinates, the sharing of its mesh and its stored
 * form. Tests build sprites in code or read them from bytes, then compare results with numbers
 * worked out by hand. Texture coordinates are not set by the mesh itself: AfterLoad computes them
 * once a texture is there and the sprite is marked dirty, so the tests set texture, transform and
 * mesh first, mark, and then load. The storage tests use a hand-built byte stream for the current
 * layout and a set of look-alike types for the older one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SpriteTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Owns the objects a test passes to Keep. googletest runs TearDown even when a failed ASSERT
// leaves the test body early, so kept objects are destroyed then too.
class SpriteTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Objects go in the order they were kept, so a texture may be destroyed before or after
        // the sprites that refer to it.
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }
    // Hands back the same pointer with its own type, so a creating call can be wrapped in place.
    // Keep an object once only: a second entry would destroy it twice.
    template <class T>
    T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    std::vector<Object*> m_Objects;
};

// Edges in x and y, which are easier to work out by hand than a centre and half sizes. Depth is
// left out and checked on the AABB itself.
struct Box
{
    float left, right, bottom, top;
};

Box BoxOf(const AABB& box)
{
    return {box.m_Center.x - box.m_Extent.x, box.m_Center.x + box.m_Extent.x, box.m_Center.y - box.m_Extent.y,
            box.m_Center.y + box.m_Extent.y};
}
}  // namespace

// 64 x 32 pixels at 32 per unit is 2 x 1 units; the offset moves the box against the pivot,
// flips mirror it about the pivot.
TEST_F(SpriteTest, BoundsFollowOffsetAndFlips)
{
    Sprite* sprite = Keep(NewTestSprite());
    sprite->SetRect(Rectf(0, 0, 64, 32));
    sprite->SetPixelsToUnits(32);
    struct Case
    {
        Vector2f offset;
        bool flipX, flipY;
        Box expected;
    };
    // An offset of 8 pixels is 8 / 32 = 0.25 units and moves the box the opposite way: -1..1
    // becomes -1.25..0.75. Flipping in x negates and swaps the edges, giving -0.75..1.25. In the
    // last case y runs -0.75..0.25 before the flip and -0.25..0.75 after it.
    const Case cases[] = {
        {Vector2f(0, 0), false, false, {-1, 1, -0.5f, 0.5f}},
        {Vector2f(8, 0), false, false, {-1.25f, 0.75f, -0.5f, 0.5f}},
        {Vector2f(8, 0), true, false, {-0.75f, 1.25f, -0.5f, 0.5f}},
        {Vector2f(0, 8), false, true, {-1, 1, -0.25f, 0.75f}},
    };
    for (const Case& c : cases)
    {
        sprite->SetOffset(c.offset);
        const AABB box = sprite->GetBounds(Vector2f(0, 0), c.flipX, c.flipY);
        const Box got = BoxOf(box);
        EXPECT_FLOAT_EQ(got.left, c.expected.left);
        EXPECT_FLOAT_EQ(got.right, c.expected.right);
        EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
        EXPECT_FLOAT_EQ(got.top, c.expected.top);
        EXPECT_FLOAT_EQ(box.m_Center.z, 0.0f);
        // The box has a half depth of 0.1 although the sprite is flat.
        EXPECT_FLOAT_EQ(box.m_Extent.z, 0.1f);
    }
    // The caller's offset moves the whole box.
    sprite->SetOffset(Vector2f(0, 0));
    // This offset is in units, not pixels, and adds to the position: the left edge goes from -1 to
    // -1 + 3 = 2.
    EXPECT_FLOAT_EQ(BoxOf(sprite->GetBounds(Vector2f(3, 0), false, false)).left, 2.0f);
}

TEST_F(SpriteTest, TextureCoordinateRectanglesPaddingAndMinimumSize)
{
    Sprite* sprite = Keep(NewTestSprite());
    // Without a texture every rectangle is the whole texture.
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));

    Texture2D* texture = Keep(NewTestTexture(128, 64));
    // The expected coordinates below are pixels divided by 128 and 64, so they hold only if the
    // texture really has this width.
    ASSERT_EQ(texture->GetGLWidth(), 128);
    sprite->SetRect(Rectf(0, 0, 40, 36));
    sprite->SetBorder(Vector4f(4, 5, 6, 7));
    SpriteRenderData& rd = sprite->EditRenderData();
    rd.texture = PPtr<Texture2D>(texture);
    rd.textureRect = {};
    static_cast<Rectf&>(rd.textureRect) = Rectf(32, 0, 32, 32);
    rd.textureRectOffset = Vector2f(2, 1);
    // Stored as left, bottom, right, top: 32 / 128, 0 / 64, 64 / 128, 32 / 64.
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0.25f, 0, 0.5f, 0.5f));
    // Trimmed space: left 2, bottom 1, right 40 - 34 = 6, top 36 - 33 = 3.
    EXPECT_EQ(sprite->GetPadding(), Vector4f(2, 1, 6, 3));
    // Inside the borders, less the trimmed space: x (32 + 4 - 2) .. (64 - (6 - 6)), y (0 + 5 - 1) .. (32 - (7 - 3)).
    const Vector4f inner = sprite->GetInnerUV();
    EXPECT_FLOAT_EQ(inner.x, 34.0f / 128);
    EXPECT_FLOAT_EQ(inner.y, 4.0f / 64);
    EXPECT_FLOAT_EQ(inner.z, 64.0f / 128);
    EXPECT_FLOAT_EQ(inner.w, 28.0f / 64);
    // The borders alone set the minimum, in pixels: 4 + 6 across and 5 + 7 up.
    EXPECT_EQ(sprite->GetMinSize(), Vector2f(10, 12));
}

TEST_F(SpriteTest, TightlyPackedSpritesRefuseTheirTextureRectToScripts)
{
    Sprite* sprite = Keep(NewTestSprite());
    static_cast<Rectf&>(sprite->EditRenderData().textureRect) = Rectf(1, 2, 3, 4);
    // Only the low two bits decide, and only the value 1 refuses; 3 has the same lowest bit and is
    // let through. 0x1D is binary 11101, so it refuses with higher bits set as well, which shows
    // that those bits are masked off.
    for (uint32_t packing : {0u, 1u, 2u, 3u, 0x1Du})
    {
        sprite->EditRenderData().settingsRaw = packing;
        Rectf rect;
        const char* error = nullptr;
        const bool refused = (packing & 3) == 1;
        EXPECT_EQ(sprite->GetTextureRectForScript(rect, error), !refused) << packing;
        if (refused)
            EXPECT_STREQ(error, "Sprite is not rectangle-packed. TextureRect is invalid.");
        else
            EXPECT_EQ(rect.width, 3.0f);
    }
}

namespace
{
// A 32 x 32 pixel sprite at (32, 0) of a 128 x 64 texture, 32 pixels per unit: vertex (x, y)
// lies at pixel (32 x + 48, 32 y + 16).
Sprite* NewPackedQuad(Texture2D* texture, uint32_t rotation)
{
    Sprite* sprite = NewTestSprite();
    sprite->SetRect(Rectf(0, 0, 32, 32));
    sprite->SetPixelsToUnits(32);
    SpriteRenderData& rd = sprite->EditRenderData();
    rd.texture = PPtr<Texture2D>(texture);
    static_cast<Rectf&>(rd.textureRect) = Rectf(32, 0, 32, 32);
    // Scale and offset for x, then for y, in texture pixels. The corner at x = -0.5 lands on 32 *
    // -0.5 + 48 = 32, the left edge of the texture rectangle.
    rd.uvTransform = Vector4f(32, 48, 32, 16);
    // The rotation sits above the two low packing bits, which stay 0 here.
    rd.settingsRaw = rotation << 2;
    SetQuadMesh(*sprite, 0.5f);  // corners (-.5,-.5) (-.5,.5) (.5,.5) (.5,-.5)
    // The mark has to come before AfterLoad, which computes coordinates only for a marked sprite,
    // and both have to follow the mesh, whose vertex positions are the input.
    sprite->MarkTexCoordsDirty();
    sprite->AfterLoad(4);
    return sprite;
}

// Returns copies in vertex order, so the result does not change when the sprite's mesh does later.
std::vector<Vector2f> UVsOf(Sprite& sprite)
{
    std::vector<Vector2f> uvs;
    for (const SpriteVertex& v : sprite.GetSharedRenderData()->vertices)
        uvs.push_back(v.uv);
    return uvs;
}
}  // namespace

// The sprite covers u 0.25..0.5 and v 0..0.5; mirrored packings reverse that span, the swapped
// one exchanges the axes, unknown rotations leave the coordinates alone.
TEST_F(SpriteTest, TextureCoordinatesUndoThePackingRotation)
{
    Texture2D* texture = Keep(NewTestTexture(128, 64));
    struct Case
    {
        uint32_t rotation;
        std::vector<Vector2f> uvs;
    };
    // Each list follows the corner order of SetQuadMesh. Rotation 1 turns u into 0.75 - u,
    // rotation 2 turns v into 0.5 - v, and 3 does both. For rotation 4 the second corner (-0.5,
    // 0.5) gives u = (16 + 48) / 128 = 0.5 and v = (-16 + 16) / 64 = 0.
    const Case cases[] = {
        {0, {{0.25f, 0}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}},
        {1, {{0.5f, 0}, {0.5f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}}},
        {2, {{0.25f, 0.5f}, {0.25f, 0}, {0.5f, 0}, {0.5f, 0.5f}}},
        {3, {{0.5f, 0.5f}, {0.5f, 0}, {0.25f, 0}, {0.25f, 0.5f}}},
        // u from y: (32 y + 48) / 128, v from x: (32 x + 16) / 64.
        {4, {{0.25f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0.25f, 0.5f}}},
        // The quad's own coordinates stay.
        {5, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const Case& c : cases)
    {
        // A fresh sprite for each rotation, so no case sees coordinates left by the one before;
        // the texture is shared.
        Sprite* sprite = Keep(NewPackedQuad(texture, c.rotation));
        const std::vector<Vector2f> uvs = UVsOf(*sprite);
        ASSERT_EQ(uvs.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(uvs[i].x, c.uvs[i].x) << "rotation " << c.rotation << " vertex " << i;
            EXPECT_FLOAT_EQ(uvs[i].y, c.uvs[i].y) << "rotation " << c.rotation << " vertex " << i;
        }
    }
}

TEST_F(SpriteTest, CoordinatesWaitForTheTextureAndForTheDirtyMark)
{
    Sprite* sprite = Keep(NewPackedQuad(nullptr, 0));
    // No texture: untouched, still marked.
    EXPECT_EQ(UVsOf(*sprite)[2], Vector2f(1, 1));
    Texture2D* texture = Keep(NewTestTexture(128, 64));
    sprite->EditRenderData().texture = PPtr<Texture2D>(texture);
    sprite->AfterLoad(4);
    // Corner 2 is at (0.5, 0.5), which is pixel (64, 32) of 128 x 64. No new mark was needed,
    // since the load without a texture had kept the first one.
    EXPECT_EQ(UVsOf(*sprite)[2], Vector2f(0.5f, 0.5f));
    // Not marked: a further load keeps what was computed even when the texture changed size.
    sprite->EditSharedRenderData().vertices[2].uv = Vector2f(9, 9);
    sprite->AfterLoad(4);
    EXPECT_EQ(UVsOf(*sprite)[2], Vector2f(9, 9));
    // Takes no sprite, yet reaches this one: the next load replaces the planted (9, 9) with the
    // computed value.
    MarkAllSpriteTexCoordsDirty();
    sprite->AfterLoad(4);
    EXPECT_EQ(UVsOf(*sprite)[2], Vector2f(0.5f, 0.5f));
}

// A draw that holds the mesh keeps the mesh it took while the sprite changes its own.
TEST_F(SpriteTest, WritesGoToAPrivateCopyWhileADrawHoldsTheMesh)
{
    Sprite* sprite = Keep(NewTestSprite());
    SetQuadMesh(*sprite);
    SharedSpriteRenderData* held = sprite->AcquireSharedRenderData();
    // One reference belongs to the sprite and one to this test. The count above 1 is what makes
    // the next edit copy.
    ASSERT_EQ(held->GetRefCount(), 2);
    SharedSpriteRenderData& edited = sprite->EditSharedRenderData();
    EXPECT_NE(&edited, held);
    edited.vertices[0].pos = Vector3f(7, 7, 7);
    EXPECT_EQ(held->vertices[0].pos, Vector3f(-1, -1, 0));
    // The sprite gave up its reference when it moved to the copy, so only the test's is left.
    EXPECT_EQ(held->GetRefCount(), 1);
    // The copy starts with the old contents, not empty: the two triangles came along.
    EXPECT_EQ(edited.indices.size(), 6u);
    // Drops the last reference, so held must not be used after this line.
    held->Release(kMemSprites);
    // Alone again: edits happen in place.
    EXPECT_EQ(&sprite->EditSharedRenderData(), &edited);
}

namespace
{
// Little-endian bytes of a stored sprite, laid out from the field table by hand.
struct StoredSprite
{
    std::vector<uint8_t> bytes;
    // Copies the value in the host's byte order, so the bytes are little-endian where the host is.
    template <class T>
    void Put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    // Pads with zeros up to a multiple of 4, counted from the start of the stream; adds nothing
    // when already there.
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    void Floats(std::initializer_list<float> values)
    {
        for (float f : values)
            Put<float>(f);
    }
    // A reference takes 12 bytes, 4 and then 8, with no padding between them.
    void NullReference()
    {
        Put<int32_t>(0);
        Put<int64_t>(0);
    }
};

// The stream carries no field names, so order, width and padding are all that tie a value to its
// field: one byte too many shifts everything behind it. With three indices it is 180 bytes long.
std::vector<uint8_t> StoredSpriteBytes(const std::vector<uint16_t>& indices)
{
    StoredSprite s;
    s.Put<int32_t>(4);  // m_Name
    for (char c : std::string("leaf"))
        s.Put<char>(c);
    s.Align();
    s.Floats({1, 2, 64, 32});      // m_Rect
    s.Floats({8, 0});              // m_Offset
    s.Floats({4, 5, 6, 7});        // m_Border
    s.Floats({32});                // m_PixelsToUnits
    s.Put<uint32_t>(3);            // m_Extrude
    s.Put<uint8_t>(1);             // m_IsPolygon
    s.Align();
    s.NullReference();             // m_RD.texture
    s.NullReference();             // m_RD.alphaTexture
    s.Put<int32_t>(3);             // vertices: positions only
    s.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    s.Put<int32_t>(int32_t(indices.size()));
    for (uint16_t index : indices)
        s.Put<uint16_t>(index);
    // Three 16-bit indices fill 6 bytes, so 2 bytes of padding follow.
    s.Align();
    s.Floats({10, 20, 30, 40});    // textureRect
    s.Floats({0.5f, 0.25f});       // textureRectOffset
    s.Put<uint32_t>(0x11);         // settingsRaw
    s.Floats({32, 16, 32, 8});     // uvTransform
    s.Align();
    return s.bytes;
}
}  // namespace

TEST_F(SpriteTest, StoredLayoutIsWrittenAndReadAsTheFieldTableSays)
{
    const std::vector<uint8_t> expected = StoredSpriteBytes({0, 1, 2});
    Sprite* read = Keep(NewTestSprite());
    LogCapture log;
    // Reading must use up exactly the whole stream; a field skipped or read at the wrong width
    // would show here first.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, expected), expected.size());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_STREQ(read->GetName(), "leaf");
    EXPECT_EQ(read->GetOffset(), Vector2f(8, 0));
    EXPECT_EQ(read->GetPixelsToUnits(), 32.0f);
    const SpriteRenderData& rd = read->GetRenderData();
    EXPECT_EQ(rd.settingsRaw, 0x11u);
    EXPECT_EQ(rd.uvTransform, Vector4f(32, 16, 32, 8));
    EXPECT_EQ(rd.textureRect.width, 30.0f);
    ASSERT_EQ(rd.shared->vertices.size(), 3u);
    EXPECT_EQ(rd.shared->vertices[1].pos, Vector3f(1, 0, 0));
    // The stream holds no texture coordinates, so they come out as zero, and the dirty mark
    // checked below lets a later AfterLoad compute them.
    EXPECT_EQ(rd.shared->vertices[1].uv, Vector2f(0, 0));
    EXPECT_EQ(std::vector<uint16_t>(rd.shared->indices.begin(), rd.shared->indices.end()),
              (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_TRUE(rd.texCoordsDirty);

    // Written again, the same bytes.
    EXPECT_EQ(WriteTransferBytes(*read), expected);
}

// Indices from a file that reach past the stored vertices would make draws read outside the
// sprite's mesh: the mesh is dropped with an error and nothing is drawn.
TEST_F(SpriteTest, StoredIndicesAtOrPastTheVertexCountDropTheMesh)
{
    // With 3 vertices the valid indices are 0 to 2. The lists try the first value past the end and
    // the largest 16-bit value, the latter in the middle, and one bad index is enough to drop the
    // mesh.
    for (const std::vector<uint16_t>& indices : {std::vector<uint16_t>{0, 1, 3}, std::vector<uint16_t>{0, 65535, 2}})
    {
        Sprite* read = Keep(NewTestSprite());
        // A new capture for each list, so the message from the first cannot satisfy the check for
        // the second.
        LogCapture log;
        const std::vector<uint8_t> bytes = StoredSpriteBytes(indices);
        ReadTransferBytes<StreamReadTransfer>(*read, bytes);
        EXPECT_TRUE(log.ContainsSubstring("outside its 3 vertices"));
        EXPECT_FALSE(read->GetSharedRenderData()->IsDrawable());
        EXPECT_TRUE(read->GetSharedRenderData()->vertices.empty());
        // The other fields still load.
        EXPECT_EQ(read->GetPixelsToUnits(), 32.0f);
    }
}

namespace
{
// The stored form of an older build: its vertices carry their texture coordinates (type
// version 1 of "SpriteVertex").
struct OldSpriteVertex
{
    Vector3f pos = Vector3f(0, 0, 0);
    Vector2f uv = Vector2f(0, 0);
    // Gives the current type's name, so the data counts as an older form of that type.
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(pos, "pos");
        transfer.Transfer(uv, "uv");
    }
};

// Differs from the current layout in its vertices, which use the old type; the labels and their
// order match the hand-built stream.
struct OldSpriteRenderData
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> alphaTexture;
    std::vector<OldSpriteVertex> vertices;
    std::vector<uint16_t> indices;
    SpriteRectf textureRect;
    Vector2f textureRectOffset = Vector2f(0, 0);
    uint32_t settingsRaw = 0;
    Vector4f uvTransform = Vector4f(1, 0, 1, 0);
    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(alphaTexture, "alphaTexture");
        transfer.Transfer(vertices, "vertices");
        // The flag pads after the 16-bit values, as Align does in the hand-built stream.
        transfer.Transfer(indices, "indices", kMetaFlagAlignBytes);
        transfer.Transfer(textureRect, "textureRect");
        transfer.Transfer(textureRectOffset, "textureRectOffset");
        transfer.Transfer(settingsRaw, "settingsRaw");
        transfer.Transfer(uvTransform, "uvTransform");
    }
};

struct OldSprite
{
    std::string name = "old";
    SpriteRectf rect;
    Vector2f offset = Vector2f(0, 0);
    Vector4f border = Vector4f(0, 0, 0, 0);
    float pixelsToUnits = 100;
    uint32_t extrude = 0;
    uint8_t isPolygon = 0;
    OldSpriteRenderData rd;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(rect, "m_Rect");
        transfer.Transfer(offset, "m_Offset");
        transfer.Transfer(border, "m_Border");
        transfer.Transfer(pixelsToUnits, "m_PixelsToUnits");
        transfer.Transfer(extrude, "m_Extrude");
        transfer.Transfer(isPolygon, "m_IsPolygon", kMetaFlagAlignBytes);
        transfer.Transfer(rd, "m_RD");
        transfer.Align();
    }
};
}  // namespace

// Until a texture resolves, the stored coordinates of older data are what the sprite draws with.
TEST_F(SpriteTest, OlderStoredVerticesKeepTheirTextureCoordinates)
{
    OldSprite old;
    // The coordinates are distinct and none is (0, 0), so they cannot be mistaken for the zeros of
    // a vertex read without them.
    old.rd.vertices = {{Vector3f(1, 2, 0), Vector2f(0.25f, 0.75f)}, {Vector3f(3, 4, 0), Vector2f(0.5f, 1)},
                       {Vector3f(5, 6, 0), Vector2f(1, 0)}};
    old.rd.indices = {0, 1, 2};
    Sprite* sprite = Keep(NewTestSprite());
    // Stores the old structure and reads the result into the sprite. OldSprite has no type string
    // of its own, so the name is passed here.
    CheckedReadTransferBytes(old, *sprite, 0, "Sprite");
    sprite->AfterLoad(3);
    EXPECT_STREQ(sprite->GetName(), "old");
    const SharedSpriteRenderData& data = *sprite->GetSharedRenderData();
    ASSERT_EQ(data.vertices.size(), 3u);
    EXPECT_EQ(data.vertices[1].pos, Vector3f(3, 4, 0));
    EXPECT_EQ(data.vertices[1].uv, Vector2f(0.5f, 1));
    EXPECT_EQ(data.vertices[2].uv, Vector2f(1, 0));
    // No texture is set, so AfterLoad computed nothing: the stored values survive and the mark
    // stays for a later load.
    EXPECT_TRUE(sprite->GetRenderData().texCoordsDirty);
}

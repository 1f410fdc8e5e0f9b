// Renderers as scripts see them: state, sorting, material instances, bounds, lines and trails.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/RendererInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/ShaderBindingFixture.h"

namespace ManagedRendererCalls
{
// Expands the renderer and line renderer call lists into one wrapper per call, each with a static
// Invoke. The receiver test at the end of the file uses these directly, because Invoke accepts a
// plain XelcorObject pointer where the typed managed methods would need a real renderer.
ORVEX_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_LINE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ManagedRenderer = OrvexEngine::Renderer;

class RendererBindingTest : public ShaderBindingTest
{
protected:
    // The component name decides what is created and T decides what is looked up, so the two must
    // agree. T may be a base class: MakeRenderer<Renderer>("MeshRenderer") finds the mesh renderer
    // through its base type.
    template <class T>
    T& MakeRenderer(const char* component)
    {
        GameObject& gameObject = MakeGameObject("Drawn", {component});
        T* renderer = ComponentOf<T>(gameObject);
        EXPECT_NE(renderer, nullptr);
        return *renderer;
    }
};
}  // namespace

TEST_F(RendererBindingTest, SortingOrderKeepsTheLowSixteenBitsSigned)
{
    Renderer& renderer = MakeRenderer<Renderer>("MeshRenderer");
    auto* managed = ManagedOf<ManagedRenderer>(&renderer);
    // Each pair is the value written and the value read back. Only the low sixteen bits survive
    // and bit 15 is the sign: 40000 becomes 40000 - 65536 = -25536, -40000 becomes -40000 + 65536
    // = 25536, and 65536 has no low bits set, so it reads 0. 32767 and 32768 sit on either side of
    // the sign change.
    const std::pair<int32_t, int32_t> cases[] = {
        {40000, -25536}, {-1, -1}, {32767, 32767}, {32768, -32768}, {65536, 0}, {-40000, 25536}, {5, 5},
    };
    for (const auto& [set, read] : cases)
    {
        managed->set_sortingOrder(set);
        EXPECT_EQ(managed->get_sortingOrder(), read) << set;
        // The native getter must agree with the managed one, which shows that the narrowing is not
        // just something the managed read does.
        EXPECT_EQ(renderer.GetSortingOrder(), read) << set;
    }
    EXPECT_EQ(managed->get_sortingLayerID(), renderer.GetSortingLayerID());
}

TEST_F(RendererBindingTest, EnabledAndVisibleAreTheRenderersOwnFlags)
{
    Renderer& renderer = MakeRenderer<Renderer>("MeshRenderer");
    auto* managed = ManagedOf<ManagedRenderer>(&renderer);
    EXPECT_TRUE(managed->get_enabled());
    managed->set_enabled(false);
    EXPECT_FALSE(renderer.GetEnabled());
    EXPECT_FALSE(managed->get_isVisible());
    // The renderer is still disabled here, yet it reports itself visible. Visibility follows the
    // BecameVisible and BecameInvisible calls alone and must not be derived from the enabled flag.
    renderer.BecameVisible();
    EXPECT_TRUE(managed->get_isVisible());
    renderer.BecameInvisible();
    EXPECT_FALSE(managed->get_isVisible());
}

TEST_F(RendererBindingTest, MaterialReadIsOneInstanceOfTheSharedMaterial)
{
    Renderer& renderer = MakeRenderer<Renderer>("MeshRenderer");
    Material* shared = NewMaterial("Metal", PropertyShader());
    // Materials are stored by instance ID in numbered slots, so the list is given its one slot
    // before slot 0 is filled.
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(shared->GetInstanceID(), 0);
    auto* managed = ManagedOf<ManagedRenderer>(&renderer);

    // The first read copies the shared material, names the copy "Metal (Instance)" and puts it in
    // slot 0. The second read must find that copy and return the same managed object; a fresh copy
    // on each read would change identity every time a script touched the property.
    OrvexEngine::Material* first = managed->get_material();
    OrvexEngine::Material* second = managed->get_material();
    ASSERT_NE(first, nullptr);
    // The getter made this material, not NewMaterial, so its ID has to be handed to the fixture
    // separately.
    TrackID(first->GetInstanceID());
    EXPECT_EQ(first, second);
    EXPECT_NE(first->GetInstanceID(), shared->GetInstanceID());
    auto* instance = static_cast<Material*>(GetNativePointerFromManagedObject(first));
    EXPECT_STREQ(instance->GetName(), "Metal (Instance)");
    // The slot now refers to the copy, while the shared material keeps its own name and stays as
    // it was for other users.
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), first->GetInstanceID());
    EXPECT_STREQ(shared->GetName(), "Metal");
}

TEST_F(RendererBindingTest, SetMaterialFillsTheFirstSlotAndKeepsALongerList)
{
    Renderer& renderer = MakeRenderer<Renderer>("MeshRenderer");
    auto* managed = ManagedOf<ManagedRenderer>(&renderer);
    Shader* shader = PropertyShader();
    Material* a = NewMaterial("A", shader);
    auto* managedA = ManagedOf<OrvexEngine::Material>(a);

    // No SetMaterialCount call comes first, so the setter itself has to leave the list with one
    // slot to hold the material.
    managed->set_material(managedA);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), a->GetInstanceID());

    renderer.SetMaterialCount(3);
    for (int32_t slot = 0; slot < 3; ++slot)
        renderer.SetMaterial(NewMaterial("M", shader)->GetInstanceID(), slot);
    // Remembered so that the last check can tell an untouched third slot from one that was cleared
    // or refilled.
    const int32_t third = renderer.GetMaterial(2).GetInstanceID();
    // Null empties slot 0, which then reads as instance ID 0, but it does not shorten the list:
    // the count stays 3 and the later slots keep their materials.
    managed->set_material(nullptr);
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), 0);
    EXPECT_EQ(renderer.GetMaterial(2).GetInstanceID(), third);
}

TEST_F(RendererBindingTest, EmptyBoundsReadAllZero)
{
    Renderer& renderer = MakeRenderer<Renderer>("MeshRenderer");
    // The object has a mesh renderer but no mesh filter, so there is no geometry to enclose.
    // Centre and extents must then be exactly zero, not leftover or inverted values.
    const OrvexEngine::Bounds bounds = ManagedOf<ManagedRenderer>(&renderer)->get_bounds();
    for (float value : {bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z, bounds.m_Extents.x, bounds.m_Extents.y,
                        bounds.m_Extents.z})
        EXPECT_EQ(value, 0.0f);
}

TEST_F(RendererBindingTest, LineRendererRefusesANegativeCountAndABadIndex)
{
    LineRenderer& line = MakeRenderer<LineRenderer>("LineRenderer");
    auto* managed = ManagedOf<OrvexEngine::LineRenderer>(&line);
    // Two points make 0 and 1 the valid indices, so the write to index 1 below is the last one
    // that is accepted.
    managed->SetVertexCount(2);
    managed->SetPosition(1, OrvexEngine::Vector3{1, 2, 3});
    EXPECT_EQ(line.GetPositions()[1].z, 3.0f);
    {
        // Index 2 equals the count and -1 lies below the range; each refused write logs once,
        // hence two messages. The inner scope ends this capture before the next one starts, so the
        // two sets of messages stay apart.
        LogCapture log;
        managed->SetPosition(2, OrvexEngine::Vector3{9, 9, 9});
        managed->SetPosition(-1, OrvexEngine::Vector3{9, 9, 9});
        EXPECT_EQ(log.CountOf("LineRenderer.SetPosition index out of bounds!"), 2u);
    }
    LogCapture log;
    // A negative count logs an error and also empties the list: the two points set earlier are
    // gone afterwards, rather than being kept at the old size.
    managed->SetVertexCount(-3);
    EXPECT_TRUE(log.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", kLogTypeError));
    EXPECT_TRUE(line.GetPositions().empty());
}

TEST_F(RendererBindingTest, TrailAndSpriteRendererSettersStoreTheirValues)
{
    TrailRenderer& trail = MakeRenderer<TrailRenderer>("TrailRenderer");
    auto* managedTrail = ManagedOf<OrvexEngine::TrailRenderer>(&trail);
    managedTrail->set_time(-2.5f);  // no range check
    // The numbers in this test are exact in binary floating point, so they can be compared with
    // EXPECT_EQ and need no tolerance.
    managedTrail->set_startWidth(0.75f);
    managedTrail->set_endWidth(0.125f);
    EXPECT_EQ(trail.GetTime(), -2.5f);
    EXPECT_EQ(trail.GetStartWidth(), 0.75f);
    EXPECT_EQ(trail.GetEndWidth(), 0.125f);

    SpriteRenderer& sprite = MakeRenderer<SpriteRenderer>("SpriteRenderer");
    auto* managedSprite = ManagedOf<OrvexEngine::SpriteRenderer>(&sprite);
    // Blue is read on the native side and red through the managed getter, so both directions of
    // the colour's passage are covered with a different value in each channel.
    managedSprite->set_color(OrvexEngine::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(sprite.GetColor().b, 0.75f);
    EXPECT_EQ(managedSprite->get_color().r, 0.25f);
}

TEST_F(RendererBindingTest, ANullOrWrongReceiverRaisesAnEmptyNullReferenceException)
{
    Material* material = NewMaterial("NotARenderer", PropertyShader());
    // The second receiver is a live wrapper whose native object is a material. It must fail just
    // as null does, so the receiver check has to look at the native type and not only at whether a
    // pointer is present.
    for (XelcorObject* receiver : {static_cast<XelcorObject*>(nullptr), WrapperOf(material)})
    {
        // The lambdas hold the receiver by reference, which works because they are built and run
        // within the same pass of the loop.
        const std::function<void()> calls[] = {
            [&] { ManagedRendererCalls::Renderer_get_enabled::Invoke(receiver); },
            [&] { ManagedRendererCalls::Renderer_set_sortingOrder::Invoke(receiver, 1); },
            [&] { ManagedRendererCalls::Renderer_get_material::Invoke(receiver); },
            [&] { ManagedRendererCalls::LineRenderer_INTERNAL_CALL_SetVertexCount::Invoke(receiver, 1); },
        };
        for (const auto& call : calls)
        {
            const RaisedException raised = RaisedBy(call);
            EXPECT_EQ(raised.className, "NullReferenceException");
            EXPECT_EQ(raised.message, "");
        }
    }
}

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/ImageFilters.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// What one filter call saw.
struct FilterCall
{
    int filter;
    RenderTexture* source;
    RenderTexture* destination;
    int sourceFormat;
    int destinationFormat;
    RenderTexture* firstTargetDuringCall;
    int freeTexturesDuringCall;
};
std::vector<FilterCall> gCalls;
ImageFilters* gFilters = nullptr;

template <int N>
void RecordCall(Component*, RenderTexture* source, RenderTexture* destination)
{
    gCalls.push_back(FilterCall{N, source, destination, source != nullptr ? source->GetColorFormat() : -1,
                                destination != nullptr ? destination->GetColorFormat() : -1,
                                gFilters != nullptr ? gFilters->GetFirstTarget() : nullptr,
                                GetRenderBufferManager().GetFreeCount()});
}

// A camera of the 200 x 100 test screen as the current camera, so the intermediate textures
// take its size.
class ImageFiltersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        camera = NewCamera("Main");
        GetRenderManager().SetCurrentCamera(camera);
        gCalls.clear();
        gFilters = &filters;
    }
    void TearDown() override
    {
        gFilters = nullptr;
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
    }

    ImageFilter Filter(ImageFilterCallback callback, bool afterOpaque = false, bool toLDR = false)
    {
        ImageFilter filter;
        filter.component = camera;
        filter.callback = callback;
        filter.afterOpaque = afterOpaque;
        filter.transformsToLDR = toLDR;
        return filter;
    }

    ImageEffectScope scope;
    Camera* camera = nullptr;
    ImageFilters filters;
};
}  // namespace

TEST_F(ImageFiltersTest, ASingleFinalFilterReadsTheIntermediateAndWritesTheDestination)
{
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Add(Filter(&RecordCall<1>));
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 200);
    EXPECT_EQ(first->GetHeight(), 100);
    EXPECT_STREQ(first->GetName(), "ImageEffects Temp");

    filters.Apply(destination, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].source, first);
    EXPECT_EQ(gCalls[0].destination, destination);
    EXPECT_EQ(filters.GetLastTarget(), destination);
    // The final run hands the camera's intermediate textures back.
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
}

// Two textures serve any number of filters: the first writes a new temporary, the second
// writes back into the camera's intermediate texture, the third into the destination.
TEST_F(ImageFiltersTest, ThreeFinalFiltersPingPongThroughATemporaryAndTheIntermediate)
{
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Add(Filter(&RecordCall<1>));
    filters.Add(Filter(&RecordCall<2>));
    filters.Add(Filter(&RecordCall<3>));
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTarget();
    const int createdBefore = GetRenderBufferManager().GetCreatedCount();

    filters.Apply(destination, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 3u);
    RenderTexture* temporary = gCalls[0].destination;
    EXPECT_EQ(gCalls[0].source, first);
    EXPECT_NE(temporary, nullptr);
    EXPECT_NE(temporary, first);
    EXPECT_NE(temporary, destination);
    EXPECT_EQ(GetRenderBufferManager().GetCreatedCount(), createdBefore + 1);
    EXPECT_EQ(gCalls[1].source, temporary);
    EXPECT_EQ(gCalls[1].destination, first);
    EXPECT_EQ(gCalls[2].source, first);
    EXPECT_EQ(gCalls[2].destination, destination);
    // Everything but the destination is back in the pool: the temporary and both intermediates.
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 3);
}

TEST_F(ImageFiltersTest, FiltersOfOneGameObjectRunInComponentOrderWhateverTheAddOrder)
{
    GameObject* gameObject = camera->GetGameObject();
    auto* extra = static_cast<Component*>(Object::Produce(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(extra);
    Component* transform = gameObject->GetComponentAtIndex(0);
    ASSERT_EQ(gameObject->GetComponentIndex(camera), 1);
    ASSERT_EQ(gameObject->GetComponentIndex(extra), 2);

    ImageFilter onExtra = Filter(&RecordCall<3>);
    onExtra.component = extra;
    ImageFilter onTransform = Filter(&RecordCall<1>);
    onTransform.component = transform;
    filters.Add(onExtra);
    filters.Add(Filter(&RecordCall<2>));
    filters.Add(onTransform);
    // Same component as filter 2: after it, in the order added.
    filters.Add(Filter(&RecordCall<4>));

    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Prepare(false, false, 1);
    filters.Apply(destination, false, false, false, false);
    std::vector<int> order;
    for (const FilterCall& call : gCalls)
        order.push_back(call.filter);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));

    filters.Remove(camera, &RecordCall<2>);
    EXPECT_EQ(filters.GetFinalFilters().size(), 3u);
}

// In an HDR camera the filter that makes the picture low-dynamic-range gets the HDR
// intermediate; everything after it works in LDR textures, and the HDR source is in the pool
// again before the next filter runs.
TEST_F(ImageFiltersTest, AToneMappingFilterHandsLDRTexturesOnAndReleasesTheHDRSourceAtOnce)
{
    const int ldr = scope.device.GetDefaultRenderTextureFormat();
    const int hdr = scope.device.GetDefaultHDRRenderTextureFormat();
    ASSERT_NE(ldr, hdr);
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Add(Filter(&RecordCall<1>, false, true));
    filters.Add(Filter(&RecordCall<2>));
    filters.Add(Filter(&RecordCall<3>));
    filters.Prepare(false, true, 1);
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColorFormat(), hdr);

    filters.Apply(destination, false, false, false, true);
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].source, first);
    EXPECT_EQ(gCalls[0].sourceFormat, hdr);
    EXPECT_EQ(gCalls[0].destinationFormat, ldr);
    EXPECT_EQ(gCalls[1].sourceFormat, ldr);
    EXPECT_EQ(gCalls[1].destinationFormat, ldr);
    EXPECT_EQ(gCalls[2].sourceFormat, ldr);
    EXPECT_EQ(gCalls[1].firstTargetDuringCall, nullptr);
    EXPECT_EQ(gCalls[1].freeTexturesDuringCall, gCalls[0].freeTexturesDuringCall + 1);
}

TEST_F(ImageFiltersTest, WithoutRenderTextureSupportFiltersDoNotRunAndTheErrorComesOnce)
{
    GetGraphicsCaps().npotRenderTextureSupport = 0;
    filters.Add(Filter(&RecordCall<1>));
    LogCapture log;
    filters.Prepare(false, false, 1);
    filters.Prepare(false, false, 1);
    filters.Apply(nullptr, false, false, false, false);
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(log.CountOf("can't use image filters (npot-RT are not supported or RT are disabled completely)"), 1u);
}

// With an intermediate target but no final filter, the camera's picture still reaches the
// destination, through the copy material.
TEST_F(ImageFiltersTest, AnEmptyFinalListWithAnIntermediateCopiesIntoTheDestination)
{
    scope.InstallBlitCopyShader();
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Prepare(true, false, 1);
    ASSERT_NE(filters.GetFirstTarget(), nullptr);
    filters.Apply(destination, true, false, false, false);
    EXPECT_EQ(scope.device.quads.size(), 1u);
    EXPECT_EQ(filters.GetLastTarget(), destination);
    EXPECT_EQ(RenderTexture::GetActive(0), destination);
}

// The after-opaque run leaves its picture in the second intermediate texture, where the final
// run picks it up.
TEST_F(ImageFiltersTest, AfterOpaqueFiltersHandTheirPictureToTheFinalOnesThroughTheSecondTexture)
{
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Add(Filter(&RecordCall<1>, true));
    filters.Add(Filter(&RecordCall<2>));
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTarget();

    filters.Apply(destination, false, true, false, false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].source, first);
    RenderTexture* second = gCalls[0].destination;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second, destination);
    EXPECT_EQ(filters.GetLastTarget(), second);
    EXPECT_EQ(filters.GetSourceTarget(false, false), second);

    filters.Apply(destination, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].source, second);
    EXPECT_EQ(gCalls[1].destination, destination);
}

namespace
{
RenderSurface* gSeenDepth = nullptr;
void RecordTargetDepth(Component*, RenderTexture*, RenderTexture* destination)
{
    RenderSurface* color = nullptr;
    GetImageFilterTargetSurfaces(destination, color, gSeenDepth);
}
}  // namespace

// A destination of the camera's size is written with the scene's depth buffer, and that depth
// buffer stays bound after the run, so later drawing keeps testing against the scene.
TEST_F(ImageFiltersTest, TheLastFilterWritesADestinationOfTheSameSizeWithTheScenesDepth)
{
    RenderTexture* destination = ImageEffectScope::NewTemporary(200, 100, kDepthFormat24);
    filters.Add(Filter(&RecordTargetDepth));
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    RenderSurface* sceneDepth = first->GetDepthSurface();
    ASSERT_NE(sceneDepth, destination->GetDepthSurface());
    ASSERT_TRUE(RenderTexture::SetActive(destination, 0, -1, 0));

    gSeenDepth = nullptr;
    filters.Apply(destination, false, false, false, false);
    EXPECT_EQ(gSeenDepth, sceneDepth);
    EXPECT_EQ(scope.device.GetActiveRenderDepthSurface(), sceneDepth);
    // Outside a run a texture has its own surfaces.
    RenderSurface* color = nullptr;
    RenderSurface* depth = nullptr;
    ASSERT_TRUE(GetImageFilterTargetSurfaces(destination, color, depth));
    EXPECT_EQ(depth, destination->GetDepthSurface());
    EXPECT_EQ(color, destination->GetColorSurface());
}

// A temporary the pool cannot make (here: no current camera to size it by): the filter that
// would write it is skipped rather than drawing into the screen, and the others still run.
TEST_F(ImageFiltersTest, AFilterWhoseTargetCannotBeCreatedIsSkipped)
{
    RenderTexture* destination = ImageEffectScope::NewTemporary(64, 32);
    filters.Add(Filter(&RecordCall<1>));
    filters.Add(Filter(&RecordCall<2>));
    filters.Prepare(false, false, 1);
    ASSERT_NE(filters.GetFirstTarget(), nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
    filters.Apply(destination, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].filter, 2);
    EXPECT_EQ(gCalls[0].destination, destination);
}

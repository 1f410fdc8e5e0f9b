#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

#include "Runtime/Lighting/ReflectionProbeBlending.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The manager of the render settings' class, emptied of the test's probes at the end; the
// quality level allows real-time probes unless a test says otherwise.
class ReflectionProbesTest : public LightingTest
{
protected:
    ReflectionProbesTest()
    {
        m_Quality = New<QualitySettings>();
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        SetRealtimeProbes(true);
        Probes().SetDefaultReflection(0, 1.0f);
    }
    ~ReflectionProbesTest() override
    {
        for (ReflectionProbe& probe : m_Probes)
        {
            Probes().RemoveProbe(probe);
            probe.DestroyRealtimeTexture();
        }
        Probes().RebuildProbeData();
        while (Probes().ProcessCommands())
        {
        }
        SetManagerInContext(kQualitySettings, nullptr);
    }

    static ReflectionProbes& Probes() { return *GetReflectionProbes(); }
    void SetRealtimeProbes(bool enabled)
    {
        m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())].realtimeReflectionProbes = enabled;
    }
    // A cube probe with its box (centre, size), registered.
    ReflectionProbe& AddProbe(const Vector3f& center, const Vector3f& size, int32_t importance = 1)
    {
        m_Probes.emplace_back();
        ReflectionProbe& probe = m_Probes.back();
        probe.boxOffset = center;
        probe.boxSize = size;
        probe.importance = importance;
        Probes().AddProbe(probe);
        return probe;
    }
    ProbeBlendRecord Blend(const AABB& renderer, int32_t usage = 1)
    {
        Probes().RebuildProbeData();
        ProbeBlendRecord record{};
        Probes().ComputeBlend(renderer, -1, 0, usage, record);
        return record;
    }
    static bool SameRecord(const ProbeBlendRecord& a, const ProbeBlendRecord& b)
    {
        return std::memcmp(&a, &b, sizeof(a)) == 0;
    }

    QualitySettings* m_Quality = nullptr;
    std::deque<ReflectionProbe> m_Probes;
};

const AABB kUnitRenderer(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
}  // namespace

// Without probes every renderer gets the default record: both entries cover all space with the
// default texture (the black cubemap while none is set) and the decode values of no texture.
TEST_F(ReflectionProbesTest, WithoutProbesEveryRendererGetsTheDefaultBlend)
{
    const ProbeBlendRecord defaults = Probes().GetDefaultBlend();
    EXPECT_TRUE(SameRecord(Blend(kUnitRenderer), defaults));
    EXPECT_TRUE(SameRecord(Blend(AABB(Vector3f(50.0f, 0.0f, 0.0f), Vector3f(3.0f, 3.0f, 3.0f)), 2), defaults));
    EXPECT_TRUE(SameRecord(GetDefaultProbeBlend(), defaults));
    for (const ProbeBlendEntry& entry : defaults.entries)
    {
        EXPECT_EQ(entry.textureID, int32_t(GetBuiltinBlackCubeTextureID()));
        EXPECT_EQ(entry.boxExtent.x, std::numeric_limits<float>::infinity());
        EXPECT_FLOAT_EQ(entry.hdrDecode[0], 1.0f);
        EXPECT_FLOAT_EQ(entry.hdrDecode[1], 0.01f);
        EXPECT_EQ(entry.hdrDecode[2], 0.0f);
        EXPECT_EQ(entry.boxProjection, 0.0f);
    }
    EXPECT_EQ(defaults.blend, 0.0f);
    float decode[4];
    Probes().GetDefaultReflectionHDRDecode(decode);
    EXPECT_FLOAT_EQ(decode[1], 0.01f);
}

// Overlaps 2 and 6 of two probes side by side: the larger overlap comes first, blend 6 / 8.
TEST_F(ReflectionProbesTest, SideBySideProbesShareByOverlap)
{
    ReflectionProbe& small = AddProbe(Vector3f(1.75f, 0.0f, 0.0f), Vector3f(2.5f, 2.0f, 2.0f));
    ReflectionProbe& large = AddProbe(Vector3f(-1.25f, 0.0f, 0.0f), Vector3f(3.5f, 2.0f, 2.0f));
    const ProbeBlendRecord record = Blend(kUnitRenderer);
    EXPECT_EQ(record.entries[0].boxCenter.x, large.GetCenter().x);
    EXPECT_EQ(record.entries[1].boxCenter.x, small.GetCenter().x);
    EXPECT_FLOAT_EQ(record.blend, 0.75f);
}

// A probe nested in another of equal importance: blend = its overlap over the renderer's volume,
// whichever overlap is larger; a more important probe wins the first place.
TEST_F(ReflectionProbesTest, NestedAndMoreImportantProbes)
{
    AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(20.0f, 20.0f, 20.0f));
    AddProbe(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 2.0f));
    ProbeBlendRecord record = Blend(kUnitRenderer);
    // The outer probe covers all 8, the inner 4: the outer comes first and lies outside the
    // inner one, so the first weight is 1 - 4 / 8.
    EXPECT_FLOAT_EQ(record.entries[0].boxExtent.x, 10.0f);
    EXPECT_FLOAT_EQ(record.blend, 0.5f);

    m_Probes.back().importance = 2;
    record = Blend(kUnitRenderer);
    EXPECT_FLOAT_EQ(record.entries[0].boxExtent.x, 0.5f);
    EXPECT_FLOAT_EQ(record.blend, 4.0f / 8.0f);

    const ProbeCandidate inner{0, 4.0f, 1};
    const ProbeCandidate outer{1, 8.0f, 1};
    const AABB innerBox(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(0.5f, 1.0f, 1.0f));
    const AABB outerBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 10.0f, 10.0f));
    EXPECT_FLOAT_EQ(ComputeBlendFactor(inner, innerBox, &outer, &outerBox, kUnitRenderer, 1), 0.5f);
}

// One probe alone: blend 1, or for usage 2 the covered share of the renderer, at most 1.
TEST_F(ReflectionProbesTest, ASingleProbeBlendsByUsage)
{
    AddProbe(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(Blend(kUnitRenderer, 1).blend, 1.0f);
    EXPECT_FLOAT_EQ(Blend(kUnitRenderer, 2).blend, 0.5f);
    const ProbeBlendRecord record = Blend(kUnitRenderer, 1);
    // The second entry is the default reflection's.
    const ProbeBlendRecord defaults = Probes().GetDefaultBlend();
    EXPECT_TRUE(std::memcmp(&record.entries[1], &defaults.entries[1], sizeof(ProbeBlendEntry)) == 0);

    m_Probes.back().boxSize = Vector3f(40.0f, 40.0f, 40.0f);
    EXPECT_FLOAT_EQ(Blend(kUnitRenderer, 2).blend, 1.0f);
}

// Weights within about 0.0032 of each other count as equal: the probe whose centre is nearer
// wins; a clearly larger weight wins whatever the distance.
TEST_F(ReflectionProbesTest, NearlyEqualWeightsGoToTheNearerProbe)
{
    const AABB nearBox(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const AABB farBox(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const Vector3f center(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(CompareProbeCandidates({0, 1.000f, 1}, {1, 1.003f, 1}, nearBox, farBox, center));
    EXPECT_FALSE(CompareProbeCandidates({1, 1.003f, 1}, {0, 1.000f, 1}, farBox, nearBox, center));
    EXPECT_FALSE(CompareProbeCandidates({0, 1.000f, 1}, {1, 1.004f, 1}, nearBox, farBox, center));
    EXPECT_TRUE(CompareProbeCandidates({0, 0.1f, 2}, {1, 5.0f, 1}, farBox, nearBox, center));
}

// A box-projected probe that does not contain the renderer is grown to contain it in the record
// only; the probe's own box is unchanged.
TEST_F(ReflectionProbesTest, ABoxProjectedProbeGrowsInTheRecordOnly)
{
    ReflectionProbe& probe = AddProbe(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    probe.boxProjection = true;
    const ProbeBlendRecord record = Blend(kUnitRenderer);
    EXPECT_EQ(record.entries[0].boxProjection, 1.0f);
    EXPECT_FLOAT_EQ(record.entries[0].boxCenter.x, 0.5f);
    EXPECT_FLOAT_EQ(record.entries[0].boxExtent.x, 1.5f);
    EXPECT_FLOAT_EQ(probe.GetExtent().x, 1.0f);
    EXPECT_FLOAT_EQ(probe.GetCenter().x, 1.0f);
}

// Touching boxes overlap with the smallest volume; apart, they do not.
TEST_F(ReflectionProbesTest, OverlapVolumes)
{
    const AABB a(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(ComputeOverlapVolume(a, AABB(Vector3f(2.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f))), 1e-5f);
    EXPECT_EQ(ComputeOverlapVolume(a, AABB(Vector3f(2.5f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f))), -1.0f);
    EXPECT_FLOAT_EQ(ComputeOverlapVolume(a, AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f))), 4.0f);
}

// Mode 1 queues eight steps and mode 0 three, one run per update: a mode-0 render finishes at
// its third update. With real-time probes off the steps wait.
TEST_F(ReflectionProbesTest, TimeSlicedRendersQueueTheirStepsAndRunOnePerUpdate)
{
    ReflectionProbe& probe = AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    probe.mode = kReflectionProbeRealtime;
    probe.resolution = 16;
    probe.ScheduleRender(kProbeTimeSlicingIndividualFaces, nullptr, false);
    EXPECT_EQ(Probes().GetTimeSlicedCommandCount(), 8u);
    EXPECT_TRUE(probe.queued);
    // Queued already: asking again adds nothing.
    probe.ScheduleRender(kProbeTimeSlicingIndividualFaces, nullptr, false);
    EXPECT_EQ(Probes().GetTimeSlicedCommandCount(), 8u);

    SetRealtimeProbes(false);
    EXPECT_FALSE(Probes().ProcessCommands());
    EXPECT_EQ(Probes().GetTimeSlicedCommandCount(), 8u);
    SetRealtimeProbes(true);
    for (int update = 0; update < 7; ++update)
        EXPECT_FALSE(Probes().ProcessCommands()) << update;
    EXPECT_TRUE(Probes().ProcessCommands());
    EXPECT_FALSE(probe.queued);
    EXPECT_TRUE(probe.hasRealtimeTexture);

    probe.ScheduleRender(kProbeTimeSlicingAllFacesAtOnce, nullptr, false);
    EXPECT_EQ(Probes().GetTimeSlicedCommandCount(), 3u);
    EXPECT_FALSE(Probes().ProcessCommands());
    EXPECT_FALSE(Probes().ProcessCommands());
    EXPECT_TRUE(Probes().ProcessCommands());

    // Without time slicing everything runs at the next update, which reports the probe finished.
    probe.ScheduleRender(kProbeTimeSlicingNone, nullptr, false);
    EXPECT_TRUE(probe.dirty);
    EXPECT_EQ(Probes().GetImmediateCommandCount(), 1u);
    EXPECT_TRUE(Probes().ProcessCommands()) << "the render finished its probe";
    EXPECT_EQ(Probes().GetImmediateCommandCount(), 0u);
    EXPECT_FALSE(probe.dirty);
}

// Two probes of one format share one pool entry once the first has finished; a render abandoned
// by a forced re-schedule gives its entry back, so forcing ten times keeps one entry.
TEST_F(ReflectionProbesTest, RenderTargetsArePooledByFormat)
{
    ReflectionProbe& first = AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    ReflectionProbe& second = AddProbe(Vector3f(8.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    for (ReflectionProbe* probe : {&first, &second})
    {
        probe->mode = kReflectionProbeRealtime;
        probe->resolution = 16;
    }
    first.ScheduleRender(kProbeTimeSlicingAllFacesAtOnce, nullptr, false);
    for (int update = 0; update < 3; ++update)
        Probes().ProcessCommands();
    second.ScheduleRender(kProbeTimeSlicingAllFacesAtOnce, nullptr, false);
    for (int update = 0; update < 3; ++update)
        Probes().ProcessCommands();
    EXPECT_EQ(Probes().GetRenderDataPoolSize(), 1u);

    for (int i = 0; i < 10; ++i)
    {
        first.ScheduleRender(kProbeTimeSlicingAllFacesAtOnce, nullptr, true);
        Probes().ProcessCommands();
    }
    EXPECT_EQ(Probes().GetRenderDataPoolSize(), 1u);
    second.resolution = 32;
    EXPECT_NE(&Probes().AcquireRenderData(second), first.renderData);
    EXPECT_EQ(Probes().GetRenderDataPoolSize(), 2u);
    Probes().ReleaseRenderData(second);
}

// Mode 7 is no probe mode: the error names it and the probe shows no texture.
TEST_F(ReflectionProbesTest, AnUnknownProbeModeLogsAndYieldsNoTexture)
{
    ReflectionProbe& probe = AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    probe.mode = 7;
    LogCapture log;
    EXPECT_EQ(probe.GetTexture(), nullptr);
    EXPECT_TRUE(log.Contains("Unknown probe mode: 7", kLogTypeError));
}

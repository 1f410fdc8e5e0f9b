// Colour and float tweens played by a runner as coroutines of a real behaviour, frame by frame on
// the manual clock.

#include <gtest/gtest.h>

#include "Managed/UIBase/Tests/UIBaseFixtures.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIBase/Tweens/ColorTween.h"
#include "Managed/UIBase/Tweens/FloatTween.h"
#include "Managed/UIBase/Tweens/TweenRunner.h"
#include "Managed/UIBase/UIBaseClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Events::EventAction;
using OrvexEngine::UI::ColorTween;
using OrvexEngine::UI::ColorTweenMode;
using OrvexEngine::UI::FloatTween;
using OrvexEngine::UI::TweenRunner;
using UIBaseFixtures::TweenValues;

class TweenTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite()
    {
        UITest::StartWorld(UIBaseFixtures::kImage, {&UIBaseFixtures::EnableRecorder::Class, &TweenValues::Class},
                           &RegisterUIBaseClasses);
    }
    void SetUp() override
    {
        UIWorldTest::SetUp();
        TweenValues::Colors().clear();
        TweenValues::Floats().clear();
        m_HostObject = &MakeGameObject("Host");
        m_Host = Add<UIBaseFixtures::EnableRecorder>(*m_HostObject);
    }

    static ColorTween MakeColorTween(Color from, Color to, ColorTweenMode mode, float duration)
    {
        ColorTween tween{};
        tween.m_StartColor = from;
        tween.m_TargetColor = to;
        tween.m_TweenMode = mode;
        tween.m_Duration = duration;
        tween.m_IgnoreTimeScale = true;
        tween.AddOnChangedCallback(EventAction<Color>::Create<&TweenValues::OnColor>());
        return tween;
    }
    static FloatTween MakeFloatTween(float from, float to, float duration, bool ignoreTimeScale)
    {
        FloatTween tween{};
        tween.m_StartValue = from;
        tween.m_TargetValue = to;
        tween.m_Duration = duration;
        tween.m_IgnoreTimeScale = ignoreTimeScale;
        tween.AddOnChangedCallback(EventAction<float>::Create<&TweenValues::OnFloat>());
        return tween;
    }
    template <typename T>
    TweenRunner<T>* MakeRunner()
    {
        auto* runner = TweenRunner<T>::New();
        runner->Init(m_Host);
        return runner;
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(0.1);
    }

    GameObject* m_HostObject = nullptr;
    UIBaseFixtures::EnableRecorder* m_Host = nullptr;
};

TEST_F(TweenTest, ChannelModesKeepTheChannelsThatDoNotMove)
{
    struct Case
    {
        ColorTweenMode mode;
        Color from, to;
    };
    const Case kCases[] = {
        {ColorTweenMode::Alpha, {1, 0, 0, 0}, {0, 1, 0, 1}},
        {ColorTweenMode::RGB, {1, 0, 0, 0.25f}, {0, 1, 0, 1}},
    };
    for (const Case& c : kCases)
    {
        TweenValues::Colors().clear();
        MakeRunner<ColorTween>()->StartTween(MakeColorTween(c.from, c.to, c.mode, 0.3f));
        RunFrames(6);
        const std::vector<Color>& values = TweenValues::Colors();
        ASSERT_GE(values.size(), 3u);
        for (const Color& value : values)
        {
            if (c.mode == ColorTweenMode::Alpha)
            {
                EXPECT_EQ(value.r, 1.0f);
                EXPECT_EQ(value.g, 0.0f);
                EXPECT_EQ(value.b, 0.0f);
            }
            else
                EXPECT_EQ(value.a, 0.25f);
        }
        const Color last = values.back();
        if (c.mode == ColorTweenMode::Alpha)
            EXPECT_EQ(last.a, 1.0f);
        else
        {
            EXPECT_EQ(last.r, 0.0f);
            EXPECT_EQ(last.g, 1.0f);
        }
    }
}

TEST_F(TweenTest, ADurationSendsValuesUntilItIsReachedThenTheEndOnceMore)
{
    MakeRunner<FloatTween>()->StartTween(MakeFloatTween(0.0f, 10.0f, 0.25f, true));
    RunFrames(5);
    // Started with a tenth of a second elapsed in the frame, then one step per frame.
    const std::vector<float> expected = {4.0f, 8.0f, 10.0f, 10.0f};
    ASSERT_EQ(TweenValues::Floats().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(TweenValues::Floats()[i], expected[i], 1e-4f);
}

TEST_F(TweenTest, ASecondTweenStopsTheFirstWhereItWas)
{
    auto* runner = MakeRunner<FloatTween>();
    runner->StartTween(MakeFloatTween(0.0f, 1.0f, 1.0f, true));
    RunFrames(2);
    const size_t firstCount = TweenValues::Floats().size();
    const float reached = TweenValues::Floats().back();
    EXPECT_LT(reached, 1.0f);

    runner->StartTween(MakeFloatTween(10.0f, 20.0f, 1.0f, true));
    RunFrames(20);
    const std::vector<float>& values = TweenValues::Floats();
    for (size_t i = firstCount; i < values.size(); ++i)
        EXPECT_GE(values[i], 10.0f) << "the first tween sent a value after it was replaced";
    EXPECT_EQ(values.back(), 20.0f);
}

TEST_F(TweenTest, AHostOnAnInactiveObjectGetsTheTargetAtOnce)
{
    m_HostObject->SetActive(false);
    MakeRunner<FloatTween>()->StartTween(MakeFloatTween(0.0f, 5.0f, 1.0f, true));
    EXPECT_EQ(TweenValues::Floats(), (std::vector<float>{5.0f}));
}

TEST_F(TweenTest, AZeroTimeScaleHoldsScaledTweensAndNotUnscaledOnes)
{
    Time().SetTimeScale(0.0f);
    RunFrame();  // a frame measured at the new scale
    MakeRunner<FloatTween>()->StartTween(MakeFloatTween(1.0f, 2.0f, 0.3f, false));
    RunFrames(8);
    ASSERT_EQ(TweenValues::Floats().size(), 9u);
    for (float value : TweenValues::Floats())
        EXPECT_EQ(value, 1.0f);

    m_Host->StopAllCoroutines();
    TweenValues::Floats().clear();
    MakeRunner<FloatTween>()->StartTween(MakeFloatTween(1.0f, 2.0f, 0.25f, true));
    RunFrames(8);
    const std::vector<float> expected = {1.4f, 1.8f, 2.0f, 2.0f};
    ASSERT_EQ(TweenValues::Floats().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(TweenValues::Floats()[i], expected[i], 1e-4f);
}

TEST_F(TweenTest, ARunnerWithoutHostWarnsAndATweenWithoutCallbackSendsNothing)
{
    LogCapture logs;
    TweenRunner<FloatTween>::New()->StartTween(MakeFloatTween(0.0f, 1.0f, 0.1f, true));
    EXPECT_TRUE(logs.ContainsSubstring("call Init"));
    EXPECT_TRUE(TweenValues::Floats().empty());

    FloatTween silent{};
    silent.m_Duration = 0.2f;
    MakeRunner<FloatTween>()->StartTween(silent);
    RunFrames(4);
    EXPECT_TRUE(TweenValues::Floats().empty());
}
}

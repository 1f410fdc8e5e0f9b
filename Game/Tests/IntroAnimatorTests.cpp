// The animated screen: its start values at Play, the two animations that bring its targets to
// full size and alpha in `steps` frames (at once with no steps, in one frame on a quick start),
// the way back, and the names its callers reach it by.

#include <string>

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/Screens/IntroAnimator.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::CanvasGroup;
namespace Names = Game::Names;

// Plays an animated screen with two canvas groups and checks their scale and alpha frame by frame.
// SetUp fills the target list and the start values while the animator is still asleep, then runs
// one frame. Play starts two coroutines, one for scale and one for alpha, and the tests count them
// to see when the animation is over. The animator is also reached through routine, method and
// field names, as its callers do.
class IntroAnimatorTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        GameObject& screen = MakeUiObject("IntroScreen");
        m_Animator = AddAsleep<Game::IntroAnimator>(screen, [this, &screen](Game::IntroAnimator* animator) {
            // Scale and alpha start from different values, so one animation writing the other's
            // value would be noticed.
            animator->startScale = 0.5f;
            animator->startAlpha = 0.25f;
            animator->steps = 4;
            for (const char* name : {"Title", "Subtitle"})
            {
                GameObject& target = MakeUiObject(name, &screen);
                std::string error;
                EXPECT_NE(AddComponentByName(target, "CanvasGroup", &error), nullptr) << error;
                animator->targets->Add(ManagedObject(target)->GetComponent<CanvasGroup>());
            }
        });
        RunFrame();
    }
    CanvasGroup* Target(int i) { return m_Animator->targets->get_Item(i); }
    float ScaleOf(int i) { return Target(i)->get_transform()->get_localScale().x; }
    // Checks both targets, so an animation that handled just the first entry of the list would
    // fail.
    void ExpectAt(float scale, float alpha, const char* when)
    {
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FLOAT_EQ(ScaleOf(i), scale) << when << ", target " << i;
            EXPECT_FLOAT_EQ(Target(i)->get_transform()->get_localScale().y, scale) << when;
            EXPECT_FLOAT_EQ(Target(i)->get_alpha(), alpha) << when << ", target " << i;
        }
    }

    Game::IntroAnimator* m_Animator = nullptr;
};

TEST_F(IntroAnimatorTest, PlayStartsFromTheStartValuesAndReachesFullSizeAndAlphaInItsSteps)
{
    m_Animator->Play();
    EXPECT_EQ(CoroutinesOf(m_Animator), 2) << "the scale and the fade, started by name";
    // Four steps split the way into five parts, and Play applies the first without waiting: scale
    // 0.6 and alpha 0.4. The four frames after it add the rest, passing 0.9 in scale after the
    // third.
    ExpectAt(0.5f + 0.5f / 5.0f, 0.25f + 0.75f / 5.0f, "the first of five equal parts at once");
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_LT(ScaleOf(0), 1.0f);
    RunFrame();
    ExpectAt(1.0f, 1.0f, "after its four steps");
    // The last values are reached one frame before the coroutines end, so the count is taken a
    // frame later.
    RunFrame();
    EXPECT_EQ(CoroutinesOf(m_Animator), 0);

    StartRoutineByName(m_Animator, Names::kTitleAnimatorLeaveRoutine);
    for (int i = 0; i < 4; ++i)
        RunFrame();
    ExpectAt(0.5f, 0.25f, "back at the start values");
}

TEST_F(IntroAnimatorTest, NoStepsEndsAtOnceAndAQuickStartTakesOneFrame)
{
    // The frames column counts those needed after Play. Zero or negative steps finish inside Play,
    // even with a quick start. One step makes two parts, the first at once and the second a frame
    // later.
    const struct
    {
        int steps;
        bool quickStart;
        int frames;
    } cases[] = {{0, false, 0}, {-3, false, 0}, {0, true, 0}, {4, true, 1}, {1, false, 1}};
    for (const auto& c : cases)
    {
        const std::string what = "steps " + std::to_string(c.steps) + (c.quickStart ? ", quick start" : "");
        m_Animator->steps = c.steps;
        m_Animator->quickStart = c.quickStart;
        m_Animator->Play();
        for (int i = 0; i < c.frames; ++i)
        {
            // Checked before each frame, so reaching full size too early fails as well as reaching
            // it too late.
            EXPECT_LT(ScaleOf(0), 1.0f) << what;
            RunFrame();
        }
        ExpectAt(1.0f, 1.0f, what.c_str());
        // Lets the finished coroutines end, so they do not overlap the next row's Play.
        RunFrame();
    }
}

TEST_F(IntroAnimatorTest, ItsCallersReachItByTheNamesTheyUse)
{
    LogCapture log;
    StartRoutineByName(m_Animator, Names::kIntroCueRoutine);
    CallByName(m_Animator, Names::kIntroPlayMethod);
    // Two ways of playing, each with a scale and a fade routine still running. The cue routine
    // itself has already ended, or it would be a fifth.
    EXPECT_EQ(CoroutinesOf(m_Animator), 4) << "Play, started as a routine and called";
    SetFieldByName(m_Animator, Names::kTitleAnimatorStepsField, int32_t(0));
    EXPECT_EQ(m_Animator->steps, 0);
    SetFieldByName(m_Animator, Names::kIntroQuickStartField, true);
    EXPECT_TRUE(m_Animator->quickStart);
    SetFieldByName(m_Animator, Names::kIntroLevelField, 0.75f);
    EXPECT_EQ(m_Animator->level, 0.75f);
    // The capture began before the first lookup, so a complaint about any of these names would be
    // counted; the first message is printed on failure.
    EXPECT_EQ(log.Count(), 0u) << (log.Count() > 0 ? log.Entries()[0].message : "");
}
}  // namespace

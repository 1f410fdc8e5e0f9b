/*
 * Turns a page number into a world x and eases the object there in a coroutine. ShowPage stores
 * the target and direction before it restarts the routine, which copies the target once at its
 * start. Stopping the old routine first keeps two slides from pulling the object toward different
 * pages.
 */
#include "Game/FrontEnd/Panels/PageSlider.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
// One constant serves both the registration and the restart, so the two names cannot drift apart.
constexpr char kPageSlideMethod[] = "SlideToPage";
}

XELCOR_DEFINE_CLASS(Game::PageSlider, GameScripts::kGameAssemblyName, "", "PageSlider", OrvexEngine::MonoBehaviour)
{
    using Game::PageSlider;
    c.Flags(kTypeAttributePublic);
    c.Field<&PageSlider::page>("page");
    c.Field<&PageSlider::targetX>("targetX");
    c.Field<&PageSlider::pageWidth>("pageWidth");
    c.Field<&PageSlider::leftward>("leftward");
    c.Method<&PageSlider::ShowPage>("ShowPage");
    c.Method<&PageSlider::SlideToPage>(kPageSlideMethod);
}

namespace Game
{
namespace
{
constexpr float kSlideRate = 10.0f;
constexpr float kPageTolerance = 0.01f;

void SetWorldX(OrvexEngine::Transform* transform, float x)
{
    OrvexEngine::Vector3 position = transform->get_position();
    position.x = x;
    transform->set_position(position);
}
}

void PageSlider::ShowPage(int32_t pageNumber, bool toTheLeft)
{
    page = pageNumber;
    leftward = toTheLeft;
    // Page 3 at a width of 800 gives x 2400.
    targetX = page * pageWidth;
    RestartRoutineByName(this, kPageSlideMethod);
}

System::Collections::IEnumerator* PageSlider::SlideToPage()
{
    return Quillomar::Routine(SlideSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator PageSlider::SlideSteps(PageSlider* slider)
{
    OrvexEngine::Transform* transform = slider->get_transform();
    const auto target = float(slider->targetX);
    auto ahead = [&] {
        const float x = transform->get_position().x;
        // Only the side named by the direction counts: at x 3000 with target 2400 and leftward
        // false, the loop never runs and the object jumps to 2400.
        return slider->leftward ? x > target + kPageTolerance : x < target - kPageTolerance;
    };
    while (ahead())
    {
        SetWorldX(transform, OrvexEngine::Mathf::Lerp(transform->get_position().x, target, EaseFactor(kSlideRate)));
        co_yield nullptr;
    }
    SetWorldX(transform, target);
}
}

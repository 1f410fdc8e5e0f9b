/*
 * Settles a run's earnings first and animates them afterwards. Enabling the screen calls
 * ShowResults, which copies the run's values from the level and the game data, works out the new
 * balance and total, and saves them unless noSaveFlag is set. CountUp then only displays those
 * stored numbers, so cutting it short loses nothing. The isCounting flag tells Continue whether a
 * press should finish the count or hand control back to the level.
 */
#include "Game/FrontEnd/RunResultsScreen.h"

#include <algorithm>
#include <string>

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RunResultsScreen, GameScripts::kGameAssemblyName, "", "RunResultsScreen", OrvexEngine::MonoBehaviour)
{
    using Game::RunResultsScreen;
    c.Flags(kTypeAttributePublic);
    c.Field<&RunResultsScreen::highlight>("highlight");
    c.Field<&RunResultsScreen::extraObject>("extraObject");
    c.Field<&RunResultsScreen::level>("level");
    c.Field<&RunResultsScreen::sounds>("sounds");
    c.Field<&RunResultsScreen::baseLine>("baseLine");
    c.Field<&RunResultsScreen::multiplierLine>("multiplierLine");
    c.Field<&RunResultsScreen::coinsLine>("coinsLine");
    c.Field<&RunResultsScreen::multiplierBadge>("multiplierBadge");
    c.Field<&RunResultsScreen::coinsBadge>("coinsBadge");
    c.Field<&RunResultsScreen::totalLine>("totalLine");
    c.Field<&RunResultsScreen::bestLine>("bestLine");
    c.Field<&RunResultsScreen::isCounting>("isCounting");
    c.Field<&RunResultsScreen::bonusEqualsBase>("bonusEqualsBase");
    c.Field<&RunResultsScreen::keepTotal>("keepTotal");
    c.Field<&RunResultsScreen::stepTime>("stepTime");
    c.Field<&RunResultsScreen::pauseTime>("pauseTime");
    c.Field<&RunResultsScreen::bonusSource>("bonusSource");
    c.Field<&RunResultsScreen::baseValue>("baseValue");
    c.Field<&RunResultsScreen::bonus>("bonus");
    c.Field<&RunResultsScreen::multiplier>("multiplier");
    c.Field<&RunResultsScreen::newCoins>("newCoins");
    c.Field<&RunResultsScreen::oldCoins>("oldCoins");
    c.Field<&RunResultsScreen::oldTotal>("oldTotal");
    c.Field<&RunResultsScreen::newTotal>("newTotal");
    c.Constructor<&RunResultsScreen::_ctor>();
    c.Method<&RunResultsScreen::Awake>("Awake", kMethodPrivate);
    c.Method<&RunResultsScreen::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&RunResultsScreen::ShowResults>("ShowResults");
    c.Method<&RunResultsScreen::SaveResults>("SaveResults");
    c.Method<&RunResultsScreen::Continue>("Continue");
}

namespace Game
{
namespace
{
constexpr float kDefaultStepTime = 0.01f;
constexpr float kDefaultPauseTime = 0.125f;
// Added to keepTotalCount each time Continue leaves the screen with keepTotal set, so two such
// exits raise it by 1.
constexpr float kKeptTotalStep = 0.5f;

void SetShown(OrvexEngine::Component* component, bool shown)
{
    xelcor::NullCheck(component)->get_gameObject()->SetActive(shown);
}

void ShowNumber(OrvexEngine::UI::Text* line, int32_t number, const char* prefix = "")
{
    xelcor::NullCheck(line)->set_text(System::String::FromUtf8(prefix + std::to_string(number)));
}
}

void RunResultsScreen::_ctor()
{
    stepTime = kDefaultStepTime;
    pauseTime = kDefaultPauseTime;
}

void RunResultsScreen::Awake()
{
    get_gameObject()->SetActive(true);
    ShowEveryPart(false);
    get_gameObject()->SetActive(false);
}

void RunResultsScreen::ShowEveryPart(bool shown)
{
    // The parts that the count reveals in stages; each must be assigned, as SetShown fails on a
    // null one. The highlight and extraObject are handled apart.
    OrvexEngine::Component* const parts[] = {baseLine, multiplierLine, coinsLine, multiplierBadge, coinsBadge, totalLine, bestLine};
    for (OrvexEngine::Component* part : parts)
        SetShown(part, shown);
}

int32_t RunResultsScreen::Earned(int32_t base, int32_t bonus, int32_t multiplier)
{
    const int32_t sum = base + bonus;
    // A multiplier of 0 or less leaves the sum as it is and does not wipe it out: 30 and 30 with 2
    // give 120, while 30 and 0 with 0 give 30.
    return multiplier > 0 ? sum * multiplier : sum;
}

void RunResultsScreen::ShowResults()
{
    GameDataManager* data = RequiredGameData();
    // Copied before the early return, because Continue reads it even when no results were counted.
    keepTotal = data->keepTotalFlag;
    if (data->progressFlagB && !data->resultFlag)
        return;
    // Fills every input of the sums below, so it has to run first.
    TakeRunValues();
    const int32_t earned = Earned(baseValue, bonus, multiplier);
    // With 200 coins, a total of 500 and 120 earned, the new balance is 320 and the new total 620.
    newCoins = oldCoins + earned;
    // The total grows by what this run earned, not by the whole balance.
    newTotal = oldTotal + earned;
    // Raised before SaveResults so that the save can include it; with noSaveFlag set it still
    // changes in the game data.
    if (data->bestScore < newTotal)
        data->bestScore = newTotal;
    if (!data->noSaveFlag)
        SaveResults();
    xelcor::NullCheck(highlight)->StartCycling();
    StartCoroutine(Routine(CountUp(this)));
    // The lines start from the old figures, since the count reaches coins and total only in its
    // later stages. The best line already shows the raised score but stays hidden until the end.
    ShowNumber(coinsLine, oldCoins);
    ShowNumber(totalLine, oldTotal, Names::kTotalPrefix);
    ShowNumber(bestLine, data->bestScore, Names::kBestPrefix);
}

void RunResultsScreen::TakeRunValues()
{
    GameDataManager* data = RequiredGameData();
    bonusEqualsBase = data->shopFlag9;
    auto* scoreHolder = ReferenceFieldByName<OrvexEngine::MonoBehaviour>(level, Names::kScoreHolderField);
    baseValue = ValueFieldByName<int32_t>(scoreHolder, Names::kScoreField);
    oldCoins = data->coins;
    oldTotal = data->progressValueD;
    // When the flag is clear, bonus keeps the value it had; multiplier does the same when the
    // condition below fails.
    if (bonusEqualsBase)
        bonus = baseValue;
    if (!data->noMultiplierFlag && !data->progressFlagB)
    {
        multiplier = ValueFieldByName<int32_t>(level, Names::kCargoRemainingField);
        // Doubles the cargo count, so 3 left on a target level multiply by 6. The bonusSource
        // reference is needed only on this path.
        if (xelcor::NullCheck(bonusSource)->targetLevel)
            multiplier *= 2;
    }
}

// Relies on newCoins and newTotal, so ShowResults must have worked them out first. With keepTotal
// set, the coins are stored but the running total is not.
void RunResultsScreen::SaveResults()
{
    GameDataManager* data = RequiredGameData();
    data->coins = newCoins;
    if (!keepTotal)
        data->progressValueD = newTotal;
    // Saved before the possible reset, so the write happens while the run's progress is still in
    // place.
    data->Save();
    if (ValueFieldByName<bool>(level, Names::kResetOnResultsField))
        data->ResetProgress();
    SendResultsEvent();
}

void RunResultsScreen::SendResultsEvent()
{
    using OrvexEngine::Analytics::AnalyticsClient;
    auto* entries = AnalyticsClient::Parameters::New();
    // Carries the balance from before the run, under the same name as the event itself.
    entries->Add(System::String::FromUtf8(Names::kRunResultsEvent), System::Boxed(oldCoins));
    entries->Add(System::String::FromUtf8(Names::kProgressKey), System::Boxed(RequiredGameData()->progressValueA));
    AnalyticsClient::CustomEvent(System::String::FromUtf8(Names::kRunResultsEvent), entries);
}

void RunResultsScreen::Continue()
{
    xelcor::NullCheck(sounds)->PlayEffect21();
    if (isCounting)
    {
        // The count has to stop before the final numbers are written, or its next step would
        // overwrite them. A stopped routine never reaches its own last line, so isCounting is
        // cleared here.
        StopAllCoroutines();
        isCounting = false;
        ShowFinalValues();
        return;
    }
    GameDataManager* data = RequiredGameData();
    if (keepTotal)
        data->keepTotalCount += kKeptTotalStep;
    xelcor::NullCheck(highlight)->running = false;
    SetValueFieldByName<bool>(level, Names::kTransitionDoneField, true);
}

void RunResultsScreen::ShowFinalValues()
{
    ShowEveryPart(true);
    ShowNumber(baseLine, baseValue + bonus);
    ShowNumber(multiplierLine, multiplier);
    ShowNumber(coinsLine, newCoins);
    ShowNumber(totalLine, newTotal, Names::kTotalPrefix);
    // ShowResults has already raised bestScore to at least newTotal; taking the larger keeps the
    // line right if the stored value has dropped since.
    ShowNumber(bestLine, std::max(newTotal, RequiredGameData()->bestScore), Names::kBestPrefix);
}

XELCOR_ITERATOR xelcor::Iterator RunResultsScreen::CountUp(RunResultsScreen* screen)
{
    GameDataManager* data = RequiredGameData();
    if (data->noMultiplierFlag)
        xelcor::NullCheck(screen->extraObject)->SetActive(false);
    screen->isCounting = true;
    SetShown(screen->baseLine, true);
    SetShown(screen->coinsLine, true);
    SetShown(screen->coinsBadge, true);
    co_yield Waits::Seconds(screen->pauseTime);
    // Counts from 0 to the sum inclusive, so 60 coins take 61 steps, each at least stepTime and at
    // least a frame long.
    for (int32_t n = 0; n <= screen->baseValue + screen->bonus; ++n)
    {
        ShowNumber(screen->baseLine, n);
        co_yield Waits::Seconds(screen->stepTime);
    }
    co_yield Waits::Seconds(screen->pauseTime);
    SetShown(screen->multiplierBadge, true);
    co_yield Waits::Seconds(screen->pauseTime * 0.5f);
    SetShown(screen->multiplierLine, true);
    co_yield Waits::Seconds(screen->pauseTime);
    // A multiplier of 0 still shows a single 0; a negative one skips the loop and leaves the
    // line's text alone.
    for (int32_t n = 0; n <= screen->multiplier; ++n)
    {
        ShowNumber(screen->multiplierLine, n);
        co_yield Waits::Seconds(screen->stepTime);
    }
    co_yield Waits::Seconds(screen->pauseTime);
    // Starts at the old balance, not at 0, so the length of this stage depends on what the run
    // earned. With nothing earned it shows the balance once.
    for (int32_t n = screen->oldCoins; n <= screen->newCoins; ++n)
    {
        ShowNumber(screen->coinsLine, n);
        co_yield Waits::Seconds(screen->stepTime);
    }
    co_yield Waits::Seconds(screen->pauseTime);
    SetShown(screen->totalLine, true);
    // Runs to newTotal even with keepTotal set, although SaveResults does not store that total
    // then.
    for (int32_t n = screen->oldTotal; n <= screen->newTotal; ++n)
    {
        ShowNumber(screen->totalLine, n, Names::kTotalPrefix);
        co_yield Waits::Seconds(screen->stepTime);
    }
    co_yield Waits::Seconds(screen->pauseTime);
    SetShown(screen->bestLine, true);
    // From here on a press of Continue leaves the screen.
    screen->isCounting = false;
}
}

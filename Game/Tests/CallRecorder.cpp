#include "Game/Tests/CallRecorder.h"

#include "Game/FrontEnd/Effects/ScalePop.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/BossStandIns.h"
#include "Game/Tests/ConversationEventRecorder.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/MapStandIns.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(GameTest::CallRecorder, GameTest::kTestScriptsImage, "GameTest", "CallRecorder", OrvexEngine::MonoBehaviour)
{
    using GameTest::CallRecorder;
    c.Method<&CallRecorder::PawnArrived>(Game::Names::kPawnArrivedMethod);
    c.Method<&CallRecorder::PawnArrivedAlternate>(Game::Names::kPawnArrivedAlternateMethod);
    c.Method<&CallRecorder::StartLoad>(Game::Names::kStartLoadMethod);
    c.Method<&CallRecorder::AllowActivation>(Game::Names::kAllowActivationMethod);
    c.Method<&CallRecorder::PanelSettled>(Game::Names::kPanelSettledMethod);
    c.Method<&CallRecorder::OnPartDestroyed>(Game::Names::kPartDestroyedMessage);
    // No method here changes this field or the next three; they hold whatever is set from outside.
    c.Field<&CallRecorder::currentAlpha>(Game::Names::kFaderProgressField);
    c.Field<&CallRecorder::quickStart>(Game::Names::kIntroQuickStartField);
    c.Field<&CallRecorder::steps>(Game::Names::kTitleAnimatorStepsField);
    c.Field<&CallRecorder::linked>(Game::ScalePop::kLinkFlagField);
    c.Field<&CallRecorder::fadeR>("fadeR");
    c.Field<&CallRecorder::fadeG>("fadeG");
    c.Field<&CallRecorder::fadeB>("fadeB");
    c.Method<&CallRecorder::FadeFromColor>(Game::Names::kFadeFromColorMethod);
    c.Method<&CallRecorder::FadeToColorFast>(Game::Names::kFadeToColorFastMethod);
    c.Method<&CallRecorder::Play>(Game::Names::kIntroPlayMethod);
    c.Method<&CallRecorder::Blink>(Game::ShopScreen::kShortfallMethod);
    // The name stands twice: the template argument is the text noted, the parameter is the name
    // the routine is registered under. Keep the two equal, or the list shows a different routine
    // from the one started.
    c.Method<&CallRecorder::NotedRoutine<Game::Names::kRevealItemRoutine>>(Game::Names::kRevealItemRoutine);
    c.Method<&CallRecorder::NotedRoutine<Game::Names::kRevealDoneRoutine>>(Game::Names::kRevealDoneRoutine);
    c.Method<&CallRecorder::NotedRoutine<Game::Names::kTitleAnimatorStartRoutine>>(Game::Names::kTitleAnimatorStartRoutine);
    c.Method<&CallRecorder::NotedRoutine<Game::Names::kTitleAnimatorLeaveRoutine>>(Game::Names::kTitleAnimatorLeaveRoutine);
    c.Method<&CallRecorder::NotedRoutine<Game::Names::kRewardRoutine>>(Game::Names::kRewardRoutine);
}

namespace GameTest
{
std::vector<std::string>& RecordedCalls()
{
    // Built on the first call and kept until the program ends. Nothing here empties it, so entries
    // stay until a caller clears the list through the returned reference.
    static std::vector<std::string> calls;
    return calls;
}

void CallRecorder::PawnArrived() { RecordedCalls().push_back(Game::Names::kPawnArrivedMethod); }
void CallRecorder::PawnArrivedAlternate() { RecordedCalls().push_back(Game::Names::kPawnArrivedAlternateMethod); }
void CallRecorder::StartLoad() { RecordedCalls().push_back(Game::Names::kStartLoadMethod); }
void CallRecorder::AllowActivation() { RecordedCalls().push_back(Game::Names::kAllowActivationMethod); }
void CallRecorder::OnPartDestroyed() { RecordedCalls().push_back(Game::Names::kPartDestroyedMessage); }

// A routine of no steps: only its start is noted.
System::Collections::IEnumerator* CallRecorder::PanelSettled()
{
    RecordedCalls().push_back(Game::Names::kPanelSettledMethod);
    return nullptr;
}

void CallRecorder::FadeFromColor(float r, float g, float b)
{
    // Both fades write the same three fields, so only the latest colour is kept. After
    // FadeFromColor(1, 0, 0) and FadeToColorFast(0, 0, 1) they hold 0, 0, 1, while the list has
    // both names in that order.
    fadeR = r;
    fadeG = g;
    fadeB = b;
    RecordedCalls().push_back(Game::Names::kFadeFromColorMethod);
}

void CallRecorder::FadeToColorFast(float r, float g, float b)
{
    fadeR = r;
    fadeG = g;
    fadeB = b;
    RecordedCalls().push_back(Game::Names::kFadeToColorFastMethod);
}

void CallRecorder::Play() { RecordedCalls().push_back(Game::Names::kIntroPlayMethod); }
void CallRecorder::Blink() { RecordedCalls().push_back(Game::ShopScreen::kShortfallMethod); }

// Each name makes a function of its own from this one body. It must be a constant with static
// storage, since a string literal cannot be a template argument.
template <const char* Name>
System::Collections::IEnumerator* CallRecorder::NotedRoutine()
{
    RecordedCalls().push_back(Name);
    return nullptr;
}

void RegisterGameTestScripts()
{
    xelcor::RegisterAssembly(kTestScriptsImage, {&CallRecorder::Class, &ConversationTest::EventRecorder::Class,
                                                  &LevelLoader::Class, &EffectStandIn::Class,
                                                  &ScoreHolderStandIn::Class, &LevelStandIn::Class, &ShipHealthStandIn::Class,
                                                  &LevelCoordinatorStandIn::Class,
                                                  &StreamStandIn::Class, &IntroCueStandIn::Class,
                                                  &NestIdleStandIn::Class, &GaugeAnimatorStandIn::Class, &ChargeSensorStandIn::Class, &FlyingPickupStandIn::Class, &RubbleStandIn::Class});
}
}

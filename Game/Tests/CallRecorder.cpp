#include "Game/Tests/CallRecorder.h"

#include "Game/Gameplay/GameNames.h"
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
}

namespace GameTest
{
std::vector<std::string>& RecordedCalls()
{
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

void RegisterGameTestScripts()
{
    xelcor::RegisterAssembly(kTestScriptsImage, {&CallRecorder::Class, &ConversationTest::EventRecorder::Class,
                                                  &LevelLoader::Class, &EffectStandIn::Class,
                                                  &ScoreHolderStandIn::Class, &LevelStandIn::Class, &ShipHealthStandIn::Class,
                                                  &LevelCoordinatorStandIn::Class,
                                                  &StreamStandIn::Class, &IntroCueStandIn::Class});
}
}

#pragma once

// Start-up and a sample project for the conversation system's fuzz programs: the engine's
// scripting with the game's assemblies opened as the player opens them, the engine's internal
// calls (the system logs through them), a time manager and a delayed-call manager for the
// step timers, and a project built with the asset's editing operations.

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/UIBase/UIImage.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

inline void StartGameScriptingForFuzzing(const char* processName)
{
    RegisterEngineBindings();
    StartStandaloneScripting(processName, "ConversationFuzz.dll", {},
                             [] {
                                 RegisterFrameManagerClasses();
                                 RegisterSceneManagementClasses();
                             },
                             &RegisterGameManagedAssemblies,
                             {OrvexEngine::kAnalyticsImageName, OrvexEngine::UI::kUIImageName, "Quillomar.dll",
                              GameScripts::kGameAssemblyName});
    SetConsolePrintHook(&SilenceConsoleForFuzzing);
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    SetManagerInContext(kTimeManager, time);
    auto* calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManager, calls);
}

// Three flags, three numbers and one text; conversation 0: a condition on number 0, a choice
// of three answers, a set-variable, a timed wait, an event, and an end that sets flag 0 first.
inline Game::ConversationProject* SampleConversationProject()
{
    using Game::NodeType;
    auto* project = xelcor::New<Game::ConversationProject>();
    for (const char* flag : {"False", "False", "True"})
        project->globalDefinitions->flagDefinitions->Add()->value = System::String::FromUtf8(flag);
    for (const char* number : {"0", "1.5", "-2"})
        project->globalDefinitions->numberDefinitions->Add()->value = System::String::FromUtf8(number);
    project->globalDefinitions->textDefinitions->Add()->value = System::String::FromUtf8("pilot");
    project->AddConversations(1);
    Game::ConversationRecord* conversation = project->conversations->get_Item(0);
    for (NodeType type : {NodeType::Condition, NodeType::Choice, NodeType::SetVariable, NodeType::Wait, NodeType::Event,
                          NodeType::SetVariable, NodeType::End, NodeType::Line})
        conversation->AddNode(int32_t(type), OrvexEngine::Vector2{0.0f, 0.0f});
    auto node = [&](int32_t i) { return conversation->nodes->get_Item(i); };
    node(0)->valueType = int32_t(Game::VariableType::Float);
    node(0)->comparison = int32_t(Game::Comparison::GreaterOrEqual);
    node(0)->compareValue = System::String::FromUtf8("1");
    node(0)->outputs->set_Item(0, 7);
    node(0)->outputs->set_Item(1, 1);
    node(1)->text = System::String::FromUtf8("Fuel at [gnum]0[/gnum], [gtext]0[/gtext]?");
    node(1)->AddOption();
    for (int32_t i = 0; i < 3; ++i)
        node(1)->outputs->set_Item(i, 2 + i);
    node(2)->scope = int32_t(Game::VariableScope::Global);
    node(2)->valueType = int32_t(Game::VariableType::Float);
    node(2)->operation = int32_t(Game::SetOperation::Add);
    node(2)->setValue = System::String::FromUtf8("1");
    node(2)->outputs->set_Item(0, 0);
    node(3)->waitMode = int32_t(Game::WaitMode::Frames);
    node(3)->waitDuration = 2.0f;
    node(3)->outputs->set_Item(0, 5);
    node(4)->eventName = System::String::FromUtf8("shake");
    node(4)->outputs->set_Item(0, 5);
    node(5)->scope = int32_t(Game::VariableScope::Global);
    node(5)->operation = int32_t(Game::SetOperation::Assign);
    node(5)->setValue = System::String::FromUtf8("True");
    node(5)->outputs->set_Item(0, 6);
    node(7)->text = System::String::FromUtf8("Full.");
    node(7)->closeAfter = true;
    node(7)->outputs->set_Item(0, 5);
    conversation->startNode = 0;
    return project;
}

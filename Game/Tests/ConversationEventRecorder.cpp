/*
 * Registers the recorder as a managed script class and turns each handler call into one string in
 * a shared list. Handlers append in the order they are called, so a test can compare the list with
 * an expected sequence of events. The list is static: recorders share it, it outlives the objects
 * that wrote to it, and it grows until a test clears it.
 */
#include "Game/Tests/ConversationEventRecorder.h"

#include "Game/Tests/CallRecorder.h"

#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(ConversationTest::EventRecorder, GameTest::kTestScriptsImage, "GameTest", "EventRecorder",
                    OrvexEngine::MonoBehaviour)
{
    using ConversationTest::EventRecorder;
    c.Field<&EventRecorder::answerInsideLine>("answerInsideLine", kFieldPrivate);
    c.Method<&EventRecorder::OnStarted>("OnStarted");
    c.Method<&EventRecorder::OnEnded>("OnEnded");
    c.Method<&EventRecorder::OnReplaced>("OnReplaced");
    c.Method<&EventRecorder::OnLineReached>("OnLineReached");
    c.Method<&EventRecorder::OnLineClosed>("OnLineClosed");
    c.Method<&EventRecorder::OnWaitStarted>("OnWaitStarted");
    c.Method<&EventRecorder::OnWaitEnded>("OnWaitEnded");
    c.Method<&EventRecorder::OnCustomEvent>("OnCustomEvent");
    c.Method<&EventRecorder::OnCallback>("OnCallback");
}

namespace ConversationTest
{
void EventRecorder::OnStarted() { Heard().push_back("Started"); }
void EventRecorder::OnEnded() { Heard().push_back("Ended"); }
void EventRecorder::OnReplaced() { Heard().push_back("Replaced"); }
void EventRecorder::OnLineReached(Game::ConversationLine line)
{
    // Written before the answer is given, so whatever ChooseOption might raise from inside this
    // handler would land after this entry.
    Heard().push_back("Line:" + System::String::ToUtf8(line.FormattedText()));
    if (answerInsideLine)
        Game::ConversationSystem::ChooseOption(0);
}
void EventRecorder::OnLineClosed() { Heard().push_back("Closed"); }
void EventRecorder::OnWaitStarted() { Heard().push_back("WaitStarted"); }
void EventRecorder::OnWaitEnded() { Heard().push_back("WaitEnded"); }
void EventRecorder::OnCustomEvent(System::String* name, System::String* argument)
{
    Heard().push_back("Custom:" + System::String::ToUtf8(name) + ":" + System::String::ToUtf8(argument));
}
void EventRecorder::OnCallback() { Heard().push_back("Callback"); }

std::vector<std::string>& EventRecorder::Heard()
{
    // Created on the first call and kept until the program exits. Callers get a reference, which
    // lets them clear the list as well as read it.
    static std::vector<std::string> heard;
    return heard;
}
}


// The cutscene's message panel: opening it begins the level's conversation panel, and the menu
// scene's lead-in plays the panel's conversation and waits for its end before the closing sound.
// The cutscene's starter gives the panel its story conversation and then runs its start event.

#include <algorithm>
#include <vector>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/NodeRecord.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Game/Gameplay/Level/CutsceneStarter.h"
#include "Game/Tests/BossTestWorld.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Sets up a cutscene controller with a hidden conversation panel, a fader and a closing sound, on
// top of a conversation database with a single conversation. The controller holds only the panel's
// object at first and finds the panel component when OpenPanel runs, whether a test calls it
// directly or the starter's event does. The lead-in routine then plays the panel's conversation,
// waits for it to finish and starts the closing sound a second later. The conversation system
// keeps static state, so each test installs its own database and clears it at the end.
class CutsceneControllerTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        // One closing message that ends as soon as it is played.
        auto* project = xelcor::New<Game::ConversationProject>();
        // The one flag, at index 0, starts as False; the tests reach it through SetBool(0) and
        // GetBool(0).
        project->globalDefinitions->flagDefinitions->Add()->value = System::String::FromUtf8("False");
        project->AddConversations(1);
        Game::ConversationRecord* record = project->conversations->get_Item(0);
        // The only node is an End node and also the start node, so there is nothing to show or to
        // wait for.
        record->AddNode(int32_t(Game::NodeType::End), OrvexEngine::Vector2{0.0f, 0.0f});
        record->startNode = 0;
        GameTest::UseConversationDatabase(project);

        m_PanelObject = &MakeUiObject("EncounterPanel");
        // Hidden before the component is added, so that it is OpenPanel that makes the panel
        // active.
        m_PanelObject->SetActive(false);
        m_Panel = Add<Game::ConversationPanel>(*m_PanelObject);
        m_Panel->portrait = Add<OrvexEngine::UI::Image>(MakeUiObject("Portrait"));

        GameObject& faderHolder = MakeGameObject("FaderHolder");
        GameObject& faderObject = MakeGameObject("Fader", &faderHolder);
        faderObject.SetActive(false);
        GameObject& cutscene = MakeGameObject("Cutscene");
        m_Cutscene = Add<Game::CutsceneController>(cutscene);
        m_Cutscene->encounterPanelObject = ManagedObject(*m_PanelObject);
        m_Cutscene->soundEffects = m_Sounds;
        m_Cutscene->fader = Add<Game::ScreenFader>(faderObject);
        m_Cutscene->closingSource = AddAudioSource(MakeGameObject("Closing"), ToneClip("closing", 1.0));
        // One frame lets the new components start before a test uses them.
        Frame();
    }
    void TearDown() override
    {
        // The conversation state is static and would otherwise carry over into the next test; it
        // is cleared while the test world still exists.
        GameTest::ClearConversationStatics();
        BossWorldTest::TearDown();
    }

    GameObject* m_PanelObject = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    Game::CutsceneController* m_Cutscene = nullptr;
};

TEST_F(CutsceneControllerTest, OpeningBeginsThePanelAndTheLeadInPlaysItsMessageAndWaitsForItsEnd)
{
    // Flag 0 is False by default, so it is raised first; otherwise the clearing could not be seen.
    Game::ConversationSystem::SetBool(0, true);
    LogCapture log;
    m_Cutscene->OpenPanel();
    EXPECT_EQ(m_Cutscene->panelManager, m_Panel);
    EXPECT_TRUE(m_PanelObject->IsActive());
    EXPECT_FALSE(Game::ConversationSystem::GetBool(0)) << "beginning the panel clears flag 0";
    // Hidden again, the panel plays its message without presenting it (its presentation has its
    // own tests and needs the panel's frames and bubbles).
    m_PanelObject->SetActive(false);

    Game::StartRoutineByName(m_Cutscene, Game::Names::kLoadMenuSceneRoutine);
    // At 60 frames a second 175 frames are 2.92 s, just short of the three seconds; the ten frames
    // after them reach 3.08 s, just past.
    Frames(175);
    EXPECT_FALSE(m_Panel->isFinished) << "the message comes after three seconds";
    Frames(10);
    EXPECT_TRUE(m_Panel->isFinished) << "the panel's conversation was played and has ended";
    // The message has ended, but the second before the closing sound is still running.
    EXPECT_FALSE(m_Cutscene->closingSource->get_isPlaying());
    // Brings the total to 247 frames or 4.12 s, just past three seconds plus one.
    Frames(62);
    EXPECT_TRUE(m_Cutscene->closingSource->get_isPlaying()) << "a second after the message's end";
    EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
}

TEST_F(CutsceneControllerTest, TheStarterDrawsThePanelsStoryConversationThenItsEventOpensThePanel)
{
    struct Case
    {
        std::vector<int32_t> story;
        // The conversations the panel may end up with. The draw is random, so any id of the story
        // passes; the panel's own id 3 is not in the first story, so keeping it there would fail.
        std::vector<int32_t> allowed;
        size_t faults;
    };
    // Without a story the panel keeps its own conversation, and the scene starts all the same.
    for (const Case& c : {Case{{4, 6, 9}, {4, 6, 9}, 0}, Case{{}, {3}, 1}})
    {
        // The event of the previous case left the panel open; hiding it makes the opening visible
        // again.
        m_PanelObject->SetActive(false);
        m_Panel->conversationId = 3;
        GameObject& holder = MakeGameObject("Starter");
        // Inactive while it is being wired, so the starter runs only once its panel, story and
        // listener are in place.
        holder.SetActive(false);
        auto* starter = Add<Game::CutsceneStarter>(holder);
        starter->panel = m_Panel;
        for (int32_t id : c.story)
            starter->storyConversations->Add(id);
        starter->onStart->AddListener(OrvexEngine::Events::EventAction<>::Create<&Game::CutsceneController::OpenPanel>(m_Cutscene));
        // Created anew for each case, so the count below holds only this case's messages.
        LogCapture log;
        // Activating the holder sets the starter going; the frame after it gives it time to draw
        // and to raise its event.
        holder.SetActive(true);
        Frame();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), m_Panel->conversationId), c.allowed.end()) << m_Panel->conversationId;
        EXPECT_TRUE(m_PanelObject->IsActive()) << "the start event opened the panel";
        EXPECT_EQ(m_Cutscene->panelManager, m_Panel);
        EXPECT_EQ(log.CountOf("CutsceneStarter: no story conversations; the panel keeps its own"), c.faults) << log.ConsoleText();
    }
}
}  // namespace

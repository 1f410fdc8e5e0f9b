// A creature's link: the target link relay passes its target and flag each frame to the link
// receiver of the object the creature link names, clears them on ClearLink, and does nothing
// for a link to nothing.

#include "Game/Gameplay/Creatures/CreatureLink.h"
#include "Game/Gameplay/Creatures/LinkReceiver.h"
#include "Game/Gameplay/Level/TargetLinkRelay.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
class CreatureLinkTest : public FrontEndTest
{
protected:
    // The creature's relay, linked to `linked` (or to nothing).
    Game::TargetLinkRelay* MakeLinkedCreature(OrvexEngine::GameObject* linked)
    {
        GameObject& creature = MakeGameObject("Linked creature");
        creature.SetActive(false);
        Add<Game::CreatureLink>(creature)->linkedObject = linked;
        auto* relay = Add<Game::TargetLinkRelay>(creature);
        creature.SetActive(true);
        return relay;
    }
};

TEST_F(CreatureLinkTest, TheRelayPassesItsTargetToTheLinkedReceiverEachFrameUntilCleared)
{
    GameObject& linked = MakeGameObject("Receiver");
    auto* receiver = Add<Game::LinkReceiver>(linked);
    Game::TargetLinkRelay* relay = MakeLinkedCreature(GameTest::Managed<OrvexEngine::GameObject>(&linked));
    GameObject& target = MakeGameObject("Target");
    RunFrame();
    EXPECT_EQ(relay->linkReceiver, receiver);

    relay->linkedTarget = GameTest::Managed<OrvexEngine::GameObject>(&target);
    relay->hasLinkedTarget = true;
    RunFrame();
    EXPECT_EQ(receiver->linkedTarget, relay->linkedTarget);
    EXPECT_TRUE(receiver->hasLinkedTarget);

    relay->ClearLink();
    RunFrame();
    EXPECT_EQ(receiver->linkedTarget, nullptr);
    EXPECT_FALSE(receiver->hasLinkedTarget);
}

TEST_F(CreatureLinkTest, ALinkToNothingPassesNothingAndRaisesNothing)
{
    Game::TargetLinkRelay* relay = MakeLinkedCreature(nullptr);
    relay->hasLinkedTarget = true;
    const RaisedException raised = RaisedBy([&] {
        relay->Start();
        relay->Update();
    });
    EXPECT_EQ(raised.className, "") << raised.message;
    EXPECT_EQ(relay->linkSource, nullptr);
    EXPECT_EQ(relay->linkReceiver, nullptr);
}
}

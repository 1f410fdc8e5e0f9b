// The shield sticker: its fade by hit count, the flight onto its creature (at once when already
// close), its pop, and its return to the sticker pool when its creature dies in flight or goes
// back into the creature pool with the sticker on; and the shield holder that hands the sticker
// to the damage receiver.

#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
// Hands pooled shield stickers to pooled creatures and reads back the sticker's parent, position,
// colour, tag and pool membership. SetUp builds one sticker prefab and one creature prefab, and
// the tests spawn their copies from these. A creature has to be spawned before its sticker, since
// the sticker takes the creature's transform as parent and its game object as target. From there
// the sticker's attach routine does the work, either inside the call that starts it or over the
// frames the test runs. The shield holder test uses no pool and builds loose objects instead.
class ShieldStickerTest : public CargoWorldTest
{
protected:
    // An alpha other than 1 tells a fade relative to the sticker's own alpha from an absolute one:
    // the first of four hits must leave 0.8 * 0.75 = 0.6, not 0.75.
    static constexpr float kBaseAlpha = 0.8f;

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_StickerPrefab = &MakeStickerPrefab(OrvexEngine::Color{0.5f, 0.5f, 1.0f, kBaseAlpha});
        m_CreaturePrefab = &MakeCreaturePrefab("Shielded");
        ManagedObject(*m_CreaturePrefab)->set_tag(System::String::FromUtf8(Game::Names::kCreatureTag));
        MakeCargoController(*m_CreaturePrefab);
    }

    Transform* SpawnCreature(Vector3 place)
    {
        Transform* root = m_Creatures->Spawn(GameTest::Managed<Transform>(m_CreaturePrefab->GetTransform()), place,
                                             OrvexEngine::Quaternion::get_identity());
        // A frame passes before the creature is handed out, so its first-frame work is over when a
        // sticker is given to it.
        RunFrame();
        return root;
    }

    // A sticker from the pool at `place`, given to the creature as a shielded creature does.
    Game::ShieldSticker* GiveSticker(Transform* creature, Vector3 place)
    {
        Transform* spawned = m_Stickers->Spawn(GameTest::Managed<Transform>(m_StickerPrefab->GetTransform()), place,
                                               OrvexEngine::Quaternion::get_identity());
        auto* sticker = spawned->GetComponent<Game::ShieldSticker>();
        spawned->SetParent(creature);
        sticker->creature = creature->get_gameObject();
        // The parent and the target are set before this call because a coroutine runs up to its
        // first yield inside the call that starts it. A sticker that is close enough is therefore
        // already attached when GiveSticker returns.
        Game::StartRoutineByName(sticker, Game::Names::kStickerAttachRoutine);
        return sticker;
    }

    // Stuck on: on the creature's child list, just in front of it.
    static bool Attached(Game::ShieldSticker* sticker, Transform* creature)
    {
        // The parent alone proves nothing, since GiveSticker sets it before the flight. A sticker
        // still 0.6 to the side has the right parent but lies about 0.65 from the wanted offset,
        // so it counts as not attached.
        const Vector3 offset = Vector3::op_Subtraction(sticker->get_transform()->get_position(), creature->get_position());
        return sticker->get_transform()->get_parent() == creature && Vector3::Distance(offset, Vector3{0.0f, 0.0f, 0.25f}) < 1e-5f;
    }

    GameObject* m_StickerPrefab = nullptr;
    GameObject* m_CreaturePrefab = nullptr;
};

TEST_F(ShieldStickerTest, AShieldOfTwoFadesItsStickerInFourQuarterStepsWithAnEffectEach)
{
    Transform* creature = SpawnCreature(Vector3{0.0f, 5.0f, 0.0f});
    Game::ShieldSticker* sticker = GiveSticker(creature, Vector3{0.0f, 5.0f, 0.0f});
    const float shield = 2.0f;
    // The count is twice the shield's points, so a shield of 2 takes four hits of 1, and the alpha
    // goes 0.8, 0.6, 0.4, 0.2, 0.
    sticker->SetHitCount(2.0f * shield);
    auto* renderer = sticker->spriteRenderer;
    EXPECT_FLOAT_EQ(renderer->get_color().a, kBaseAlpha) << "handed out in its full colour";
    for (int hit = 1; hit <= 4; ++hit)
    {
        sticker->Hit(1.0f);
        EXPECT_NEAR(renderer->get_color().a, kBaseAlpha * (1.0f - 0.25f * float(hit)), 1e-6f) << hit;
        EXPECT_FLOAT_EQ(renderer->get_color().b, 1.0f) << "only the alpha falls";
        // No frame runs inside the loop, so no effect can time out between hits and the pool's
        // count equals the number of hits.
        EXPECT_EQ(m_Smoke->get_Count(), hit) << "an effect per hit";
    }
}

TEST_F(ShieldStickerTest, AStickerWithinHalfAUnitAttachesAtOnceAndAFartherOneFliesThereFirst)
{
    struct Case
    {
        float offset;
        bool atOnce;
    };
    // The creature is at the same height, so the offset is the whole distance; 0.45 and 0.6 lie on
    // either side of the half unit.
    const Case cases[] = {{0.0f, true}, {0.45f, true}, {0.6f, false}, {4.0f, false}};
    for (const Case& c : cases)
    {
        Transform* creature = SpawnCreature(Vector3{0.0f, 5.0f, 0.0f});
        Game::ShieldSticker* sticker = GiveSticker(creature, Vector3{c.offset, 5.0f, 0.0f});
        EXPECT_EQ(Attached(sticker, creature), c.atOnce) << c.offset;
        // Even the flight of 4 units has to end within a second. The checks below are the same for
        // all cases, so both ways of attaching must leave the same layer, scale and full alpha.
        EXPECT_TRUE(RunUntil([&] { return Attached(sticker, creature); }, 1.0)) << c.offset;
        EXPECT_EQ(sticker->get_gameObject()->get_layer(), Game::Names::kAttachedStickerLayer) << c.offset;
        EXPECT_FLOAT_EQ(sticker->get_transform()->get_localScale().x, 1.5f) << c.offset;
        EXPECT_FLOAT_EQ(sticker->spriteRenderer->get_color().a, kBaseAlpha) << c.offset;
        // With its creature gone, the sticker goes back into its pool in the frame that follows,
        // so the next case starts without it.
        m_Creatures->DespawnAll();
        RunFrame();
    }
}

TEST_F(ShieldStickerTest, AStickerWhoseCreatureIsGoneGoesBackIntoItsPoolOnTheNextUpdate)
{
    // In flight when its creature dies; attached when its creature goes back into its pool.
    for (bool inFlight : {true, false})
    {
        Transform* creature = SpawnCreature(Vector3{0.0f, 5.0f, 0.0f});
        Game::ShieldSticker* sticker = GiveSticker(creature, Vector3{inFlight ? 6.0f : 0.0f, 5.0f, 0.0f});
        RunFrame();
        // If the sticker were not in the state this round is about, the checks below would say
        // nothing about it, so the test stops here.
        ASSERT_EQ(Attached(sticker, creature), !inFlight);
        m_Creatures->Despawn(creature);
        EXPECT_EQ(sticker->get_transform()->get_parent(), nullptr) << "left the creature as it went, " << inFlight;
        // Despawning the creature clears the sticker's parent within the call, but the sticker
        // goes back into its pool in its own update. That is why one check stands before this
        // frame and the others after it.
        RunFrame();
        EXPECT_FALSE(m_Stickers->IsSpawned(sticker->get_transform())) << inFlight;
        EXPECT_FALSE(sticker->get_gameObject()->get_activeSelf()) << inFlight;
    }
}

TEST_F(ShieldStickerTest, APopTagsTheStickerShowsItsEffectAndReturnsItToItsPool)
{
    Transform* creature = SpawnCreature(Vector3{0.0f, 5.0f, 0.0f});
    Game::ShieldSticker* sticker = GiveSticker(creature, Vector3{0.0f, 5.0f, 0.0f});
    // No frame runs after this, so the tag, the effect, the return to the pool and the cleared
    // parent all have to happen inside the call.
    sticker->Pop();
    EXPECT_TRUE(sticker->CompareTag(System::String::FromUtf8(Game::Names::kPoppedStickerTag)));
    EXPECT_EQ(m_Smoke->get_Count(), 1);
    EXPECT_FALSE(m_Stickers->IsSpawned(sticker->get_transform()));
    EXPECT_EQ(sticker->get_transform()->get_parent(), nullptr);
    // The pool keeps a returned sticker as an inactive object, so the pointer still works here.
    // The count going from 1 to 2 shows that the effect does not depend on the sticker being
    // spawned.
    sticker->Pop();
    EXPECT_EQ(m_Smoke->get_Count(), 2) << "a second pop of a returned sticker only shows its effect";
}

TEST_F(ShieldStickerTest, TheShieldHolderHandsItsStickerToTheDamageReceiverWhenThereIsOne)
{
    for (bool withReceiver : {true, false})
    {
        GameObject& holderObject = MakeGameObject("Holder");
        auto* holder = Add<Game::ShieldHolder>(holderObject);
        Game::CreatureDamageReceiver* receiver = withReceiver ? Add<Game::CreatureDamageReceiver>(holderObject) : nullptr;
        GameObject& stickerObject = MakeGameObject("LooseSticker");
        auto* sticker = Add<Game::ShieldSticker>(stickerObject);
        // Nothing in the test links holder and receiver except that they sit on the same object,
        // so the holder has to find the receiver itself and cope when there is none.
        holder->TakeSticker(sticker);
        EXPECT_EQ(holder->sticker, sticker) << withReceiver;
        if (withReceiver)
            EXPECT_EQ(receiver->sticker, sticker);
        // Null is a valid argument and means letting go: it must clear the receiver's reference as
        // well as the holder's own.
        holder->TakeSticker(nullptr);
        EXPECT_EQ(holder->sticker, nullptr) << withReceiver;
        if (withReceiver)
            EXPECT_EQ(receiver->sticker, nullptr) << "the receiver lets go of it too";
    }
}
}

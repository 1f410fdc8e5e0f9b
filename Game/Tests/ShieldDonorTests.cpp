// The shield donor: each charge a shield and a sticker worth twice the charges in hits, a step
// smaller each time, gone with its last charge and whole again from its pool; the creatures it
// ignores; and its quiet damage receiver.

#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/QuietDamageReceiver.h"
#include "Game/Gameplay/Creatures/ShieldDonorAnimation.h"
#include "Game/Gameplay/Creatures/ShieldDonorHit.h"
#include "Game/Gameplay/Creatures/ShieldDonorMotion.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"

namespace
{
// Spawns a donor and creatures from pooled prefabs, hands the creature's collider straight to the
// donor's trigger handler, and checks what each side has afterwards. SetUp builds the prefabs once
// per test; SpawnDonor writes the charges into the donor prefab before spawning from it. A pass
// that gives a shield changes the creature's health record and holder, the sticker pool, and the
// donor's charges and size, so the tests read all of these. Every spawn runs one frame, so the
// scripts have had a frame before a test touches them.
class ShieldDonorTest : public CargoWorldTest
{
protected:
    // Keeps the spawned creature together with the two donor scripts the tests use, which sit on
    // the root's first child.
    struct Donor
    {
        Creature creature;
        Game::ShieldDonorMotion* motion = nullptr;
        Game::ShieldDonorHit* hit = nullptr;
    };

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_StickerPrefab = &MakeStickerPrefab(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        m_DonorPrefab = &MakeCreaturePrefab("Donor", Game::ShieldDonorMotion::Class(), Game::ShieldDonorAnimation::Class(),
                                            Game::ShieldDonorHit::Class());
        // A creature that can take a shield needs the creature tag, a ShieldHolder for the sticker
        // and a collider to hand to the trigger. All three go on the prefab's root, where
        // PassThrough and StickerOf look for them.
        m_ShieldedPrefab = &MakeCreaturePrefab("Shieldable");
        ManagedObject(*m_ShieldedPrefab)->set_tag(System::String::FromUtf8(Game::Names::kCreatureTag));
        Add<Game::ShieldHolder>(*m_ShieldedPrefab);
        GameTest::AddNative<BoxCollider2D>(*m_ShieldedPrefab);
        MakeCargoController(*m_DonorPrefab);
    }

    // Charges and sticker are set on the prefab's script, not on the instance, so they are in
    // place before the spawned donor runs its first frame. They stay on the prefab until the next
    // call overwrites them.
    Donor SpawnDonor(int32_t charges)
    {
        Donor donor;
        OrvexEngine::GameObject* scripts = ManagedObject(*static_cast<::Transform*>(m_DonorPrefab->GetTransform())->GetChild(0).GetGameObject());
        auto* prefabMotion = scripts->GetComponent<Game::ShieldDonorMotion>();
        prefabMotion->charges = charges;
        prefabMotion->stickerPrefab = ManagedObject(*m_StickerPrefab);
        donor.creature = Spawn(*m_DonorPrefab, Vector3{0.0f, 5.0f, 0.0f});
        // Entered in the live list by hand, so that a test can see the donor taken out of it when
        // it leaves.
        m_Spawner->liveCreatures->Add(donor.creature.root);
        Transform* body = donor.creature.root->GetChild(0);
        donor.motion = body->GetComponent<Game::ShieldDonorMotion>();
        donor.hit = body->GetComponent<Game::ShieldDonorHit>();
        return donor;
    }

    Creature Spawn(GameObject& prefab, Vector3 place)
    {
        Transform* root = m_Creatures->Spawn(GameTest::Managed<Transform>(prefab.GetTransform()), place, OrvexEngine::Quaternion::get_identity());
        // A new instance of the inactive prefab comes out as inactive as the prefab is.
        root->get_gameObject()->SetActive(true);
        RunFrame();
        return ScriptsOf(root);
    }

    Creature SpawnShieldable() { return Spawn(*m_ShieldedPrefab, Vector3{3.0f, 5.0f, 0.0f}); }

    // Calls the handler directly, so no physics step is needed and the creature's position plays
    // no part in the meeting.
    static void PassThrough(const Donor& donor, const Creature& creature)
    {
        donor.hit->OnTriggerEnter2D(creature.root->GetComponent<OrvexEngine::Collider2D>());
    }

    static Game::ShieldSticker* StickerOf(const Creature& creature) { return creature.root->GetComponent<Game::ShieldHolder>()->sticker; }

    GameObject* m_StickerPrefab = nullptr;
    GameObject* m_DonorPrefab = nullptr;
    GameObject* m_ShieldedPrefab = nullptr;
};

TEST_F(ShieldDonorTest, ADonorWithOneChargeGivesOneShieldOfTwoHitsAndLeaves)
{
    Donor donor = SpawnDonor(1);
    EXPECT_FLOAT_EQ(donor.creature.root->GetComponent<Game::DirectionalMover>()->speed, 0.0f) << "it stands";
    Creature creature = SpawnShieldable();
    PassThrough(donor, creature);

    EXPECT_FLOAT_EQ(creature.health->shield, 1.0f);
    Game::ShieldSticker* sticker = StickerOf(creature);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(creature.receiver->sticker, sticker) << "the receiver's hits reach the sticker";
    EXPECT_EQ(sticker->creature, creature.root->get_gameObject());
    EXPECT_TRUE(m_Stickers->IsSpawned(sticker->get_transform()));
    // The step is one divided by the hit count. One charge gives two hits, so 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(sticker->alphaStep, 0.5f) << "a hit count of 2";
    // The sticker is not attached to the creature at once, so frames are run until its parent is
    // the creature's root.
    EXPECT_TRUE(RunUntil([&] { return sticker->get_transform()->get_parent() == creature.root; }, 1.0));
    EXPECT_FALSE(m_Creatures->IsSpawned(donor.creature.root)) << "gone with its last charge";
    EXPECT_EQ(m_Spawner->liveCreatures->IndexOf(donor.creature.root), -1);

    // The shield is 1 and the damage is 1, so this single hit uses up the shield and returns the
    // sticker to its pool.
    creature.receiver->ApplyDamage(false, 1.0f);
    EXPECT_FALSE(m_Stickers->IsSpawned(sticker->get_transform())) << "the one hit pops it";
}

TEST_F(ShieldDonorTest, EachChargeShrinksTheDonorAndGivesAShieldOfTheChargesLeftAndAShieldedCreatureIsIgnored)
{
    Donor donor = SpawnDonor(3);
    Transform* visual = donor.motion->visual;
    struct Case
    {
        const char* name;
        float shield;
        bool shieldedFlag;
        bool tagged;
        float shieldAfter;
        int32_t chargesAfter;
    };
    // The rows share one donor and their order matters. It starts with 3 charges: the first
    // creature gets a shield of 3 and leaves 2, the three in the middle change nothing, and the
    // last gets a shield of 2 and leaves 1.
    const Case cases[] = {
        {"a bare creature", 0.0f, false, true, 3.0f, 2},    {"a shielded creature", 2.0f, false, true, 2.0f, 2},
        {"a flagged creature", 0.0f, true, true, 0.0f, 2},   {"an untagged object", 0.0f, false, false, 0.0f, 2},
        {"the next bare creature", 0.0f, false, true, 2.0f, 1},
    };
    for (const Case& c : cases)
    {
        Creature creature = SpawnShieldable();
        creature.health->shield = c.shield;
        creature.health->shielded = c.shieldedFlag;
        if (!c.tagged)
            creature.root->get_gameObject()->set_tag(System::String::FromUtf8("Untagged"));
        const int32_t stickers = m_Stickers->get_Count();
        // Worked out before the pass, while the donor still has its old charges; afterwards the
        // two numbers would be equal in every row.
        const bool given = c.chargesAfter < donor.motion->charges;
        PassThrough(donor, creature);
        EXPECT_FLOAT_EQ(creature.health->shield, c.shieldAfter) << c.name;
        EXPECT_EQ(donor.motion->charges, c.chargesAfter) << c.name;
        EXPECT_EQ(m_Stickers->get_Count(), stickers + (given ? 1 : 0)) << c.name;
        // A shield of 3 stands for 6 hits and a step of 1/6, a shield of 2 for 4 hits and a step
        // of 1/4.
        if (given)
            EXPECT_FLOAT_EQ(StickerOf(creature)->alphaStep, 1.0f / (2.0f * c.shieldAfter)) << c.name;
        // Each charge given takes a sixth off the size: 5/6 with 2 charges left and 4/6 with 1.
        // The ignored creatures must leave it unchanged.
        EXPECT_FLOAT_EQ(visual->get_localScale().x, 1.0f - float(3 - donor.motion->charges) / 6.0f) << c.name;
    }
    EXPECT_TRUE(m_Creatures->IsSpawned(donor.creature.root)) << "a charge left";
}

TEST_F(ShieldDonorTest, ADonorBackFromItsPoolHasItsChargesAndItsSizeAgain)
{
    Donor donor = SpawnDonor(1);
    // Spending the only charge sends the donor back to its pool, which the rest of the test
    // depends on.
    PassThrough(donor, SpawnShieldable());
    ASSERT_FALSE(m_Creatures->IsSpawned(donor.creature.root));

    Donor again = SpawnDonor(1);
    ASSERT_EQ(again.creature.root, donor.creature.root) << "the same instance, from the pool";
    EXPECT_EQ(again.motion->charges, 1);
    EXPECT_FLOAT_EQ(again.motion->visual->get_localScale().x, 1.0f);
    // Restored numbers alone would not show that the donor works again, so it gives its charge a
    // second time and must leave once more.
    PassThrough(again, SpawnShieldable());
    EXPECT_FALSE(m_Creatures->IsSpawned(again.creature.root));
}

TEST_F(ShieldDonorTest, TheQuietReceiverFindsOnlyTheSoundPlayer)
{
    GameObject& object = MakeGameObject("Quiet");
    // The object is inactive while the receiver is added and is switched on afterwards, so the
    // receiver starts up on an active object in the frame that follows.
    object.SetActive(false);
    auto* receiver = Add<Game::QuietDamageReceiver>(object);
    object.SetActive(true);
    RunFrame();
    EXPECT_EQ(receiver->soundEffects, m_Sound);
    EXPECT_EQ(receiver->deathHandler, nullptr) << "the prefab's, unset here";
    EXPECT_EQ(receiver->ownTransform, nullptr);
}
}

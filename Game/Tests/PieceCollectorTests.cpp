// The piece collector on the 3D physics: the armed trigger swallows the pieces that reach it
// (those near it drawn in by the pull), the core shows the swallowed share, and the countdown's
// end detonates a collector that swallowed half its pieces or scatters them again and removes
// one that did not. The breakable target loses the damage of each piece that strikes it.

#include <string>
#include <vector>

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Pieces/BreakableTarget.h"
#include "Game/Gameplay/Pieces/PieceCollector.h"
#include "Game/Gameplay/Pieces/PieceDamage.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/PhysicsIntegration/BoxCollider.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/PhysicsIntegration/SphereCollider.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Fixture for two scripts that meet pieces through physics. Pieces are told apart by tag, not by
// type, so the prefab made here serves as the collector's scatter stock and as the shot thrown at
// the breakable target.
class PieceCollectorTest : public PlayPhysicsWorldTest
{
protected:
    // A loose piece: tagged, a small sphere on a body without gravity, two points of damage.
    GameObject& MakePiecePrefab()
    {
        GameObject& piece = MakePrefab("Piece");
        ManagedObject(piece)->set_tag(System::String::FromUtf8(Game::Names::kPieceTag));
        AddNative<SphereCollider>(piece).SetRadius(0.2f);
        // Without gravity a piece stays where the test puts it until the collector's pull moves
        // it.
        AddNative<Rigidbody>(piece).SetUseGravity(false);
        Add<Game::PieceDamage>(piece)->damage = 2;
        return piece;
    }

    // The result is copied into a vector, so a caller can destroy pieces while looping over it.
    // The prefab carries the same tag, yet the test counts exactly seven after the scatter, so the
    // search must find scene instances only.
    static std::vector<OrvexEngine::GameObject*> Pieces()
    {
        auto* found = OrvexEngine::GameObject::FindGameObjectsWithTag(System::String::FromUtf8(Game::Names::kPieceTag));
        return std::vector<OrvexEngine::GameObject*>(found->Data(), found->Data() + found->Length());
    }

    // A collector of seven pieces at the origin with a trigger of radius 2, armed after a second,
    // counting down two; the scatter pushes nothing, so the pieces are laid out by the test.
    Game::PieceCollector* MakeCollector()
    {
        GameObject& object = MakeGameObject("Collector");
        // The object stays inactive until its fields are filled, so the collector starts up with
        // the test's count, delays and prefabs instead of its defaults.
        object.SetActive(false);
        SphereCollider& trigger = AddNative<SphereCollider>(object);
        trigger.SetRadius(2.0f);
        trigger.SetIsTrigger(true);
        auto* collector = Add<Game::PieceCollector>(object);
        collector->piecePrefab = ManagedObject(MakePiecePrefab());
        collector->count = 7;
        collector->armDelay = 1.0f;
        collector->detonateDelay = 2.0f;
        collector->pullForce = 600.0f;
        collector->corePrefab = ManagedObject(MakePrefab("Core"));
        collector->nextCorePrefab = ManagedObject(MakePrefab("NextCore"));
        collector->explosionPrefab = ManagedObject(MakePrefab("Explosion"));
        collector->pullEffectPrefab = ManagedObject(MakePrefab("Pull"));
        object.SetActive(true);
        return collector;
    }

    // The trigger's enabled flag stands for the armed state: off before the arm delay has passed,
    // on during the countdown, off again after a detonation.
    static bool ColliderOn(Game::PieceCollector* collector) { return collector->GetComponent<OrvexEngine::Collider>()->get_enabled(); }
};

// Each case runs one whole cycle: scatter, lay out the kept pieces, arm, swallow, then detonate or
// fail. The threshold is an integer half: 7 / 2 = 3, so three pieces detonate while two or none
// fail.
TEST_F(PieceCollectorTest, HalfTheCyclesPiecesRoundedDownDetonateAndFewerScatterAgainAndRemoveTheCollector)
{
    struct Case
    {
        // Where the pieces kept from the scatter lie; the others are removed.
        std::vector<Vector3> kept;
        bool detonates;
    };
    const Case cases[] = {
        // 7 / 2 = 3: two inside the trigger and one drawn in from beyond it by the pull.
        {{{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {3.5f, 0.0f, 0.0f}}, true},
        {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, false},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the log counts below from including an earlier case's
        // lines.
        LogCapture log;
        Game::PieceCollector* collector = MakeCollector();
        OrvexEngine::GameObject* collectorObject = collector->get_gameObject();
        // The first frame scatters the pieces and turns count from the number to scatter into the
        // number swallowed: 7 moves to capacity and count restarts at 0.
        Frame3D();
        EXPECT_FALSE(ColliderOn(collector));
        EXPECT_EQ(collector->capacity, 7);
        EXPECT_EQ(collector->count, 0);
        std::vector<OrvexEngine::GameObject*> scattered = Pieces();
        ASSERT_EQ(scattered.size(), 7u);
        // No frame runs between the scatter and this loop, so the pieces are placed before physics
        // can move them. With three kept, indices 0 to 2 are moved and 3 to 6 destroyed at once,
        // leaving nothing extra to be swallowed.
        for (size_t i = 0; i < scattered.size(); ++i)
        {
            EXPECT_EQ(scattered[i]->get_layer(), Game::Names::kCoinLayer);
            if (i < c.kept.size())
                scattered[i]->get_transform()->set_position(c.kept[i]);
            else
                OrvexEngine::Object::DestroyImmediate(scattered[i]);
        }
        // This pointer is read only up to the countdown's end, because a detonation destroys the
        // core.
        OrvexEngine::Transform* core = collector->core->get_transform();
        EXPECT_EQ(core->get_parent(), collector->get_transform());
        EXPECT_FLOAT_EQ(core->get_localScale().x, 0.0f);
        // Pieces one unit from the centre already lie within the radius of 2, so a count still at
        // 0 shows that the arm delay holds them off, not distance.
        Frames3D(50);
        EXPECT_EQ(collector->count, 0) << "nothing is swallowed before the trigger is armed";
        Frames3D(60);
        ASSERT_TRUE(ColliderOn(collector));
        EXPECT_EQ(collector->count, int32_t(c.kept.size())) << "all swallowed before the countdown ends";
        EXPECT_TRUE(Pieces().empty());
        // The division is done in float: three pieces give 3 / 7, about 0.43, where integer
        // division would leave the core at scale 0.
        const float share = float(c.kept.size()) / 7.0f;
        EXPECT_FLOAT_EQ(core->get_localScale().x, share) << "the float share of the cycle's pieces";
        // This stretch ends after a detonation would have happened but before a failed collector
        // is removed, so the two outcomes can be told apart here.
        Frames3D(70);
        if (c.detonates)
        {
            EXPECT_EQ(log.CountOf(Game::Names::kCollectorDetonatedLog), 1u);
            // Three swallowed plus one for the detonation makes 4, and that sum is also the total
            // and the next cycle's capacity.
            EXPECT_EQ(collector->count, 4) << "the detonation counts itself";
            EXPECT_EQ(collector->total, 4);
            EXPECT_EQ(collector->capacity, 4);
            EXPECT_FALSE(ColliderOn(collector));
            // op_Implicit asks whether the object still lives; a kept pointer alone does not show
            // that it was destroyed.
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(collector->core));
            EXPECT_EQ(collector->nextCore->get_transform()->get_parent(), collector->get_transform());
            EXPECT_EQ(CoroutinesOf(collector), 0);
            // The extra frames run well past the point where a failed countdown removes its
            // collector, so one left running would show up here.
            Frames3D(120);
            EXPECT_TRUE(OrvexEngine::Object::op_Implicit(collectorObject)) << "the countdown ended with the detonation";
        }
        else
        {
            // The pull ends with the countdown's last second, the countdown a second later.
            EXPECT_EQ(log.CountOf(Game::Names::kCollectorDetonatedLog), 0u);
            EXPECT_TRUE(OrvexEngine::Object::op_Implicit(collectorObject));
            Frames3D(60);
            EXPECT_EQ(log.CountOf(Game::Names::kCollectorDetonatedLog), 0u);
            EXPECT_EQ(log.CountOf(Game::Names::kCollectorFailedLog), 1u);
            EXPECT_EQ(Pieces().size(), c.kept.size()) << "the swallowed pieces scattered anew";
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(collectorObject));
        }
        // The next case expects exactly seven tagged pieces and a single collector at the origin,
        // so leftovers of either kind must go first.
        for (OrvexEngine::GameObject* piece : Pieces())
            OrvexEngine::Object::DestroyImmediate(piece);
        if (OrvexEngine::Object::op_Implicit(collectorObject))
            OrvexEngine::Object::DestroyImmediate(collectorObject);
    }
}

// The holder's collider starts disabled and must stay so until the target dies. With 3 hit points
// and 2 damage a piece, the first hit leaves 1 and the second takes it below zero.
TEST_F(PieceCollectorTest, ABreakableTargetLosesEachPiecesDamageAndOnItsLastPointArmsItsParentAndExplodes)
{
    GameObject& holder = MakeGameObject("Guarded");
    // The parent's x scale of 4 feeds the radius the target works out for itself at start, checked
    // below as 2.5.
    ManagedObject(holder)->get_transform()->set_localScale(Vector3{4.0f, 1.0f, 1.0f});
    AddNative<BoxCollider>(holder).SetEnabled(false);
    GameObject& targetObject = MakeGameObject("Target", &holder);
    targetObject.SetActive(false);
    AddNative<SphereCollider>(targetObject).SetRadius(0.5f);
    Rigidbody& body = AddNative<Rigidbody>(targetObject);
    body.SetUseGravity(false);
    // The large mass keeps a hit from shoving the target away from the path of the next throw.
    body.SetMass(1000.0f);
    auto* target = Add<Game::BreakableTarget>(targetObject);
    target->hitPoints = 3.0f;
    GameObject& explosion = MakePrefab("Blast");
    // The clip has to outlast what remains of the throw after the fatal hit, or the final check
    // would find no source playing.
    AddAudioSource(explosion, ToneClip("blast", 0.5));
    target->explosionPrefab = ManagedObject(explosion);
    targetObject.SetActive(true);
    OrvexEngine::GameObject* managedTarget = ManagedObject(targetObject);
    Frame3D();
    EXPECT_FLOAT_EQ(managedTarget->GetComponent<OrvexEngine::SphereCollider>()->get_radius(), 2.5f) << "4 * 0.5 + 0.5";

    GameObject& piecePrefab = MakePiecePrefab();
    // The stone has the piece's collider and body but neither its tag nor its damage component, so
    // a hit from it must cost nothing.
    GameObject& stonePrefab = MakePrefab("Stone");
    AddNative<SphereCollider>(stonePrefab).SetRadius(0.2f);
    AddNative<Rigidbody>(stonePrefab).SetUseGravity(false);
    LogCapture log;
    // Each throw uses a new instance and destroys it afterwards, so one piece cannot strike twice
    // or block the next.
    auto throwAtTarget = [&](GameObject& prefab) {
        auto* thrown = xelcor::CastClass<OrvexEngine::GameObject>(
            OrvexEngine::Object::Instantiate(ManagedObject(prefab), Vector3{-6.0f, 0.0f, 0.0f}, OrvexEngine::Quaternion::get_identity()));
        thrown->GetComponent<OrvexEngine::Rigidbody>()->set_velocity(Vector3{30.0f, 0.0f, 0.0f});
        Frames3D(20);
        OrvexEngine::Object::DestroyImmediate(thrown);
    };
    throwAtTarget(stonePrefab);
    EXPECT_FLOAT_EQ(target->hitPoints, 3.0f) << "only pieces do damage";
    throwAtTarget(piecePrefab);
    EXPECT_FLOAT_EQ(target->hitPoints, 1.0f);
    EXPECT_TRUE(log.ContainsSubstring(Game::Names::kTargetHitLog));
    EXPECT_FALSE(ManagedObject(holder)->GetComponent<OrvexEngine::Collider>()->get_enabled());
    throwAtTarget(piecePrefab);
    // From here the target is gone, so the test checks its object's life and no longer reads
    // hitPoints.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedTarget));
    EXPECT_TRUE(ManagedObject(holder)->GetComponent<OrvexEngine::Collider>()->get_enabled());
    // The explosion is a copy the test holds no pointer to, so every audio source is searched and
    // one that plays is enough.
    auto* blasts = OrvexEngine::Object::FindObjectsOfType(System::Type::Of<OrvexEngine::AudioSource>());
    bool playing = false;
    for (int32_t i = 0; i < blasts->Length(); ++i)
        playing = playing || reinterpret_cast<OrvexEngine::AudioSource*>(blasts->Data()[i])->get_isPlaying();
    EXPECT_TRUE(playing) << "the explosion's sound";
}
}  // namespace

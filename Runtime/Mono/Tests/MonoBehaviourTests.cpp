/*
 * Drives script components through player frames on a manual clock and compares the exact messages
 * that their scripts record. TakeLog hands over the entries and empties the list, so each
 * comparison covers just what happened since the previous call. Other tests cover names, script
 * copying, cloning, component messages, the animation binding of the enabled flag and lookups by
 * script class. The fixture destroys what MakeGameObject made, while objects from Object::Produce
 * or CloneObject are destroyed by the test that made them.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST_F(MonoBehaviourTest, MessagesArriveInLifecycleOrder)
{
    GameObject& player = MakeGameObject("Player");
    MonoBehaviour* script = AddScript(player, "Recorder");
    ASSERT_NE(script, nullptr);
    // Both messages arrive inside AddScript, before any frame runs, because the game object is
    // already active.
    EXPECT_EQ(TakeLog(), (Log{"Player.Awake", "Player.OnEnable"}));

    RunFrame(2);
    // Two fixed steps give two FixedUpdate entries but a single Start, which comes ahead of the
    // script's first update of any kind.
    EXPECT_EQ(TakeLog(), (Log{"Player.Start", "Player.FixedUpdate", "Player.FixedUpdate", "Player.Update", "Player.LateUpdate"}));
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"Player.Update", "Player.LateUpdate"}));

    // A re-enable sends OnEnable again, never Awake or Start.
    script->SetEnabled(false);
    // This frame must leave no trace: a FixedUpdate between OnDisable and OnEnable in the log
    // below would mean that the disabled script was still being updated.
    RunFrame(1);
    script->SetEnabled(true);
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"Player.OnDisable", "Player.OnEnable", "Player.Update", "Player.LateUpdate"}));

    DestroyObjectImmediate(script, true);
    // The script was enabled when it was destroyed, so it is disabled first and hears both
    // messages.
    EXPECT_EQ(TakeLog(), (Log{"Player.OnDisable", "Player.OnDestroy"}));
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, InactiveGameObjectGetsNothingAndNoDestroyWithoutAwake)
{
    // Made inactive before the script is added, so that AddScript doesn't wake it.
    GameObject& sleeper = MakeGameObject("Sleeper", false);
    MonoBehaviour* script = AddScript(sleeper, "Recorder");
    ASSERT_NE(script, nullptr);
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
    DestroyObjectImmediate(&sleeper, true);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, DisabledComponentOnActiveObjectAwakesAtLoadWithoutEnable)
{
    // Starts inactive so that the enabled flag can be cleared before Awake is due. Activation then
    // sends Awake alone.
    GameObject& host = MakeGameObject("Host", false);
    MonoBehaviour* script = AddScript(host, "Recorder");
    ASSERT_NE(script, nullptr);
    script->SetEnabled(false);
    host.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"Host.Awake"}));
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, BehaviourEnabledDuringAnotherUpdateStartsAtTheNextPass)
{
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second", false);
    AddScript(first, "Recorder");
    AddScript(second, "Recorder");
    // Takes First past its Start, so that the next frame's log shows only its updates.
    RunFrame(0);
    TakeLog();
    // Runs from inside First's Update, while the update pass is still under way. The hook gets the
    // message without the object's name, so the object is compared separately; that also keeps
    // Second's own messages from activating it again.
    MonoFixture::Recordings().onRecord = [&](MonoBehaviour& behaviour, const std::string& message) {
        if (&*behaviour.GetGameObject() == &first && message == "Update")
            second.SetActive(true);
    };
    RunFrame(0);
    MonoFixture::Recordings().onRecord = nullptr;
    // The late-update list takes it in the same frame; its first update-type call starts it.
    EXPECT_EQ(TakeLog(), (Log{"First.Update", "Second.Awake", "Second.OnEnable", "First.LateUpdate", "Second.Start",
                              "Second.LateUpdate"}));
    // Second is now in both lists from the beginning of the frame, so it gets Update as well as
    // LateUpdate and no further Start.
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"First.Update", "Second.Update", "First.LateUpdate", "Second.LateUpdate"}));
}

TEST_F(MonoBehaviourTest, ExceptionInAwakeDisablesOnlyThatBehaviour)
{
    GameObject& broken = MakeGameObject("Broken");
    GameObject& healthy = MakeGameObject("Healthy");
    // Has to exist before AddScript, because the exception is raised and logged during that call.
    LogCapture log;
    MonoBehaviour* failing = AddScript(broken, "FailingAwake");
    AddScript(healthy, "Recorder");
    ASSERT_NE(failing, nullptr);
    EXPECT_FALSE(failing->GetEnabled());
    EXPECT_TRUE(log.ContainsSubstring("awake failed"));
    RunFrame(1);
    // The log covers both AddScript calls and the frame. Broken is switched off after its
    // exception and hears OnDisable without ever having had OnEnable, while Healthy goes through
    // the full sequence.
    EXPECT_EQ(TakeLog(), (Log{"Broken.Awake", "Broken.OnDisable", "Healthy.Awake", "Healthy.OnEnable", "Healthy.Start", "Healthy.FixedUpdate",
                              "Healthy.Update", "Healthy.LateUpdate"}));
}

TEST_F(MonoBehaviourTest, DisabledInAwakeGetsNoEnableNorUpdates)
{
    GameObject& host = MakeGameObject("Host");
    // Clears the flag during Awake, at the point where OnEnable would come next.
    MonoFixture::Recordings().onRecord = [](MonoBehaviour& behaviour, const std::string& message) {
        if (message == "Awake")
            behaviour.SetEnabled(false);
    };
    AddScript(host, "Recorder");
    MonoFixture::Recordings().onRecord = nullptr;
    RunFrame(1);
    // OnDisable arrives although no OnEnable came before it, so a script can't rely on the two
    // being paired.
    EXPECT_EQ(TakeLog(), (Log{"Host.Awake", "Host.OnDisable"}));
}

TEST_F(MonoBehaviourTest, ScriptChecksRefuseClassesThatCannotBeComponents)
{
    GameObject& host = MakeGameObject("Host");
    LogCapture log;
    EXPECT_EQ(AddScript(host, "AbstractScript"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("The class named 'MonoFixture.AbstractScript' is abstract. The script class can't be abstract!"));
    // The one component is the transform that the game object was made with, so the refused script
    // left nothing behind.
    EXPECT_EQ(host.GetComponentCount(), 1);
}

TEST_F(MonoBehaviourTest, NamesFollowTheGameObjectOrTheOwnName)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* attached = AddScript(host, "Recorder");
    ASSERT_NE(attached, nullptr);
    // An attached behaviour has no name of its own: the new name goes to the game object. The
    // loose one below has no game object and keeps the name itself.
    attached->SetName("Renamed");
    EXPECT_STREQ(host.GetName(), "Renamed");
    EXPECT_EQ(attached->GetScriptClassName(), "Recorder");
    EXPECT_EQ(attached->GetScriptFullClassName(), "MonoFixture.Recorder");

    auto* loose = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    loose->SetName("Loose");
    EXPECT_STREQ(loose->GetName(), "Loose");
    EXPECT_EQ(loose->GetScriptType(), -1);
    DestroyObjectImmediate(loose, true);
}

TEST_F(MonoBehaviourTest, CopyScriptFromTakesTheScriptOrTheClass)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* source = AddScript(host, "Recorder");
    ASSERT_NE(source, nullptr);
    auto* byScript = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    byScript->CopyScriptFrom(*source);
    EXPECT_EQ(byScript->GetScript(), source->GetScript());
    EXPECT_TRUE(byScript->HasInstance());
    // The script is shared but the managed instance isn't; with a shared one, a field changed in
    // one behaviour would change in the other.
    EXPECT_NE(byScript->GetInstance(), source->GetInstance());

    // A source bound to its class alone hands over the class; the script reference stays empty.
    auto* byClass = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* classOnly = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    classOnly->SetScriptClass(FixtureClass("BaseMover"), nullptr);
    EXPECT_TRUE(classOnly->GetScript().IsNull());
    byClass->CopyScriptFrom(*classOnly);
    EXPECT_EQ(byClass->GetClass(), FixtureClass("BaseMover"));
    EXPECT_TRUE(byClass->HasInstance());
    // None of the three belongs to a game object, so TearDown wouldn't reach them.
    for (MonoBehaviour* behaviour : {byScript, byClass, classOnly})
        DestroyObjectImmediate(behaviour, true);
}
TEST_F(MonoBehaviourTest, ClonesGetTheirOwnInstanceOfTheScript)
{
    GameObject& original = MakeGameObject("Original");
    MonoBehaviour* source = AddScript(original, "Recorder");
    ASSERT_NE(source, nullptr);
    // Drops the source's own Awake and OnEnable, so that the log below can only hold the clone's.
    TakeLog();
    auto* clone = static_cast<GameObject*>(CloneObject(original));
    ASSERT_NE(clone, nullptr);
    // Index 0 is the transform, so the script sits at 1. The static_cast checks nothing, which is
    // why the class is tested before the script members are used.
    auto* copy = static_cast<MonoBehaviour*>(clone->GetComponentAtIndex(1));
    ASSERT_TRUE(copy->IsDerivedFrom(MonoBehaviour::kClassID));
    EXPECT_EQ(copy->GetScript(), source->GetScript());
    EXPECT_TRUE(copy->HasInstance());
    EXPECT_NE(copy->GetInstance(), source->GetInstance());
    EXPECT_EQ(TakeLog(), (Log{"Original(Clone).Awake", "Original(Clone).OnEnable"}));
    DestroyObjectImmediate(clone, true);
}
TEST_F(MonoBehaviourTest, ComponentMessagesSkipDisabledScriptsOnlyWhenTheMessageSaysSo)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    ASSERT_NE(script, nullptr);
    script->SetEnabled(false);
    TakeLog();
    MessageData none;
    // Sent while the script is disabled: the first message gets through and the second is dropped,
    // so only OnBecameVisible is logged.
    host.SendMessageToComponents(kOnBecameVisible, none);
    host.SendMessageToComponents(kOnWillRenderObject, none);
    EXPECT_EQ(TakeLog(), (Log{"Host.OnBecameVisible"}));
    script->SetEnabled(true);
    // Discards the OnEnable that switching the script back on has just recorded.
    TakeLog();
    host.SendMessageToComponents(kOnWillRenderObject, none);
    EXPECT_EQ(TakeLog(), (Log{"Host.OnWillRenderObject"}));
}

// The animation module as script behaviours see it: it keeps the one binding it is given.
class EnabledBindingAnimation : public IAnimation
{
public:
    bool GetBoneIndicesFromHashes(Object&, const uint32_t*, int32_t, int16_t*) override { return false; }
    JobWaitHandle* GetAnimatorFence(Object&) override { return nullptr; }
    // Stores the pointer without owning it; a second registration would replace the first.
    void RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) override
    {
        registeredClassID = classID;
        registeredType = bindingType;
        registered = binding;
    }
    int32_t registeredClassID = 0;
    int32_t registeredType = 0;
    IAnimationBinding* registered = nullptr;
};

TEST_F(MonoBehaviourTest, TheAnimationBindingDrivesTheEnabledFlag)
{
    EnabledBindingAnimation animation;
    SetAnimationInterface(&animation);
    // Needs the interface set above, since it takes no argument and reaches the test's animation
    // object only through it.
    RegisterMonoBehaviourPropertyBinding();
    ASSERT_NE(animation.registered, nullptr);
    EXPECT_EQ(animation.registeredClassID, 114);
    EXPECT_EQ(animation.registeredType, 24);
    const IAnimationBinding& binding = *animation.registered;
    GenericBinding generated;
    // Of the three calls only this one may succeed: the second differs just in its flag, the third
    // just in its name. The result is passed to BindToComponent below.
    EXPECT_TRUE(binding.MakeBindingFromName("m_Enabled", false, generated));
    EXPECT_FALSE(binding.MakeBindingFromName("m_Enabled", true, generated));
    EXPECT_FALSE(binding.MakeBindingFromName("m_Speed", false, generated));

    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    ASSERT_NE(script, nullptr);
    BoundProperty bound;
    EXPECT_EQ(binding.BindToComponent(*script, generated, bound.valueWord), kBindBoolValue);
    // BindToComponent was given only the value word, so the target has to be set by hand before
    // the binding reads or writes.
    bound.targetObject = script;
    EXPECT_EQ(binding.ReadFloat(bound), 1.0f);
    TakeLog();
    // A value this close to zero counts as off, while -0.5 below counts as on, so the sign doesn't
    // matter. Reading gives back 0 or 1, not the number written.
    binding.WriteFloat(bound, 0.0005f);
    EXPECT_FALSE(script->GetEnabled());
    EXPECT_EQ(binding.ReadFloat(bound), 0.0f);
    // The write takes the same path as SetEnabled, so the script hears of it at once.
    EXPECT_EQ(TakeLog(), (Log{"Host.OnDisable"}));
    binding.WriteFloat(bound, -0.5f);
    EXPECT_TRUE(script->GetEnabled());

    CleanupMonoBehaviourPropertyBinding();
    // The animation object is a local of this test, so the global interface must let go of it
    // before it is destroyed.
    SetAnimationInterface(nullptr);
}
}  // namespace

TEST_F(MonoBehaviourTest, ScriptComponentsAreDescribedAndFoundByTheirScriptClass)
{
    GameObject& ship = MakeGameObject("Ship");
    MonoBehaviour* mover = AddScript(ship, "Mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(GetObjectDescription(mover), "Ship (Mover)") << "the script class, as Object.ToString shows it";
    EXPECT_EQ(GetObjectDescription(&ship), "Ship (OrvexEngine.GameObject)");

    GameObject& other = MakeGameObject("Other");
    // Adding BaseMover to another object gives the lookup below a script asset to find, while ship
    // itself carries only a Mover.
    ASSERT_NE(AddScript(other, "BaseMover"), nullptr);
    MonoScript* baseScript = FindScriptByClass(FixtureClass("BaseMover"));
    ASSERT_NE(baseScript, nullptr);
    EXPECT_EQ(FindComponentOfType(ship, MonoBehaviour::kClassID, baseScript), mover) << "derived classes count";
    // The class ID alone doesn't find a script component. With no script given, or with one that
    // has no class as below, the result is null although ship has a behaviour.
    EXPECT_EQ(FindComponentOfType(ship, MonoBehaviour::kClassID, nullptr), nullptr);
    auto* classless = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(FindComponentOfType(ship, MonoBehaviour::kClassID, classless), nullptr);
    DeleteObject(classless);
    // For a built-in component the class ID is enough and the script argument can be left out.
    EXPECT_EQ(FindComponentOfType(ship, Transform::kClassID), ship.GetComponentAtIndex(0));
}

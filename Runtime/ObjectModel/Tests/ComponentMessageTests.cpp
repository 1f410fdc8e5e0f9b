/*
 * Checks how MessageHandler numbers messages, how it works out which class supports which message,
 * and how sends reach components. Before a handler can answer support queries it needs its steps
 * in order: initialise the identifiers, register callbacks, build the tables. Some tests use the
 * shared handler from GetMessageHandler, others a local one that keeps their registrations to
 * themselves. Calls are noted in the list from RecordedCalls, which outlives a test; each test
 * that compares it clears it first and then checks receiver, message and order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct MessageIndexCase
{
    const char* name;
    int index;
};

// The index of every message as fixed by the byte-wise order of the names.
const MessageIndexCase kMessageIndexCases[] = {
    {"OnTriggerEnter", 62},
    {"OnTriggerExit", 64},
    {"OnTriggerStay", 66},
    {"OnCollisionEnter", 17},
    {"OnCollisionExit", 19},
    {"OnCollisionStay", 21},
    {"OnCollisionEnter2D", 18},
    {"OnCollisionExit2D", 20},
    {"OnCollisionStay2D", 22},
    {"OnTriggerEnter2D", 63},
    {"OnTriggerExit2D", 65},
    {"OnTriggerStay2D", 67},
    {"OnJointBreak2D", 44},
    {"OnJointBreak", 43},
    {"OnTransformChanged", 59},
    {"OnBeforeTransformParentChanged", 9},
    {"OnTransformParentChanged", 61},
    {"OnTransformChildrenChanged", 60},
    {"OnParticleCollision", 49},
    {"OnDidModifyMeshValidity", 35},
    {"OnDidModifyMeshDelete", 34},
    {"OnDidModifyMeshBounds", 33},
    {"OnDidModifyMesh", 32},
    {"OnLayersChanged", 45},
    {"OnDestroyedComponent", -1},
    {"OnDidAddComponent", 25},
    {"OnDidRemoveComponent", 37},
    {"OnBecameVisible", 8},
    {"OnBecameInvisible", 7},
    {"OnWillRenderObject", 69},
    {"OnPreCull", 53},
    {"OnPostRender", 52},
    {"OnPreRender", 54},
    {"OnControllerColliderHit", 24},
    {"OnAnimatorMove", 2},
    {"OnAnimatorMoveBuiltin", 3},
    {"OnAnimatorIK", 1},
    {"ForceRecreateCollider", 0},
    {"OnServerInitialized", 57},
    {"OnPlayerConnected", 50},
    {"OnConnectedToServer", 23},
    {"OnPlayerDisconnected", 51},
    {"OnDisconnectedFromServer", 40},
    {"OnFailedToConnect", 41},
    {"OnFailedToConnectToMasterServer", 42},
    {"OnDisconnectedFromMasterServer", 39},
    {"OnMasterServerEvent", 47},
    {"OnLevelWasLoaded", 46},
    {"OnApplicationPause", 5},
    {"OnApplicationFocus", 4},
    {"OnApplicationQuit", 6},
    {"OnTerrainChanged", 58},
    {"OnDidModifyAnimatorController", 28},
    {"OnDidModifyMotion", 36},
    {"OnDidDeleteMotion", 27},
    {"OnDidVelocityChange", 38},
    {"OnDidModifyAvatar", 30},
    {"OnRectTransformRemoved", 56},
    {"OnDidModifyAudioMixer", 29},
    {"OnChangeAudioMixerFloat", 14},
    {"OnChangeAudioMixerMute", 15},
    {"OnChangeAudioMixerSolo", 16},
    {"OnChangeAudioMixerBypassGroupEffects", 12},
    {"OnChangeAudioMixerBypassSingleEffect", 13},
    {"OnRectTransformDimensionsChange", 55},
    {"OnMovieEvent", 48},
    {"OnCanvasGroupChanged", 10},
    {"OnCanvasHierarchyChanged", 11},
    {"OnDidDeleteBillboard", 26},
    {"OnDidModifyBillboardBounds", 31},
    {"OnUpdateCollider2D", 68},
};

void IgnoreMessage(Object*, int, MessageData&) {}

// Stands outside the tests because the callbacks are plain functions without state of their own; a
// test has to set it before relying on it.
bool gScriptWillHandle = false;
void RecordScriptMessage(Object* receiver, int messageIndex, MessageData&)
{
    RecordedCalls().push_back({receiver->GetInstanceID(), kRecordedMessageBase + messageIndex});
}
bool ScriptCanHandle(Object*, int, MessageData&)
{
    return gScriptWillHandle;
}
}

TEST(ComponentMessages, IndicesFollowTheByteOrderOfTheNames)
{
    const MessageHandler& handler = GetMessageHandler();
    // Indices run from 0 to 69. Names are ordered by bytes, so a name precedes its own extensions
    // (OnCollisionEnter 17, OnCollisionEnter2D 18), and a new message raises the index of each
    // name sorted after it, here and in the table above.
    EXPECT_EQ(handler.GetMessageCount(), 70);
    EXPECT_EQ(handler.GetClassCount(), 321);
    for (const MessageIndexCase& c : kMessageIndexCases)
    {
        EXPECT_EQ(handler.GetMessageIndex(c.name), c.index) << c.name;
        if (c.index >= 0)
        {
            EXPECT_STREQ(handler.GetMessageName(c.index), c.name);
        }
    }
    // Initialising also writes the index into the identifier objects themselves, so code that
    // holds one needs no lookup by name; 0 and 69 are the two ends of the order.
    EXPECT_EQ(kForceRecreateCollider.messageIndex, 0);
    EXPECT_EQ(kOnWillRenderObject.messageIndex, 69);
    EXPECT_EQ(kOnDestroyedComponent.messageIndex, -1);
    EXPECT_EQ(handler.GetParameterClassID(kOnServerInitialized.messageIndex), 100000);
    EXPECT_STREQ(handler.GetMessageIdentifier(kOnServerInitialized.messageIndex).parameterClassName, "NetworkPlayer");
    EXPECT_STREQ(handler.GetMessageName(70), "");
    EXPECT_STREQ(handler.GetMessageName(-1), "");
}

TEST(ComponentMessages, HandlersAreInheritedWhereADerivedClassRegistersNone)
{
    const MessageHandler& handler = GetMessageHandler();
    EXPECT_TRUE(handler.IsSupported(4, kOnTransformChanged.messageIndex));
    EXPECT_TRUE(handler.IsSupported(224, kOnLayersChanged.messageIndex));   // from Transform
    EXPECT_TRUE(handler.IsSupported(65, kOnLayersChanged.messageIndex));    // from Collider
    EXPECT_TRUE(handler.IsSupported(135, kOnLayersChanged.messageIndex));
    // Being a component is not enough: 54 has neither a handler of its own nor an inherited one
    // for this message.
    EXPECT_FALSE(handler.IsSupported(54, kOnLayersChanged.messageIndex));
    EXPECT_FALSE(handler.IsSupported(56, kOnTransformChanged.messageIndex));
    // The first invalid value on each side of both ranges: class IDs 0 to 320 and message indices
    // 0 to 69.
    EXPECT_FALSE(handler.IsSupported(-1, 0));
    EXPECT_FALSE(handler.IsSupported(321, 0));
    EXPECT_FALSE(handler.IsSupported(4, 70));
    EXPECT_FALSE(handler.IsSupported(4, -1));

    RecordedCalls().clear();
    TestRectTransform* rect = NewTestObject<TestRectTransform>();
    MessageData data = MessageData::With<int>(100000, 8);
    SendMessageToComponent(*rect, kOnTransformChanged, data);   // its own handler
    SendMessageToComponent(*rect, kOnLayersChanged, data);      // Transform's
    const int changed = kOnTransformChanged.messageIndex;
    const int layers = kOnLayersChanged.messageIndex;
    // The first send leaves two entries, base + 59 and base + 1000 + 59, and the second leaves
    // base + 45. The comparison also fixes the order of the calls.
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{rect->GetInstanceID(), kRecordedMessageBase + changed},
                                                         {rect->GetInstanceID(), kRecordedMessageBase + 1000 + changed},
                                                         {rect->GetInstanceID(), kRecordedMessageBase + layers}}));
    DeleteObject(rect);
}

TEST(ComponentMessages, AParameterMismatchRemovesTheBitAndIsReported)
{
    LogCapture log;
    MessageHandler handler;
    handler.InitializeMessageIdentifiers();
    // The last argument is the parameter class the callback expects. OnDidAddComponent carries
    // class 2, so 53 is refused even though that class derives from 2. The two registrations below
    // pass: one names 2 exactly, the other gives 0.
    handler.RegisterMessageCallback(148, kOnDidAddComponent, &IgnoreMessage, 53);
    handler.RegisterMessageCallback(148, kOnDidRemoveComponent, &IgnoreMessage, 2);
    handler.RegisterMessageCallback(148, kOnTransformChanged, &IgnoreMessage, 0);
    handler.BuildHandlerTables();
    EXPECT_FALSE(handler.IsSupported(148, kOnDidAddComponent.messageIndex));
    EXPECT_TRUE(handler.IsSupported(148, kOnDidRemoveComponent.messageIndex));
    EXPECT_TRUE(handler.IsSupported(148, kOnTransformChanged.messageIndex));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "The message: OnDidAddComponent in the class with classID: 148 uses a parameter type that is different "
              "from the message's parameter type: 53 != 2.");
}

TEST(ComponentMessages, GenericHandlersTakeScriptMessagesOnly)
{
    MessageHandler handler;
    handler.InitializeMessageIdentifiers();
    handler.RegisterGenericMessageHandler(114, &RecordScriptMessage, &ScriptCanHandle);
    handler.BuildHandlerTables();
    // Options 1 and 5 have the lowest bit in common and 0 lacks it; the generic handler is entered
    // only for messages of the first kind.
    EXPECT_TRUE(handler.IsSupported(114, kOnTriggerEnter.messageIndex));      // options 1
    EXPECT_TRUE(handler.IsSupported(114, kOnWillRenderObject.messageIndex));  // options 5
    EXPECT_FALSE(handler.IsSupported(114, kOnLayersChanged.messageIndex));    // options 0
    EXPECT_TRUE(handler.HasMessageCallback(114, kOnTriggerEnter));
    EXPECT_FALSE(handler.HasMessageCallback(108, kOnTriggerEnter));

    TestMonoBehaviour* script = NewTestObject<TestMonoBehaviour>();
    gScriptWillHandle = false;
    // Two conditions must both hold: the table has to support the message and the predicate has to
    // agree. This check fails on the predicate, the last one below on the table, although the
    // predicate would say yes by then.
    EXPECT_FALSE(handler.WillHandleMessage(script, 114, kOnTriggerEnter));
    gScriptWillHandle = true;
    EXPECT_TRUE(handler.WillHandleMessage(script, 114, kOnTriggerEnter));
    EXPECT_FALSE(handler.WillHandleMessage(script, 114, kOnLayersChanged));
    DeleteObject(script);
}

TEST(ComponentMessages, AComponentRemovedDuringASendIsNotCalled)
{
    GameObject* gameObject = NewGameObjectWithTransform("sender", false);
    TestMeshFilter* first = NewTestObject<TestMeshFilter>();
    TestMeshFilter* second = NewTestObject<TestMeshFilter>();
    gameObject->AddComponentInternal(first);
    gameObject->AddComponentInternal(second);
    RecordedCalls().clear();

    MessageData none;
    // The object holds its transform and two mesh filters. The second filter is taken off while
    // the first one handles the message, so the send must not go on with the component list as it
    // was at the start.
    gameObject->SendMessageToComponents(kOnDidModifyMesh, none);
    EXPECT_EQ(RecordedCalls(),
              (std::vector<RecordedCall>{{first->GetInstanceID(), kRecordedMessageBase + kOnDidModifyMesh.messageIndex}}));
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(second->GetGameObject(), nullptr);
    // Already detached, so deleting the game object with its components would not reach it.
    DeleteObject(second);
    DeleteGameObjectAndComponents(gameObject);
}

TEST(ComponentMessages, RemovingAComponentTellsTheOthersWhichOneWent)
{
    GameObject* gameObject = NewGameObjectWithTransform("remover", false);
    TestBoxCollider2D* listener = NewTestObject<TestBoxCollider2D>();
    TestLight* light = NewTestObject<TestLight>();
    TestLight* other = NewTestObject<TestLight>();
    gameObject->AddComponentInternal(light);
    gameObject->AddComponentInternal(listener);
    gameObject->AddComponentInternal(other);
    RecordedCalls().clear();

    // The order is transform, light, listener, other, so index 1 is the light. Listener and other
    // then move down to 1 and 2.
    gameObject->RemoveComponentAtIndex(1);
    const int removed = kOnDidRemoveComponent.messageIndex;
    // The first entry is the listener's own call; the second carries the light's instance ID at
    // offset 500 and shows that the message names the removed component. With two lights present,
    // the ID and not the class has to tell which one went.
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{listener->GetInstanceID(), kRecordedMessageBase + removed},
                                                         {light->GetInstanceID(), kRecordedMessageBase + 500 + removed}}));
    EXPECT_EQ(light->GetGameObject(), nullptr);
    EXPECT_EQ(gameObject->GetComponentAtIndex(1), listener);
    EXPECT_EQ(gameObject->GetComponentAtIndex(2), other);
    gameObject->RemoveComponentAtIndex(7);   // out of range: nothing
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    DeleteObject(light);
    DeleteGameObjectAndComponents(gameObject);
}

TEST(ComponentMessages, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    static const char kSharedName[] = "OnTestSignal";
    static const char kEnumName[] = "TestFlags";
    // The -1 is the index before initialisation; the handler writes the real one into it later.
    MessageIdentifier first = {kSharedName, nullptr, -1, 100000, 1};
    // Has the same text as kSharedName at another address, so definitions must be grouped by
    // content and not by pointer.
    MessageIdentifier otherParameter = {"OnTestSignal", kEnumName, -1, 100001, 1};
    MessageIdentifier otherOptions = {kSharedName, nullptr, -1, 100000, 4};
    MessageIdentifier alone = {"OnAnotherTestSignal", nullptr, -1, 0, 0};
    MessageIdentifier excluded = {"OnExcludedTestSignal", nullptr, -1, 0, 2};
    // The order decides the winner: first comes ahead of the two that disagree with it.
    MessageIdentifierList messages = {&first, &otherParameter, &otherOptions, &alone, &excluded};

    LogCapture log;
    MessageHandler handler;
    handler.InitializeMessageIdentifiers(messages);
    const std::string conflict = "There are conflicting definitions of the message: OnTestSignal. The parameter of one "
                                 "message has to be the same across all definitions of that message.";
    EXPECT_EQ(log.CountOf(conflict), 2u);   // parameter class ID and parameter class name both differ
    EXPECT_EQ(log.CountOf("There are conflicting options of the message: OnTestSignal"), 1u);

    // Five definitions give two messages: three share one name, and the one with options 2 is left
    // out. OnAnotherTestSignal sorts before OnTestSignal and takes index 0 although it is listed
    // later.
    EXPECT_EQ(handler.GetMessageCount(), 2);
    EXPECT_EQ(handler.GetMessageIndex("OnAnotherTestSignal"), 0);
    EXPECT_EQ(handler.GetMessageIndex("OnTestSignal"), 1);
    EXPECT_EQ(handler.GetParameterClassID(1), 100000);
    EXPECT_EQ(handler.GetMessageIdentifier(1).options, 1);
    EXPECT_EQ(otherOptions.messageIndex, 1);   // every definition learns the index
    EXPECT_EQ(excluded.messageIndex, -1);
}

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Scenes/LoadOperation.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
class QueueingLoad : public LoadOperation
{
public:
    void Perform() override {}
    int32_t QueuedBytes() { return GetObjectQueue().GetQueuedBytes() + GetUploadQueue().GetQueuedBytes(); }
};

void GiveEveryTextureAnUpload(Object&, uint64_t handle[2])
{
    handle[0] = 1;
    handle[1] = 1;
}
}  // namespace

using LoadOperationTest = SceneManagerTest;

// The loader calls the queueing callback only for the classes its filter names: a class the
// callback queues must never be filtered out, or its objects would wait for the end of the load.
TEST_F(LoadOperationTest, TheQueueingCallbackActsOnlyOnTheClassesItsFilterNames)
{
    AsyncUploadHooks hooks;
    hooks.getUploadHandle = &GiveEveryTextureAnUpload;
    hooks.isUploadComplete = [](const uint64_t*) { return true; };
    SetAsyncUploadHooks(hooks);
    Transform* transform = NewTransformObject("Probe");
    Object* texture = Object::Produce(Texture2DStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* material = Object::Produce(MaterialStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    struct Case
    {
        Object* object;
        bool queued;
    };
    const Case kCases[] = {{texture, true}, {material, false}, {transform, false}, {transform->GetGameObject(), false}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.object->GetClassName());
        QueueingLoad load;
        EXPECT_EQ(c.queued, LoadOperation::EnqueuesClass(c.object->GetClassID()));
        LoadOperation::EnqueueLoadedObject(c.object, static_cast<LoadOperation*>(&load));
        EXPECT_EQ(c.queued, load.QueuedBytes() != 0);
    }
    SetAsyncUploadHooks(AsyncUploadHooks{});
    DeleteObject(texture);
    DeleteObject(material);
    DestroyTransformObject(transform);
}

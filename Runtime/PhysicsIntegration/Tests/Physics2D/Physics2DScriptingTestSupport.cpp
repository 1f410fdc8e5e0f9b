/*
 * Describes a handful of managed 2D classes to the scripting runtime and brings that runtime up
 * for tests. Each definition ties a C++ struct to its managed name and parent, and the ones with
 * data also map members to private field names, so struct and field list must change together. The
 * start function runs in a fixed order: binding tables, runtime, engine assembly, the 2D classes,
 * wrapper bridge, then the script manager and the core class table.
 */
#include "Runtime/PhysicsIntegration/Tests/Physics2D/Physics2DScriptingTestSupport.h"

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Tests/Support/LogCapture.h"

XELCOR_DEFINE_CLASS(Physics2DFixture::Rigidbody2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Rigidbody2D",
                    OrvexEngine::Component)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
XELCOR_DEFINE_CLASS(Physics2DFixture::Collider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Collider2D",
                    OrvexEngine::Behaviour)
{
    // Not sealed, unlike its neighbours, because the box and circle colliders derive from it.
    c.Flags(kTypeAttributePublic);
}
XELCOR_DEFINE_CLASS(Physics2DFixture::BoxCollider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "BoxCollider2D",
                    Physics2DFixture::Collider2D)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
XELCOR_DEFINE_CLASS(Physics2DFixture::CircleCollider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "CircleCollider2D",
                    Physics2DFixture::Collider2D)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
XELCOR_DEFINE_CLASS(Physics2DFixture::RaycastHit2D, OrvexEngine::kEngineImageName, "OrvexEngine", "RaycastHit2D",
                    System::ValueType)
{
    using Physics2DFixture::RaycastHit2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RaycastHit2D::centroid>("m_Centroid", kFieldPrivate);
    c.Field<&RaycastHit2D::point>("m_Point", kFieldPrivate);
    c.Field<&RaycastHit2D::normal>("m_Normal", kFieldPrivate);
    c.Field<&RaycastHit2D::distance>("m_Distance", kFieldPrivate);
    c.Field<&RaycastHit2D::fraction>("m_Fraction", kFieldPrivate);
    c.Field<&RaycastHit2D::collider>("m_Collider", kFieldPrivate);
}
XELCOR_DEFINE_CLASS(Physics2DFixture::ContactPoint2D, OrvexEngine::kEngineImageName, "OrvexEngine", "ContactPoint2D",
                    System::ValueType)
{
    using Physics2DFixture::ContactPoint2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ContactPoint2D::point>("m_Point", kFieldPrivate);
    c.Field<&ContactPoint2D::normal>("m_Normal", kFieldPrivate);
    c.Field<&ContactPoint2D::collider>("m_Collider", kFieldPrivate);
    c.Field<&ContactPoint2D::otherCollider>("m_OtherCollider", kFieldPrivate);
}
// A reference type, unlike the two records above, with its contacts held as a managed array.
XELCOR_DEFINE_CLASS(Physics2DFixture::Collision2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Collision2D", System::Object)
{
    using Physics2DFixture::Collision2D;
    c.Flags(kTypeAttributePublic);
    c.Field<&Collision2D::rigidbody>("m_Rigidbody", kFieldPrivate);
    c.Field<&Collision2D::collider>("m_Collider", kFieldPrivate);
    c.Field<&Collision2D::contacts>("m_Contacts", kFieldPrivate);
    c.Field<&Collision2D::relativeVelocity>("m_RelativeVelocity", kFieldPrivate);
    c.Field<&Collision2D::enabled>("m_Enabled", kFieldPrivate);
}

// Three Vector2 of 8 bytes, two floats and one 8-byte pointer: 24 + 8 + 8 = 40. With 4-byte
// pointers the check would stop the build.
static_assert(sizeof(Physics2DFixture::RaycastHit2D) == 40, "the managed hit record is 40 bytes");
// Two Vector2 and two pointers: 16 + 16 = 32.
static_assert(sizeof(Physics2DFixture::ContactPoint2D) == 32, "the managed contact point is 32 bytes");

void RegisterPhysics2DTestScriptingClasses()
{
    RegisterMonoClasses();
}

// Null is a constant initialiser, so it is in place before dynamic initialisers run and cannot
// overwrite a table that one of them sets. Null means there is nothing to install.
void (*gPhysics2DTestBindingTables)() = nullptr;

void StartPhysics2DTestScripting()
{
    if (gPhysics2DTestBindingTables != nullptr)
        gPhysics2DTestBindingTables();
    const char* arguments[] = {"Physics2D Tests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    using namespace Physics2DFixture;
    // Registered under the engine's own image name, which places them beside the engine classes
    // they derive from.
    xelcor::RegisterAssembly(OrvexEngine::kEngineImageName,
                             {&Rigidbody2D::Class, &Collider2D::Class, &BoxCollider2D::Class, &CircleCollider2D::Class,
                              &RaycastHit2D::Class, &ContactPoint2D::Class, &Collision2D::Class});
    InstallManagedWrapperBridge();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manager is placed in the context and given its one assembly name before AfterLoad runs.
    SetManagerInContext(kMonoManager, manager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    // Lives until the function returns, so it spans both calls below.
    LogCapture quiet;
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
}

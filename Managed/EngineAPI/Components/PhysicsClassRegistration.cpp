/*
 * Hands the class descriptors of the 3D and 2D physics types to the managed runtime in a single
 * call, under the engine assembly's name. The descriptors themselves are defined elsewhere, for
 * example by the XELCOR_DEFINE_CLASS blocks of RaycastHit and RaycastHit2D; this code only gathers
 * their addresses.
 */
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/Components/ControllerColliderHit.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/PhysicsClasses.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
// Defining a class does not put it in this list. A new physics type needs its header included
// above and its descriptor added below, or this function will not register it.
void RegisterEnginePhysicsClasses()
{
    // The two force mode types reach their descriptors through xelcor::TypeTraits, while the
    // others have a Class member of their own. The braced list is a temporary that ends with this
    // statement, but the addresses in it refer to descriptors that exist independently of it.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &Collider::Class,
                                                   &BoxCollider::Class,
                                                   &SphereCollider::Class,
                                                   &CapsuleCollider::Class,
                                                   &CharacterController::Class,
                                                   &Rigidbody::Class,
                                                   &xelcor::TypeTraits<ForceMode>::Class,
                                                   &Physics::Class,
                                                   &RaycastHit::Class,
                                                   &ContactPoint::Class,
                                                   &Collision::Class,
                                                   &ControllerColliderHit::Class,
                                                   &Collider2D::Class,
                                                   &BoxCollider2D::Class,
                                                   &CircleCollider2D::Class,
                                                   &Rigidbody2D::Class,
                                                   &xelcor::TypeTraits<ForceMode2D>::Class,
                                                   &Physics2D::Class,
                                                   &RaycastHit2D::Class,
                                                   &ContactPoint2D::Class,
                                                   &Collision2D::Class,
                                               });
}
}

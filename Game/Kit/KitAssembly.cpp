/*
 * Hands the runtime, in one call, the kit assembly's managed types, grouped as pooling, targeting
 * and constraints. The describing itself happens elsewhere: a class such as InstanceHelper has an
 * XELCOR_DEFINE_CLASS block in its own source file, and only the address of its Class is gathered
 * here. Those blocks and this call use the same kKitAssemblyName constant, so both sides meet
 * under one name. The long include list serves the initializer, since a member's address can be
 * taken only where its type is fully defined.
 */
#include "Game/Kit/KitAssembly.h"

#include "Game/Kit/Constraints/BillboardConstraint.h"
#include "Game/Kit/Constraints/ConstraintBehaviour.h"
#include "Game/Kit/Constraints/ConstraintMath.h"
#include "Game/Kit/Constraints/ConstraintTargetSetter.h"
#include "Game/Kit/Constraints/LookAtConstraint.h"
#include "Game/Kit/Constraints/LookAtConstraintBase.h"
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothTransformConstraint.h"
#include "Game/Kit/Constraints/TargetConstraint.h"
#include "Game/Kit/Constraints/TransformConstraint.h"
#include "Game/Kit/Constraints/TurntableConstraint.h"
#include "Game/Kit/Constraints/WorldTo2DCameraConstraint.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Pooling/InstanceHooks.h"
#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/PreRuntimePoolItem.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/PrefabTable.h"
#include "Game/Kit/Pooling/SelfDespawn.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Kit/Pooling/SpawnPoolTable.h"
#include "Game/Kit/Targeting/AngleLimitModifier.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/CollisionTargetTracker.h"
#include "Game/Kit/Targeting/CompoundTargetTracker.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventInfo.h"
#include "Game/Kit/Targeting/EventInfoEntry.h"
#include "Game/Kit/Targeting/EventInfoList.h"
#include "Game/Kit/Targeting/EventInfoListStandalone.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/FireControllerAngleLimit.h"
#include "Game/Kit/Targeting/FireDistanceModifier.h"
#include "Game/Kit/Targeting/IgnoreTagsModifier.h"
#include "Game/Kit/Targeting/IgnoreTargetablesModifier.h"
#include "Game/Kit/Targeting/LineOfSightModifier.h"
#include "Game/Kit/Targeting/Messenger.h"
#include "Game/Kit/Targeting/SpawnOnFire.h"
#include "Game/Kit/Targeting/Target.h"
#include "Game/Kit/Targeting/TargetComparer.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingModifier.h"
#include "Game/Kit/Targeting/TrackerDelegates.h"
#include "Game/Kit/Targeting/TrackerMessageData.h"
#include "Platform/Xelcor/Runtime.h"

// A new managed type needs its describing block, its header included above and an entry in the
// list below. Nothing here compares the list with the describing blocks, so a forgotten entry
// still compiles while this call does not pass the type on. The function is global, as its header
// declares it, and the using-directive lets the entries go without the Quillomar prefix. It keeps
// no record of having run, so holding it to one call is up to the caller.
void RegisterKitAssembly()
{
    using namespace Quillomar;
    // Nested types do not come along with their declaring class and have entries of their own:
    // InstanceHooks is followed by InstantiateDelegate and DestroyDelegate. SortingStyle,
    // AreaShape and the like are reached through xelcor::TypeTraits, the way in for a type that
    // cannot carry a static member itself, as a C++ enumeration cannot. Among the constraints,
    // ConstraintBehaviour stands before TurntableConstraint and TransformConstraint before
    // WorldTo2DCameraConstraint; placing a new entry after its base keeps that order.
    xelcor::RegisterAssembly(kKitAssemblyName,
                             {&InstanceHooks::Class, &InstanceHooks::InstantiateDelegate::Class,
                              &InstanceHooks::DestroyDelegate::Class, &InstanceHelper::Class, &PrefabTable::Class,
                              &PrefabPool::Class, &SpawnPool::Class, &SpawnPool::InstantiateHook::Class,
                              &SpawnPool::DestroyHook::Class, &SpawnPoolTable::Class,
                              &SpawnPoolTable::PoolCreatedCallback::Class, &PoolRegistry::Class, &PreRuntimePoolItem::Class,
                              &SelfDespawn::Class,
                              // Targeting.
                              &Target::Class, &TargetList::Class, &EventInfo::Class, &EventInfoList::Class,
                              &EventInfoEntry::Class, &EventInfoListStandalone::Class, &OnAcceptTargetDelegate::Class,
                              &OnPostSortDelegate::Class, &OnTargetsChangedDelegate::Class, &xelcor::TypeTraits<SortingStyle>::Class,
                              &TargetComparer::Class, &TargetTracker::Class, &Targetable::Class,
                              &Targetable::OnDetectedDelegate::Class, &Targetable::OnHitDelegate::Class,
                              &Targetable::OnNotDetectedDelegate::Class, &xelcor::TypeTraits<AreaShape>::Class, &AreaTargetTracker::Class,
                              &DetectionArea::Class, &xelcor::TypeTraits<FireNotifyMode>::Class, &EventFireController::Class,
                              &EventFireController::OnEventTriggerSpawnedDelegate::Class,
                              &EventFireController::OnFireDelegate::Class, &EventFireController::OnIdleUpdateDelegate::Class,
                              &EventFireController::OnPreFireDelegate::Class, &EventFireController::OnStartDelegate::Class,
                              &EventFireController::OnStopDelegate::Class, &EventFireController::OnTargetUpdateDelegate::Class,
                              &EventFireController::OnUpdateDelegate::Class, &xelcor::TypeTraits<TriggerNotifyMode>::Class, &EventTrigger::Class,
                              &EventTrigger::OnFireDelegate::Class, &EventTrigger::OnFireUpdateDelegate::Class,
                              &EventTrigger::OnHitTargetDelegate::Class, &EventTrigger::OnListenStartDelegate::Class,
                              &EventTrigger::OnListenUpdateDelegate::Class, &CollisionTargetTracker::Class,
                              &CompoundTargetTracker::Class, &TargetingModifier::Class, &AngleLimitModifier::Class,
                              &FireControllerAngleLimit::Class, &FireDistanceModifier::Class, &IgnoreTargetablesModifier::Class,
                              &IgnoreTagsModifier::Class, &LineOfSightModifier::Class, &TrackerMessageData::Class,
                              &HitMessageData::Class, &Messenger::Class, &SpawnOnFire::Class,
                              // Constraints.
                              &xelcor::TypeTraits<NoTargetMode>::Class, &xelcor::TypeTraits<ConstraintUpdateMode>::Class,
                              &xelcor::TypeTraits<RotationInterpolation>::Class, &xelcor::TypeTraits<RotationAxisMask>::Class,
                              &xelcor::TypeTraits<PositionInterpolation>::Class, &ConstraintMath::Class, &ConstraintBehaviour::Class,
                              &TargetConstraint::Class, &LookAtConstraintBase::Class, &TurntableConstraint::Class,
                              &LookAtConstraint::Class, &BillboardConstraint::Class, &TransformConstraint::Class,
                              &SmoothLookAtConstraint::Class, &SmoothTransformConstraint::Class, &WorldTo2DCameraConstraint::Class,
                              &ConstraintTargetSetter::Class});
}

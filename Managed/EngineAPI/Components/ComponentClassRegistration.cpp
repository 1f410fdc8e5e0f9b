/*
 * Hands a large group of engine classes to the managed runtime in one call, under the engine's
 * image name. The function holds no state and makes no decisions; it only passes on a fixed list
 * of Class addresses. What a class exposes is set out in its own XELCOR_DEFINE_CLASS block, as in
 * CullingGroup.cpp, so a change to fields or methods belongs there, and this list changes only
 * when a type is added, renamed or removed. One header can supply several entries: CullingGroup.h
 * alone accounts for five, namely the group, its delegate, its event record and two exceptions.
 */
#include "Managed/EngineAPI/Components/AnimationEvent.h"
#include "Managed/EngineAPI/Components/AnimationState.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorClipInfo.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Components/AnimatorTransitionInfo.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSettings.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleAnimator.h"
#include "Managed/EngineAPI/Components/ParticleEmitter.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/ComponentClasses.h"
#include "Managed/EngineAPI/Components/CullingGroup.h"
#include "Managed/EngineAPI/Components/DefaultValueAttribute.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Resources.h"
#include "Managed/EngineAPI/Components/RuntimeAnimatorController.h"
#include "Managed/EngineAPI/Components/SendMouseEvents.h"
#include "Managed/EngineAPI/Components/SkeletonBone.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
// Keeps no record of having run, so a second call would pass the whole list on again; calling it
// once is up to the caller. The list reaches beyond renderers and meshes to cameras, culling
// groups, rect transforms, audio, particles and animation. Font, Collision2D,
// ControllerColliderHit and the two contact structs are not in it, so a XELCOR_DEFINE_CLASS block
// in this folder does not by itself mean that this call registers the class.
void RegisterEngineComponentClasses()
{
    // A type that is renamed or removed stops the build here, because its entry is named in code,
    // but a new type left off the list causes no compile error. Nested types have entries of their
    // own: CullingGroup::StateChanged is listed beside CullingGroup, although its definition
    // already names CullingGroup as the declaring class. TextureFormat and QueryTriggerInteraction
    // are reached through xelcor::TypeTraits and not through a Class member of their own. The
    // image name is the same constant the class definitions shown in this folder pass, so the two
    // uses have to stay in step.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &Renderer::Class,
                                                   &SpriteRenderer::Class,
                                                   &TrailRenderer::Class,
                                                   &LineRenderer::Class,
                                                   &MeshRenderer::Class,
                                                   &MeshFilter::Class,
                                                   &Mesh::Class,
                                                   &Sprite::Class,
                                                   &SortingLayer::Class,
                                                   &Sprites::DataUtility::Class,
                                                   &Shader::Class,
                                                   &Material::Class,
                                                   &Texture::Class,
                                                   &Texture2D::Class,
                                                   &RenderTexture::Class,
                                                   &xelcor::TypeTraits<TextureFormat>::Class,
                                                   &Resources::Class,
                                                   &DefaultValueAttribute::Class,
                                                   &ConvenienceOverloadAttribute::Class,
                                                   &Camera::Class,
                                                   &Camera::CameraEventHandler::Class,
                                                   &xelcor::TypeTraits<QueryTriggerInteraction>::Class,
                                                   &GUIElement::Class,
                                                   &GUILayer::Class,
                                                   &SendMouseEvents::Class,
                                                   &SendMouseEvents::HitInfo::Class,
                                                   &CullingGroup::Class,
                                                   &CullingGroup::StateChanged::Class,
                                                   &CullingGroupEvent::Class,
                                                   &ComponentRequiredException::Class,
                                                   &ReferenceRequiredException::Class,
                                                   &RectTransform::Class,
                                                   &RectTransform::ReapplyDrivenProperties::Class,
                                                   &DrivenPropertiesTracker::Class,
                                                   &RectTransformUtility::Class,
                                                   &AudioClip::Class,
                                                   &AudioClip::PCMReaderCallback::Class,
                                                   &AudioClip::PCMSetPositionCallback::Class,
                                                   &AudioSource::Class,
                                                   &ParticleSystem::Class,
                                                   &ParticleSystem::ParticleSystemVisitor::Class,
                                                   &ParticleEmitter::Class,
                                                   &ParticleAnimator::Class,
                                                   &Animator::Class,
                                                   &RuntimeAnimatorController::Class,
                                                   &AnimatorStateInfo::Class,
                                                   &AnimatorTransitionInfo::Class,
                                                   &AnimatorClipInfo::Class,
                                                   &AnimationState::Class,
                                                   &AnimationEvent::Class,
                                                   &SkeletonBone::Class,
                                                   &AudioSettings::Class,
                                                   &AudioSettings::ConfigurationChangedHandler::Class,
                                               });
}
}

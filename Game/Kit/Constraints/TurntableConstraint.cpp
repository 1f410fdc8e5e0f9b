/*
 * Spins the object about the up axis by a fixed angle on each constraint update, optionally from a
 * random starting angle.
 */
#include "Game/Kit/Constraints/TurntableConstraint.h"

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Quillomar::TurntableConstraint, Quillomar::kKitAssemblyName, "Quillomar", "TurntableConstraint",
                    Quillomar::ConstraintBehaviour)
{
    using T = Quillomar::TurntableConstraint;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Turntable");
    c.Field<&T::degreesPerFrame>("degreesPerFrame");
    c.Field<&T::randomStartAngle>("randomStartAngle");
    c.Constructor<&T::_ctor>();
    c.Virtual<&T::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&T::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
}

namespace Quillomar
{
using OrvexEngine::Vector3;

void TurntableConstraint::_ctor()
{
    degreesPerFrame = 1.0f;
}

void TurntableConstraint::OnEnable()
{
    ConstraintBehaviour::OnEnable();
    // The random turn is added to the present rotation each time the component is enabled in play
    // mode; a random value of 0.25 turns it by 90 degrees.
    if (OrvexEngine::Application::get_isPlaying() && randomStartAngle)
        get_transform()->Rotate(Vector3::get_up(), OrvexEngine::Random::get_value() * 360.0f);
}

void TurntableConstraint::OnConstraintUpdate()
{
    // The step is not scaled by frame time: at the default of 1 degree, a full turn takes 360
    // updates, or 6 seconds at 60 updates per second.
    get_transform()->Rotate(Vector3::get_up(), degreesPerFrame);
}
}

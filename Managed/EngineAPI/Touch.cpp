/*
 * Registers the touch record and its phase enum with the managed runtime, under the names managed
 * code uses for them. No engine call is made here, since the getters read the fields of the value
 * itself.
 */
#include "Managed/EngineAPI/Touch.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::TouchPhase, OrvexEngine::kEngineImageName, "OrvexEngine", "TouchPhase")
{
    // These names and numbers repeat the TouchPhase enumerators by hand, so a change to either
    // list must be made in both.
    c.EnumValue("Began", 0);
    c.EnumValue("Moved", 1);
    c.EnumValue("Stationary", 2);
    c.EnumValue("Ended", 3);
    c.EnumValue("Canceled", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Touch, OrvexEngine::kEngineImageName, "OrvexEngine", "Touch", System::ValueType)
{
    using OrvexEngine::Touch;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Touch::m_FingerId>("m_FingerId", kFieldPrivate);
    c.Field<&Touch::m_Position>("m_Position", kFieldPrivate);
    c.Field<&Touch::m_RawPosition>("m_RawPosition", kFieldPrivate);
    c.Field<&Touch::m_PositionDelta>("m_PositionDelta", kFieldPrivate);
    c.Field<&Touch::m_TimeDelta>("m_TimeDelta", kFieldPrivate);
    c.Field<&Touch::m_TapCount>("m_TapCount", kFieldPrivate);
    // Registered as the plain integer it is stored as; the phase property casts it to TouchPhase.
    c.Field<&Touch::m_Phase>("m_Phase", kFieldPrivate);
    c.Field<&Touch::m_Type>("m_Type", kFieldPrivate);
    c.Field<&Touch::m_Pressure>("m_Pressure", kFieldPrivate);
    c.Field<&Touch::m_maximumPossiblePressure>("m_maximumPossiblePressure", kFieldPrivate);
    c.Field<&Touch::m_Radius>("m_Radius", kFieldPrivate);
    c.Field<&Touch::m_RadiusVariance>("m_RadiusVariance", kFieldPrivate);
    c.Field<&Touch::m_AltitudeAngle>("m_AltitudeAngle", kFieldPrivate);
    c.Field<&Touch::m_AzimuthAngle>("m_AzimuthAngle", kFieldPrivate);
    // Five of the fourteen fields get a property; the rest are registered only as private fields.
    c.Property<&Touch::get_fingerId>("fingerId");
    c.Property<&Touch::get_position>("position");
    c.Property<&Touch::get_tapCount>("tapCount");
    c.Property<&Touch::get_phase>("phase");
    c.Property<&Touch::get_type>("type");
}

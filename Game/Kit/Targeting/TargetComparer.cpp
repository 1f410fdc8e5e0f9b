/*
 * Orders two targets by a sort value that the style selects: distance from the origin, destination
 * metric or strength. Compare fetches the value from both targetables, lets CompareFloats rank
 * them in ascending order and flips the sign for the descending styles. Both targets therefore
 * need a targetable, and a null one raises.
 */
#include "Game/Kit/Targeting/TargetComparer.h"

#include <cmath>

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"

XELCOR_DEFINE_ENUM(Quillomar::SortingStyle, Quillomar::kKitAssemblyName, "Quillomar", "SortingStyle")
{
    c.EnumValue("None", 0);
    c.EnumValue("NearestFirst", 1);
    c.EnumValue("FarthestFirst", 2);
    c.EnumValue("NearestToDestination", 3);
    c.EnumValue("FarthestFromDestination", 4);
    c.EnumValue("StrongestFirst", 5);
    c.EnumValue("WeakestFirst", 6);
}

XELCOR_DEFINE_CLASS(Quillomar::TargetComparer, Quillomar::kKitAssemblyName, "Quillomar", "TargetComparer", System::Object)
{
    using Quillomar::TargetComparer;
    c.Flags(kTypeAttributePublic);
    c.Field<&TargetComparer::style>("style", kFieldPrivate);
    c.Field<&TargetComparer::origin>("origin", kFieldPrivate);
    c.Constructor<&TargetComparer::_ctor>();
    c.Method<&TargetComparer::Compare>("Compare");
}

namespace Quillomar
{
void TargetComparer::_ctor(SortingStyle sortingStyle, OrvexEngine::Transform* transform)
{
    style = sortingStyle;
    // The transform is kept rather than its position, so a comparer that is reused after the
    // origin has moved sorts from the new place.
    origin = transform;
}

int32_t TargetComparer::CompareFloats(float a, float b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    // Reached only when at least one value is NaN, as all three comparisons above are then false.
    // Two NaNs tie, which keeps the order consistent.
    if (std::isnan(a))
        return std::isnan(b) ? 0 : -1;
    return 1;
}

int32_t TargetComparer::Compare(Target a, Target b)
{
    switch (style)
    {
    case SortingStyle::NearestFirst:
    case SortingStyle::FarthestFirst:
    {
        const OrvexEngine::Vector3 position = origin->get_position();
        // Squared distances rank like distances and need no root: 9 against 16 gives -1, so
        // NearestFirst puts a ahead, and FarthestFirst returns 1 and puts b ahead.
        const int32_t order = CompareFloats(xelcor::NullCheck(a.targetable)->GetSqrDistToPos(position),
                                            xelcor::NullCheck(b.targetable)->GetSqrDistToPos(position));
        // The order is only -1, 0 or 1, so negating it cannot overflow. It also moves NaN from the
        // front to the back.
        return style == SortingStyle::NearestFirst ? order : -order;
    }
    case SortingStyle::NearestToDestination:
    case SortingStyle::FarthestFromDestination:
    {
        const int32_t order = CompareFloats(xelcor::NullCheck(a.targetable)->GetDestinationMetric(),
                                            xelcor::NullCheck(b.targetable)->GetDestinationMetric());
        return style == SortingStyle::NearestToDestination ? order : -order;
    }
    case SortingStyle::StrongestFirst:
    case SortingStyle::WeakestFirst:
    {
        const int32_t order = CompareFloats(xelcor::NullCheck(a.targetable)->get_Strength(),
                                            xelcor::NullCheck(b.targetable)->get_Strength());
        // Ascending strength is the weakest-first order, so here StrongestFirst is the negated
        // one.
        return style == SortingStyle::WeakestFirst ? order : -order;
    }
    case SortingStyle::None:
        TargetingTexts::RaiseNotImplemented("Targets are not sorted with the sorting style None.");
    }
    TargetingTexts::RaiseNotImplemented("The sorting style " + std::to_string(int32_t(style)) + " is not implemented.");
}
}

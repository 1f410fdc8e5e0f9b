/*
 * Gives a touch's current and previous position in another view's coordinates: both methods copy
 * the stored point, then convert it in place unless either view is null or both are the same.
 */
#include "Platform/Host/Touch.h"

#include "Platform/Host/View.h"

namespace
{
void Convert(const HostView* from, const HostView* to, double& x, double& y)
{
    if (from != nullptr && to != nullptr && from != to)
        from->ConvertPoint(x, y, to);
}
}  // namespace

void HostTouch::LocationInView(const HostView* in, double& outX, double& outY) const
{
    outX = x;
    outY = y;
    Convert(view, in, outX, outY);
}

void HostTouch::PreviousLocationInView(const HostView* in, double& outX, double& outY) const
{
    outX = previousX;
    outY = previousY;
    Convert(view, in, outX, outY);
}

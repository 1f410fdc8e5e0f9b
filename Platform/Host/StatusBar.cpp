#include "Platform/Host/StatusBar.h"

namespace
{
double gStatusBarHeight = 0;
}

double HostGetStatusBarHeight()
{
    return gStatusBarHeight;
}

void HostSetStatusBarHeight(double height)
{
    gStatusBarHeight = height;
}

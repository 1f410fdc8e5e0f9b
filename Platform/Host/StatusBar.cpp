/*
 * Keeps the status bar's height and hidden flag as two separate globals; setting one does not
 * change the other.
 */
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

namespace
{
bool gStatusBarHidden = false;
}

bool HostIsStatusBarHidden()
{
    return gStatusBarHidden;
}

void HostSetStatusBarHidden(bool hidden)
{
    gStatusBarHidden = hidden;
}

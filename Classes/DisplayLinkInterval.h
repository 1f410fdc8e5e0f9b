#pragma once

// On how many screen refreshes (60 a second) the display link waits between frames.

// At the display link's creation: a rate of 0 or less counts as 30, one above 60 as 60; the
// interval is the integer part of 60 / rate.
int DisplayLinkIntervalAtStart(int targetFrameRate);
// When scripts change the rate later: below 1 every refresh; else the integer part of
// 60 / rate, at least 1.
int DisplayLinkIntervalForRateChange(int targetFrameRate);

#pragma once

// The one-time gesture hints: their flags in the defaults dictionary "kTippsDictionary", YES once a
// hint was shown. One spelling for every screen, so that a reset by one reaches the others.
inline constexpr char kTippsDictionary[] = "kTippsDictionary";
inline constexpr char kGestureSwipeLeft[] = "kRCHGestureSwipeLeft";
inline constexpr char kGestureSwipeRight[] = "kRCHGestureSwipeRight";
inline constexpr char kGestureRotateLandscape[] = "kRCHGestureRotateLandscape";
inline constexpr char kGestureClickWorkoutInfo[] = "kRCHGestureClickWorkoutInfo";
inline constexpr char kGestureClickPencil[] = "kRCHGestureClickPencil";
inline constexpr char kGestureCalendarClickOnHeader[] = "kRCHGestureCalendarClickOnHeader";

inline constexpr const char* kGestureHints[] = {kGestureSwipeLeft,        kGestureSwipeRight,  kGestureRotateLandscape,
                                                kGestureClickWorkoutInfo, kGestureClickPencil, kGestureCalendarClickOnHeader};

#pragma once

// The size factor of the larger phones: screens multiply their fixed point sizes and font sizes
// by it (a full width is 320 × factor), so a layout drawn for the 320-point phone fills the 375-
// and 414-point ones. Tablets and 320-point phones keep 1.
class ZVScale
{
public:
    // 1.17 when the screen is 375 points wide or high, else 1.29 when it is 414 points wide or
    // high, else 1; in either orientation. The factors are single-precision values widened
    // (1.1699999570846558 and 1.2899999618530273), so 320 × factor is about 374.4 and 412.8.
    static double factor();
};

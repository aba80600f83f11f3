#pragma once

namespace platform {
class Button;
}

// The bordered look of the application's text buttons, applied to a platform button: a 1-point
// AccentColor outline with corners of radius 4 that clip the content, and while pressed white
// text on an AccentColor fill. The normal title colour and background stay as the caller set them.
void IOS7BorderedRevertColorButton(platform::Button& button);

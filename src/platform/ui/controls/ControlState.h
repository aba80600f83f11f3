#pragma once

namespace platform {

// The states a control's look is given for. What is not set for a state falls back to Normal.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

} // namespace platform

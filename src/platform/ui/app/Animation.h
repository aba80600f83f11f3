#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// A short animation timed by the platform clock and scheduler. step(t) gets the eased progress from
// 0 to 1; done runs once at the end. Animations are instant (the last step and done run at once)
// while animations are off, which they are under a manual clock: tests never wait for one.
class Animation
{
public:
    Animation() = default;

    static Animation start(QObject* context, int durationMSecs, std::function<void(double)> step,
                           std::function<void()> done = {});

    // Jumps to the end now (a new transition finishes the one still running).
    void finish();
    bool isRunning() const;

    static bool enabled();
    // Forces animations on or off; nullopt returns to the rule above.
    static void setEnabled(std::optional<bool> enabled);

    // Durations of the platform's transitions.
    static constexpr int pushMSecs = 350;
    static constexpr int presentMSecs = 400;
    static constexpr int fadeMSecs = 250;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace platform

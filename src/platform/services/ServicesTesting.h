#pragma once

namespace platform {

// Puts every service back to its start state for the next test: closes the health store, forgets
// presenters and recorded plays, notifications and opened pages, and makes the hand-offs to the
// desktop (mail client, browser, notification service) record instead of acting.
void resetServicesForTesting();

} // namespace platform

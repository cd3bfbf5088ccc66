#pragma once

// Answers of the platform event hooks (the OnMac... operations).
constexpr int kIxoEventHandled = 0;
/// Not handled: the event goes on to the next handler and finally the toolkit's default.
constexpr int kIxoEventNotHandled = -9874;

#pragma once
#include <string>
#include <vector>

// The one message box of the program: IxoMessageBox and the shell's alerts both show this.
// Main thread only; it runs a modal loop in which timers keep firing.

enum class EIxoAlertIcon { None, Stop, Note, Caution };

/// What a message box shows; the texts are the program's (IxoText.h).
struct tagIxoAlertBox {
    std::string heading; // the main (bold) message
    std::string text;    // the explanation below it, may be empty
    EIxoAlertIcon icon = EIxoAlertIcon::None;
    std::vector<std::string> buttons; // in the order given; empty shows one OK button
    int defaultButton = 0;
    int cancelButton = -1; // the button that Escape and the close box press, -1 none
};

/// Shows the box over the active window and waits for an answer: the index of the pressed
/// button in buttons (0 for the OK button of an empty list). Closed without a button, it
/// answers cancelButton, or 0 without one; kIxoAlertBoxFailed without an application.
int IxoRunAlertBox(const tagIxoAlertBox& box);
constexpr int kIxoAlertBoxFailed = -1;

/// The desktop's alert sound.
void IxoBeep();

#pragma once

// The framework's few ties to the desktop: the event pump, the caution alert and the keyboard
// modifiers. Main thread only.

/// Runs every handler of the events waiting now, without waiting for more; re-entrant, so the
/// caller's own handlers may run inside it.
void ProcessMessage();

/// Modal caution alert with one OK button: title is the bold main message, text the
/// explanation below it (either may be null; each is cut to 255 characters). Returns 1.
int IxoMessageBox(const char* text, const char* title);

/// The framework's modifier bits (IxoUtil.h) for a set of Qt keyboard modifiers given as
/// their integer value: Shift 1, Ctrl 2, Alt 4, Meta 8.
int IxoConvertQtModifiers(int qtModifiers);
/// The modifier keys held now, as the framework's bits.
int IxoGetCurrentKeyModifiers();

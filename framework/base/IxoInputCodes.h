#pragma once
#include <cstdint>

// The codes the framework hands to the layers above for keys, modifiers and cursors: one set,
// so that a layer never writes a key or a cursor as a bare number.

/// Key-modifier bits carried by every mouse, drag and key callback.
constexpr int32_t kIxoModifierShift = 1;
constexpr int32_t kIxoModifierCommand = 2; // Ctrl on this platform
constexpr int32_t kIxoModifierOption = 4;  // Alt
constexpr int32_t kIxoModifierControl = 8; // Meta

/// Codes of the keys that type no character, as windows hand them to the focused key listener
/// (CIxoKeyListener::OnIxoKeyChar). Every other key arrives as its typed character.
constexpr int32_t kIxoKeyHome = 1;
constexpr int32_t kIxoKeyEnd = 4;
constexpr int32_t kIxoKeyHelp = 5;
constexpr int32_t kIxoKeyBackspace = 8;
constexpr int32_t kIxoKeyTab = 9;
constexpr int32_t kIxoKeyPageUp = 11;
constexpr int32_t kIxoKeyPageDown = 12;
constexpr int32_t kIxoKeyReturn = 13;   // also Enter
constexpr int32_t kIxoKeyFunction = 16; // any of F1..F35
constexpr int32_t kIxoKeyEscape = 27;
constexpr int32_t kIxoKeyLeft = 37;
constexpr int32_t kIxoKeyUp = 38;
constexpr int32_t kIxoKeyRight = 39;
constexpr int32_t kIxoKeyDown = 40;
constexpr int32_t kIxoKeyDelete = 46;

/// Theme cursors by id (CIxoMouse::SetCursorById): the ones the layers show.
constexpr int kIxoCursorArrow = 0;
constexpr int kIxoCursorIBeam = 4;
constexpr int kIxoCursorClosedHand = 8;
constexpr int kIxoCursorOpenHand = 9;
constexpr int kIxoCursorPointingHand = 10;

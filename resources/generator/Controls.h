#pragma once
// The pictures of the controls: knobs, LEDs, buttons, switches, arrows and slider thumbs, each a
// strip of frames stacked top to bottom.

#include <QImage>

namespace q7art {

inline constexpr int kKnobFrames = 128;

enum class Look { Normal, Dim, InEdit };

QImage MakeKnob(int width, int height, Look look);

// LED lamps and LED buttons: two states (off, on), each released and pressed.
QImage MakeLedButton(int width, int height, bool dim);
// The decaying activity light: 16 frames from dark to fully lit.
QImage MakeLedStep(int width, int height);

enum class ButtonKind {
    Panel, // a raised key with its name printed on it
    Frame, // a shared key: a frame with a tinted face, the name comes from the panel under it
    Lcd,   // a key in the style of the LCD windows
    Arrow, // a key with an arrow
};

// A push button: released and pressed frames. For arrows the label is one of "up", "down",
// "left", "right".
QImage MakeButton(int width, int height, ButtonKind kind, const char* label, bool dim);

// A two-state switch with a lamp: off and on, each released and pressed.
QImage MakeSwitch(int width, int height, ButtonKind kind, const char* label, bool dim);

// A step switch of the arpeggiator: a small pad with a lamp.
QImage MakeTrigger(int width, int height, bool dim);

// A slider thumb; the key variant carries a coloured grip line.
QImage MakeSliderThumb(int width, int height, bool key, bool dim);

} // namespace q7art

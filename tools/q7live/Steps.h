#pragma once
// The live stage's sessions, in groups by what they exercise, and the pieces of steps the
// groups share.
#include "LiveDriver.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSynthDouble;
class QWidget;

namespace q7live {

/// The run of this program: where its captures go, which session, the double it talks to.
struct Run {
    std::string out;
    bool again = false;
    std::unique_ptr<CSynthDouble> synth;
    std::unique_ptr<LiveDriver> driver;
    bool splashChecked = false;
};

Run& TheRun();

// ---- The groups, in the order a session runs them ------------------------------------------

/// The splash, read back from the screen as soon as it is shown.
void WatchSplash();
/// The first start: the status log inside the frame.
void AddStartUp(LiveDriver& d);
/// A new library: its cells, the keys, a drag, its pages.
void AddLibrary(LiveDriver& d);
/// Transfers and their alerts, and the error of a synthesizer that does not answer.
void AddTransfers(LiveDriver& d);
/// The program editor and every editor it opens, the pointer over their controls.
void AddEditors(LiveDriver& d);
/// The MIDI monitor opened, the positions noted, quit without saving.
void AddMonitorAndQuit(LiveDriver& d);
/// The second start: the windows where the first left them.
void AddStartUpAgain(LiveDriver& d);

// ---- Pieces of steps ------------------------------------------------------------------------

/// A tick of no input, for the program to answer the one before.
std::function<void()> Wait();
/// A click on the menu bar's title, then, once its menu is open, on the item: two steps of
/// input.
std::vector<std::function<void()>> ChooseMenu(const QString& title, const QString& item);
/// A click on the button of the dialog or alert in front, by its text, once X shows it.
std::function<void()> ClickButton(const QString& text);
/// A step that opens a window, whose logo a user then sees: ready when one more sub-window is
/// up than before the input.
Step Opening(std::string name, std::vector<std::function<void()>> input);
/// How many pixels of image hold.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& holds);
/// The shared logo ("Q7" in orange, top right) on the screen in a window's client area.
std::string ShowsLogo(QWidget* sub);

} // namespace q7live

// Transfers from the synthesizer: the question, the progress, the outcome; and the error a
// synthesizer that does not answer gives.
#include "Finders.h"
#include "Steps.h"

#include "CSynthDouble.h"

namespace q7live {

void AddTransfers(LiveDriver& d) {
    d.Add({"Receive All Programs",
           ChooseMenu("MIDI", "Receive All Programs"),
           [] { return AlertSays("Are you sure") != nullptr; },
           {},
           true});
    d.Add({"receiving",
           {ClickButton("OK")},
           [] { return DialogButton("Cancel") != nullptr; },
           {},
           true});
    d.Add({"received",
           {},
           [] { return AlertSays("Receive all programs succeeded.") != nullptr; },
           {},
           true,
           60000});
    d.Add({"its alert closed", {ClickButton("OK")}, [] { return !AlertSays(""); }, {}, true});
    d.Add({"Receive All Data, the synthesizer gone",
           {[] { TheRun().synth->SetSilent(true); }, Wait(),
            ChooseMenu("MIDI", "Receive All Data")[0], ChooseMenu("MIDI", "Receive All Data")[1]},
           [] { return AlertSays("Are you sure") != nullptr; },
           {},
           true});
    // The inquiry waits seconds for no answer: its window must be on the screen meanwhile,
    // read while it is still up (a program that paints nothing while it waits is only seen
    // again after the window has gone).
    d.Add({"the device inquiry",
           {ClickButton("OK")},
           [] { return DialogButton("Cancel") != nullptr; },
           [] {
               return DialogButton("Cancel") ? std::string()
                                             : "the progress window was never on the screen "
                                               "while the inquiry waited";
           },
           true});
    d.Add({"\"Device inquiry error\"",
           {},
           [] { return AlertSays("Device inquiry error") != nullptr; },
           {},
           true,
           30000});
    d.Add({"the error closed",
           {ClickButton("OK"), [] { TheRun().synth->SetSilent(false); }},
           [] { return !AlertSays(""); },
           {},
           true});
}

} // namespace q7live

#pragma once
#include <functional>
#include <string>
#include <vector>

/// The application's standard alerts: a modal message box with a beep, counted as an open
/// dialog while it is up. Main thread only; timers keep running while it is shown.
class CAlert {
public:
    // Buttons in the low nibble of a style, the icon in the next one.
    static constexpr int kStyleOk = 2;
    static constexpr int kStyleOkCancel = 3;
    static constexpr int kStyleYes = 12;
    static constexpr int kStyleYesNoCancel = 13;
    static constexpr int kIconPlain = 0x10;
    static constexpr int kIconStop = 0x20;
    static constexpr int kIconNote = 0x40;
    static constexpr int kIconCaution = 0x80;

    // Answers.
    static constexpr int kAnswerCancel = 0; // also No of a style-3 alert
    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerYes = 2;
    static constexpr int kAnswerNo = 3;
    static constexpr int kAnswerSave = 2;
    static constexpr int kAnswerDontSave = 3;

    enum class Icon { None, Plain, Stop, Note, Caution };

    /// What the user is asked; handed to the test responder instead of showing a box.
    struct Request {
        std::string heading;
        std::string text;
        Icon icon = Icon::None;
        std::vector<std::string> buttons; // in the order shown, default first
        int defaultButton = 0;
        int cancelButton = -1; // the button that Escape and the close box press, -1 none
    };
    /// Returns the index of the pressed button in request.buttons, or kResponderFailed when
    /// the box could not be made.
    using Responder = std::function<int(const Request& request)>;
    static constexpr int kResponderFailed = -1;

    CAlert();
    ~CAlert();
    CAlert(const CAlert&) = delete;
    CAlert& operator=(const CAlert&) = delete;

    /// heading is the main (bold) message, text (may be null) the explanation.
    int Alert(const char* text, const char* heading, int style);
    /// The save-changes question for closing the library file name: 2 Save, 3 Don't Save,
    /// 0 Cancel or failure.
    int SaveAlert(const char* name);

    /// Tests answer alerts through a responder so that nothing blocks; an empty one restores
    /// the real message box.
    static void SetResponder(Responder responder);

    /// The request an alert of this style shows (buttons, icon), exposed for the responder.
    static Request MakeRequest(const char* text, const char* heading, int style);

private:
    static int Ask(const Request& request);
};

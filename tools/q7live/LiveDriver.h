#pragma once
// Drives the running editor on an X display the way a user does: input goes through the X
// server (XTest), and after each step every window that is on the screen is read back from the
// X server and compared with what the window itself renders at that moment.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace q7live {

/// One step of a scripted session: what the user does, when its effect is there, and what
/// must then be true of the screen besides every window matching its own rendering.
struct Step {
    std::string name;
    /// Input, one entry per tick, so that the program answers each before the next.
    std::vector<std::function<void()>> actions;
    /// The step's effect has arrived (a window opened, a page changed); empty: at once.
    std::function<bool()> ready;
    /// What a user would check on the screen; an empty text means it holds. Asked again
    /// until it holds or the step's time is up, since the screen may still be catching up.
    std::function<std::string()> check;
    /// Compare the windows on the screen with their rendering after this step.
    bool compare = true;
    /// How long the effect may take to arrive, when longer than the session's time-out (a
    /// transfer); 0: the session's.
    int readyMs = 0;
    /// Its input ends the program: it holds once the input has gone.
    bool ends = false;
};

class LiveDriver : public QObject {
public:
    /// out: where the captures of each step and of every difference go.
    LiveDriver(QString out, int timeoutMs);

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    /// Runs the steps from the event loop (they go on inside modal loops and drags too); done
    /// is called with the number of failed steps.
    void Start(std::function<void(int)> done);
    /// Records a failure of the running step, or (inStep false) of a check made outside the
    /// step list, from an event filter.
    void Fail(const std::string& step, const std::string& what, bool inStep = true);
    void Pass(const std::string& step);
    /// From an action: the next action waits until holds() (at most the session's time-out).
    void HoldUntil(std::function<bool()> holds) { m_hold = std::move(holds); }
    /// From an action: input goes once ready() holds, and the next action waits for it.
    void InputWhen(std::function<bool()> ready, std::function<void()> input);
    /// The step the session stopped at, when the program ended before the last; else empty.
    std::string Unfinished() const;
    int Failed() const { return m_failed; }
    int Passed() const { return m_passed; }

    // X input, through the server.
    static void MoveTo(QPoint global);
    static void Button(int button, bool down);
    static void Click(QPoint global, int button = 1);
    /// keys: X key names joined by '+', as "ctrl+n", "Down", "Return".
    static void Key(const std::string& keys);

    /// The screen's pixels at a global rectangle, as the X server holds them.
    static QImage Capture(const QRect& global);
    /// The same for a rectangle of a widget, in its own coordinates.
    static QImage Capture(const QWidget* widget, const QRect& local);
    /// The pointer's image as the X server shows it now (premultiplied ARGB).
    static QImage CursorImage();
    /// What the X server shows for a cursor shape of the toolkit, over our own windows.
    static QImage CursorOf(Qt::CursorShape shape);
    /// The X server shows the window that holds widget: a click there reaches it.
    static bool OnScreen(const QWidget* widget);
    /// The X server sends the keys to the window that holds widget (the window manager may
    /// not have given the focus back yet, whatever the toolkit last heard).
    static bool HasKeys(const QWidget* widget);
    /// The top-level widgets a user can see now.
    static std::vector<QWidget*> ShownWindows();
    static std::string NameOf(QWidget* top);

private:
    /// A window as the X server shows it and as it renders itself, and how many pixels of its
    /// part that is on top differ.
    struct Shot {
        std::string name;
        QImage screen, window, diff;
        int differing = 0;
    };
    static Shot Compare(QWidget* top);
    bool CompareAll();
    /// Writes the last comparison's captures (and any difference) and fails what differed.
    void Report(const std::string& step);
    void Tick();
    void Finish();

    QString m_out;
    int m_timeoutMs;
    QTimer m_timer;
    std::vector<Step> m_steps;
    size_t m_index = 0;
    size_t m_action = 0;
    int m_elapsed = 0;
    enum class Stage { Act, Ready, Screen } m_stage = Stage::Act;
    int m_failed = 0;
    bool m_stepFailed = false;
    int m_passed = 0;
    std::function<void(int)> m_done;
    std::vector<Shot> m_shots;
    std::function<bool()> m_hold;
    int m_held = 0;
};

} // namespace q7live

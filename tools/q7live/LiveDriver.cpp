/*
 * Plays a queue of steps against the running program from a 20 ms timer: it fakes pointer and key
 * input through the X server, then compares the screen's pixels with what each window paints for
 * itself. Each step goes through three stages in Tick: its actions, one a tick; a wait until it is
 * ready; then its check and the comparison, repeated until both agree or time runs out. Faked
 * input is handled by the program's own event loop, so nothing it causes is visible until Tick has
 * returned. Failures are counted and do not stop the run. Steps must be queued before the first
 * tick, which would otherwise find nothing to do and finish.
 */
#include "LiveDriver.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace q7live {

namespace {

// Also the unit of every wait: the counters grow by this much a tick whatever the clock says, so a
// timeout of 5000 means 250 tries, and time the program spends blocked counts as one tick at most.
constexpr int kTickMs = 20;

// The toolkit's own connection, so requests made here keep their order with the toolkit's; it is
// borrowed and must not be closed. Null when the program does not run on X11.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The keysyms of the few keys a session presses.
uint32_t KeySym(const std::string& name) {
    static const std::map<std::string, uint32_t> named = {
        {"ctrl", 0xffe3},     {"shift", 0xffe1}, {"alt", 0xffe9},       {"Return", 0xff0d},
        {"Escape", 0xff1b},   {"Tab", 0xff09},   {"BackSpace", 0xff08}, {"Delete", 0xffff},
        {"Up", 0xff52},       {"Down", 0xff54},  {"Left", 0xff51},      {"Right", 0xff53},
        {"Home", 0xff50},     {"End", 0xff57},   {"space", 0x20},       {"bracketright", 0x5d},
        {"bracketleft", 0x5b}};
    auto found = named.find(name);
    if (found != named.end())
        return found->second;
    // For a printable ASCII character the keysym is the character code. Letters are lowered, so
    // "W" and "w" name the same key and shift has to be spelled out.
    if (name.size() == 1)
        return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
    return 0;
}

// Asks the server for its whole keyboard map on each call, a blocking round trip that sees the
// layout as it is now. The first key carrying the keysym in any column wins; no modifier is added
// for a shifted column. 0 means none, as X key codes start at 8.
uint8_t KeyCode(uint32_t keysym) {
    xcb_connection_t* c = Connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Both ends belong to the range: codes 8 to 255 make 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr),
        &std::free);
    if (!reply)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int per = reply->keysyms_per_keycode;
    // The table is flat, with per entries for each key: with a lowest code of 8 and 7 entries a
    // key, entries 14 to 20 belong to code 10.
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < per; ++i)
            if (syms[k * per + i] == keysym)
                return static_cast<uint8_t>(setup->min_keycode + k);
    return 0;
}

void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // The position counts for motion only, in root coordinates; a button or key event takes effect
    // wherever the pointer or the focus is. The flush is needed because xcb otherwise keeps the
    // request in its buffer.
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? Root(c) : 0,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    xcb_flush(c);
}

// The child of the root that holds window (the window manager's frame around it).
xcb_window_t FrameOf(xcb_connection_t* c, xcb_window_t window) {
    // Climbs from parent to parent until the next one up is the root. Without a window manager's
    // frame, that is the window itself. A failed query ends the climb at the window reached so
    // far.
    const xcb_window_t root = Root(c);
    for (int depth = 0; depth < 16; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree || tree->parent == root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

// Where each shown top-level stands in the stacking order (higher is nearer the user), and the
// rectangle its frame covers.
struct Stacked {
    // Stays -1 when the frame is not found among the root's children, which ranks it below every
    // window that is.
    int order = -1;
    QRect frame;
};

Stacked StackingOf(QWidget* top) {
    Stacked s;
    xcb_connection_t* c = Connection();
    if (!c || !top->windowHandle())
        return s;
    const xcb_window_t frame = FrameOf(c, static_cast<xcb_window_t>(top->winId()));
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr), &std::free);
    if (tree) {
        // The server lists children from bottom to top, so the index serves as the stacking order.
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (children[i] == frame)
                s.order = i;
    }
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr), &std::free);
    // X gives the size without the border, which lies on both sides: a width of 100 with a border
    // of 2 covers 104 pixels.
    if (geometry)
        s.frame = QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                        geometry->height + 2 * geometry->border_width);
    return s;
}

// Spaces and slashes become underscores too, so a window title cannot lead into another directory:
// "5-GLOBAL page-0-a/b" gives "5-GLOBAL_page-0-a_b".
QString FileName(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '.')
            ch = '_';
    return QString::fromStdString(text);
}

} // namespace

LiveDriver::LiveDriver(QString out, int timeoutMs) : m_out(std::move(out)), m_timeoutMs(timeoutMs) {
    // Made up front, since saving an image does not create missing directories.
    QDir().mkpath(m_out);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

// Names the step the run stopped in, or nothing when it got through. A last step marked as ending
// the program may never reach its check, so it counts as finished once its last action has been
// started.
std::string LiveDriver::Unfinished() const {
    if (m_index >= m_steps.size())
        return {};
    const Step& step = m_steps[m_index];
    const bool ended =
        step.ends && m_index + 1 == m_steps.size() && m_action == step.actions.size();
    return ended ? std::string() : step.name;
}

void LiveDriver::Start(std::function<void(int)> done) {
    m_done = std::move(done);
    m_timer.start();
}

void LiveDriver::Fail(const std::string& step, const std::string& what, bool inStep) {
    ++m_failed;
    // With inStep false the failure is counted, but the current step can still be reported as
    // passed.
    m_stepFailed = m_stepFailed || inStep;
    std::printf("FAIL  %s: %s\n", step.c_str(), what.c_str());
    std::fflush(stdout);
}

void LiveDriver::Pass(const std::string& step) {
    ++m_passed;
    std::printf("ok    %s\n", step.c_str());
    std::fflush(stdout);
}

// The test and the input share one call, so the program cannot change state between them, as it
// could if they were separate actions a tick apart. If the test never holds, the input is not sent
// and Tick records the failure.
void LiveDriver::InputWhen(std::function<bool()> ready, std::function<void()> input) {
    HoldUntil([ready = std::move(ready), input = std::move(input)] {
        if (!ready())
            return false;
        input();
        return true;
    });
}

void LiveDriver::MoveTo(QPoint global) {
    Fake(XCB_MOTION_NOTIFY, 0, global.x(), global.y());
}

void LiveDriver::Button(int button, bool down) {
    Fake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, static_cast<uint8_t>(button));
}

// The move comes first because a press lands wherever the pointer is. All three events go out
// without returning to the event loop.
void LiveDriver::Click(QPoint global, int button) {
    MoveTo(global);
    Button(button, true);
    Button(button, false);
}

void LiveDriver::Key(const std::string& keys) {
    std::vector<uint8_t> codes;
    size_t from = 0;
    while (from <= keys.size()) {
        const size_t plus = keys.find('+', from);
        const std::string name =
            keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        if (uint8_t code = KeyCode(KeySym(name)))
            codes.push_back(code);
        else
            std::printf("note  no key code for \"%s\"\n", name.c_str());
        if (plus == std::string::npos)
            break;
        from = plus + 1;
    }
    // Pressed in the order written and released in reverse, so a modifier encloses the key:
    // "ctrl+w" gives ctrl down, w down, w up, ctrl up.
    for (uint8_t code : codes)
        Fake(XCB_KEY_PRESS, code);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        Fake(XCB_KEY_RELEASE, *it);
}

// Window 0 is the whole screen, so the picture holds whatever is visible there, including anything
// lying over the window of interest. The fixed format lets captures be compared directly.
QImage LiveDriver::Capture(const QRect& global) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage LiveDriver::Capture(const QWidget* widget, const QRect& local) {
    return Capture(QRect(widget->mapToGlobal(local.topLeft()), local.size()));
}

QImage LiveDriver::CursorImage() {
    xcb_connection_t* c = Connection();
    if (!c)
        return {};
    // The extension answers only a client that has told it its version.
    static const bool ready = [c] {
        // Asked once; the outcome, a failure included, holds for the rest of the run.
        std::unique_ptr<xcb_xfixes_query_version_reply_t, decltype(&std::free)> version(
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr),
            &std::free);
        return version != nullptr;
    }();
    if (!ready)
        return {};
    std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, decltype(&std::free)> reply(
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr), &std::free);
    if (!reply || reply->width == 0 || reply->height == 0)
        return {};
    QImage image(reply->width, reply->height, QImage::Format_ARGB32_Premultiplied);
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
    // The reply holds the rows back to back: in a cursor 24 wide, row 2 starts at pixel 48. The
    // pixels are copied because the reply is freed on return.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(pixels + y * image.width(), image.width(),
                    reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
}

// The pointer must be over one of the program's own windows, since the override cursor applies
// only there; elsewhere this reads some other cursor. Change and query travel on one connection,
// so the server takes them in that order.
QImage LiveDriver::CursorOf(Qt::CursorShape shape) {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    xcb_flush(Connection());
    QImage image = CursorImage();
    QGuiApplication::restoreOverrideCursor();
    xcb_flush(Connection());
    return image;
}

bool LiveDriver::OnScreen(const QWidget* widget) {
    // Shown is not enough: until X has mapped the window, what is sent there lands beneath.
    const QWindow* window =
        widget && widget->isVisible() ? widget->window()->windowHandle() : nullptr;
    return window && window->isExposed();
}

// Compares top-level windows: true for any widget in the window with the focus, whichever child
// would get the key.
bool LiveDriver::HasKeys(const QWidget* widget) {
    xcb_connection_t* c = Connection();
    const QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    if (!c || !window)
        return false;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    return focus && focus->focus == static_cast<xcb_window_t>(window->winId());
}

std::vector<QWidget*> LiveDriver::ShownWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (OnScreen(top) && top->width() > 0 && top->height() > 0)
            shown.push_back(top);
    return shown;
}

std::string LiveDriver::NameOf(QWidget* top) {
    QString name = top->windowTitle();
    if (name.isEmpty())
        name = QString::fromLatin1(top->metaObject()->className());
    return name.toStdString();
}

LiveDriver::Shot LiveDriver::Compare(QWidget* top) {
    Shot shot;
    shot.name = NameOf(top);
    const QRect global(top->mapToGlobal(QPoint(0, 0)), top->size());
    // What lies over the window: every shown window higher in the stacking order.
    const Stacked self = StackingOf(top);
    // The pixels that count: those on the primary screen and not under another of the program's
    // windows. The rest are still drawn in the difference picture.
    QRegion mine(global);
    mine &= QRegion(QGuiApplication::primaryScreen()->geometry());
    for (QWidget* other : ShownWindows()) {
        if (other == top)
            continue;
        const Stacked s = StackingOf(other);
        if (s.order > self.order)
            mine -= QRegion(s.frame);
    }
    shot.screen = Capture(global);
    shot.window = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pictures of unequal size cannot be matched pixel by pixel, so the whole window counts as
    // differing and diff stays null, which Report allows for.
    if (shot.screen.size() != shot.window.size()) {
        shot.differing = global.width() * global.height();
        return shot;
    }
    shot.diff = QImage(shot.window.size(), QImage::Format_RGB32);
    for (int y = 0; y < shot.window.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shot.screen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(shot.window.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(shot.diff.scanLine(y));
        for (int x = 0; x < shot.window.width(); ++x) {
            const bool counted = mine.contains(QPoint(global.x() + x, global.y() + y));
            const bool same = (a[x] & 0xffffff) == (b[x] & 0xffffff);
            if (counted && !same)
                ++shot.differing;
            // Differences are red; matching pixels are a darkened copy of the window, tinted blue
            // where they counted. The brightest, 255 / 3 + 40 = 125, stays within a byte.
            const int grey = qGray(b[x]) / 3;
            d[x] =
                counted && !same ? qRgb(255, 0, 0) : qRgb(grey, grey, counted ? grey + 40 : grey);
        }
    }
    return shot;
}

bool LiveDriver::CompareAll() {
    m_shots.clear();
    bool same = true;
    for (QWidget* top : ShownWindows()) {
        // Goes on after a difference, so that Report has a shot of every window.
        m_shots.push_back(Compare(top));
        same = same && m_shots.back().differing == 0;
    }
    return same;
}

void LiveDriver::Report(const std::string& step) {
    int n = 0;
    for (const Shot& shot : m_shots) {
        // Uses m_index, so it must run before Tick moves on. The running number keeps windows with
        // equal titles from overwriting each other's pictures.
        const QString base = m_out + "/" +
                             FileName(std::to_string(m_index + 1) + "-" + step + "-" +
                                      std::to_string(n++) + "-" + shot.name);
        shot.screen.save(base + "-screen.png");
        if (shot.differing == 0)
            continue;
        shot.window.save(base + "-window.png");
        if (!shot.diff.isNull())
            shot.diff.save(base + "-diff.png");
        Fail(step, "\"" + shot.name + "\": " + std::to_string(shot.differing) +
                       " pixels on the screen differ from the window");
    }
}

void LiveDriver::Tick() {
    if (m_index >= m_steps.size()) {
        Finish();
        return;
    }
    Step& step = m_steps[m_index];
    m_elapsed += kTickMs;
    switch (m_stage) {
    case Stage::Act:
        // A hold set by an action is tested from the next tick on, before another action or, after
        // the last one, before the ready stage. When it times out the failure is noted and the
        // step goes on.
        if (m_hold) {
            m_held += kTickMs;
            const bool holds = m_hold();
            if (!holds && m_held < m_timeoutMs)
                return;
            if (!holds)
                Fail(step.name, "the program never got where the next input needs it");
            m_hold = nullptr;
            m_held = 0;
        }
        if (m_action < step.actions.size()) {
            // The count moves on before the action runs, so Unfinished sees the last action as
            // started even if it ends the program. Returning afterwards lets the event loop
            // deliver the input before the next one.
            step.actions[m_action++]();
            return;
        }
        m_stage = Stage::Ready;
        m_elapsed = 0;
        [[fallthrough]];
    case Stage::Ready:
        if (step.ready && !step.ready()) {
            // A step's readyMs can lengthen this wait but never shorten it.
            if (m_elapsed < std::max(m_timeoutMs, step.readyMs))
                return;
            Fail(step.name, "what the step waits for never came");
        }
        m_stage = Stage::Screen;
        m_elapsed = 0;
        return;
    case Stage::Screen: {
        // The screen may lag the windows by a paint or two; a stale one never catches up.
        const bool last = m_elapsed >= m_timeoutMs;
        const std::string problem = step.check ? step.check() : std::string();
        const bool same = !step.compare || CompareAll();
        // Both must hold in the same tick. Until then the check is called again each tick, so it
        // has to bear repeating.
        if ((!same || !problem.empty()) && !last)
            return;
        if (step.compare)
            Report(step.name);
        if (!problem.empty())
            Fail(step.name, problem);
        if (!m_stepFailed)
            Pass(step.name);
        m_stepFailed = false;
        ++m_index;
        m_action = 0;
        m_elapsed = 0;
        m_stage = Stage::Act;
        // The last step may end the program: no tick may come after it.
        if (m_index >= m_steps.size())
            Finish();
        return;
    }
    }
}

void LiveDriver::Finish() {
    // The stopped timer marks the run as over, so done is called only once. It gets the number of
    // failures, to which one step can add several.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    if (m_done)
        m_done(m_failed);
}

} // namespace q7live

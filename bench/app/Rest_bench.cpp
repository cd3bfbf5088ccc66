// The editor at rest and at start, each figure beside a bare toolkit window (q7bare_window: a
// main window with an MDI area and a menu bar) measured in the same run, from outside the
// process:
//
// Rest: the editor in a given state, left alone; the CPU time of the whole process (every
// thread, from /proc/PID/task/*/schedstat) over a fixed window, and its private memory
// (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) at the end of it. JACK's shared
// segments are counted apart. The states:
//   offscreen   two library files open, offscreen platform, no MIDI
//   x           two libraries, six program editors and the global page open, on $DISPLAY,
//               no MIDI
//   x+jack      the same with the JACK backend, when Q7BENCH_JACK_SERVER names a running
//               server (scripts/bench.sh starts one)
// Launch: from the fork to the main window mapped (its MapNotify on the root window, read with
// xcb), the editor and the bare window taking turns.
//
// bench_Rest [runs] [seconds]; bench_Rest child STATE FOLDER runs one editor (used by itself).
#include "CAlert.h"
#include "CAppMain.h"
#include "CBankList.h"
#include "CEditorApp.h"
#include "CIxoFile.h"
#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "CProgramListLayer.h"
#include "CWindowManager.h"
#include "LibraryFile.h"
#include "SGlobal.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// ---- the editor child ----

void Settle() {
    // Each round runs Qt's events first and the window manager's messages second, so what one side
    // queues for the other can be picked up a round later. Ten rounds are a fixed bound, not a
    // wait until both are empty.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        if (g_sGlobal.m_pWindowManager)
            g_sGlobal.m_pWindowManager->ExecuteSendMessage();
    }
}

// Sets up the state to be measured from inside the event loop, then stays there: the parent reads
// "ready" through WaitReady and later kills the process in End. Returns 1 at once if a library
// file is neither readable nor can be written.
int RunChild(const std::string& state, const std::string& folder, char* self) {
    // Run by hand (a profiler's child), it makes its own library files.
    for (const char* name : {"One.q7l", "Two.q7l"})
        if (access((folder + "/" + name).c_str(), R_OK) != 0 && !WriteLibrary(folder, name))
            return 1;
    // Nobody is there to press a button, so an alert is answered with its cancel button, or with
    // button 0 when cancelButton is negative.
    CAlert::SetResponder([](const CAlert::Request& r) {
        std::fprintf(stderr, "alert: %s: %s\n", r.heading.c_str(), r.text.c_str());
        return r.cancelButton >= 0 ? r.cancelButton : 0;
    });
    static CEditorApp editor;
    // Both X configurations pass "x"; what sets the JACK one apart is its environment, not the
    // state.
    const bool full = state != "offscreen";
    QTimer::singleShot(0, [folder, full] {
        CMdiFrameWindow* frame = CAppMain::GetInstance()->GetFrame();
        int library = 0;
        for (const char* name : {"/One.q7l", "/Two.q7l"}) {
            CLibraryWindow* window =
                CLibraryWindow::OpenLibraryFile(frame, (folder + name).c_str());
            // In the offscreen state an open library window is all that is wanted. A library that
            // failed to open is not counted, so the next one takes its number.
            if (!window || !full)
                continue;
            // The first library opens programs 0 to 2 and the second 3 to 5, as 3 * 1 shifts the
            // index.
            for (int i = 0; i < 3; ++i)
                window->GetProgramListLayer()->OpenEditWindow(i + 3 * library);
            // The second library shows its global page.
            if (library++ == 1)
                window->ChangeCurrentPage(1, true);
        }
        // The windows must have handled their queued work before "ready" goes out, as the parent
        // starts its clock from that line. Without the flush the line would sit in the buffer,
        // because stdout is a pipe here.
        Settle();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    // The editor gets the program name alone; "child", the state and the folder are this
    // benchmark's own arguments.
    char* argv[] = {self, nullptr};
    return editor.Run(1, argv);
}

// ---- measuring from outside ----

struct tagChild {
    // A pid of -1 and a null out mean there is no child; End tests each of them before using it.
    pid_t pid = -1;
    FILE* out = nullptr;
};

// Forks, applies env on top of the inherited environment and runs args[0] with its stdout on a
// pipe that the caller reads. An empty value in env removes the variable. args[0] must be a path,
// since execv does not search PATH. The caller owns the result and gives it back through End.
tagChild Spawn(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // Descriptor 1 becomes the pipe's write end and outlives execv; the two original
        // descriptors are then no longer needed.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 2);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // The pointers lead into the strings of args, which stay in place until execv replaces the
        // process. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which exit would flush a second time.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or a read would never see end of file after
    // the child has ended.
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// Reads the child's output line by line until one starts with "ready", passing over other lines.
// Gives false when the time is up or the output ends.
bool WaitReady(const tagChild& child, int seconds) {
    pollfd p{fileno(child.out), POLLIN, 0};
    char line[256];
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < until) {
        // Waiting 200 ms at most brings the loop back to its deadline check even when the child
        // prints nothing.
        if (poll(&p, 1, 200) > 0) {
            // End of file means the child has closed its output, normally by ending, so there is
            // no point in waiting out the limit.
            if (!std::fgets(line, sizeof line, child.out))
                return false;
            if (std::strncmp(line, "ready", 5) == 0)
                return true;
        }
    }
    return false;
}

// Kills the child, since an editor or bare window would otherwise idle on, and waits for it so
// that no zombie is left. The reset at the end makes a second call do nothing.
void End(tagChild& child) {
    if (child.pid > 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
    }
    if (child.out)
        std::fclose(child.out);
    child = {};
}

// CPU nanoseconds of every thread of pid, and of its main thread.
std::pair<double, double> CpuNs(pid_t pid) {
    double all = 0, main = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* e = readdir(dir)) {
            // Passes over the "." and ".." entries; the others are named by thread id.
            if (e->d_name[0] == '.')
                continue;
            // The first number in schedstat is the time spent on a CPU, in nanoseconds. If the
            // thread has gone since the folder was listed, ns stays 0.
            std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            in >> ns;
            all += ns;
            // On Linux the main thread's id equals the process id.
            if (std::to_string(pid) == e->d_name)
                main = ns;
        }
        closedir(dir);
    }
    return {all, main};
}

// Sums in kB. The JACK pair is a part of the first pair, not an addition to it, which is why
// MeasureRest subtracts it.
struct tagMemory {
    double privateKb = 0, rssKb = 0, jackPrivateKb = 0, jackRssKb = 0;
};

// Takes the process totals from smaps_rollup and then walks smaps mapping by mapping, as only
// there can the JACK segments be told from the rest.
tagMemory Memory(pid_t pid) {
    tagMemory m;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream s(line);
        // Only lines of a key and a number pass, such as "Rss: 120 kB"; the address line at the
        // top fails because its second word is the access flags.
        if (!(s >> key >> kb))
            continue;
        if (key == "Private_Clean:" || key == "Private_Dirty:")
            m.privateKb += kb;
        else if (key == "Rss:")
            m.rssKb += kb;
    }
    // JACK's segments: the shared-memory files of the server mapped into the process.
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    bool jack = false;
    while (std::getline(smaps, line)) {
        // A mapping's first line starts with a hex address range and has a space before its first
        // colon, as in "7f00-7f10 rw-s 0000 00:19". A field such as "Anonymous: 0 kB" also starts
        // with a hex digit, but has no dash and its colon comes first. The flag set here holds for
        // the field lines up to the next mapping.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(':') > line.find(' ')) {
            jack = line.find("/dev/shm/jack") != std::string::npos;
            continue;
        }
        if (!jack)
            continue;
        std::istringstream s(line);
        if (!(s >> key >> kb))
            continue;
        if (key == "Private_Clean:" || key == "Private_Dirty:")
            m.jackPrivateKb += kb;
        else if (key == "Rss:")
            m.jackRssKb += kb;
    }
    return m;
}

// Collects one figure over the runs and prints its spread.
struct tagStats {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    // format must be a single conversion for a double; it is used three times, so "%.1f" with the
    // values 4, 1 and 9 gives "1.0 / 4.0 / 9.0". An even count takes the upper of the two middle
    // values. No values give "-".
    std::string Text(const char* format) const {
        if (v.empty())
            return "-";
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        char buffer[128];
        const std::string f = std::string(format) + " / " + format + " / " + format;
        std::snprintf(buffer, sizeof buffer, f.c_str(), s.front(), s[s.size() / 2], s.back());
        return buffer;
    }
};

// One entry per finished run: CPU in percent of one core, so several busy threads can pass 100,
// and memory in MB.
struct tagRest {
    tagStats cpu, mainCpu, privateMb, rssMb, jackMb;
};

// Starts one process, measures it at rest and ends it. If it does not get ready within 60 seconds
// the result is false and into is left as it was, so failed runs do not count in the figures.
bool MeasureRest(const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env, int seconds, tagRest& into) {
    tagChild child = Spawn(args, env);
    if (!WaitReady(child, 60)) {
        End(child);
        return false;
    }
    // Start-up work that trails the first frame (deferred deletes, first paints) settles.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Both clock readings come just after a CPU reading, so the time taken to walk /proc falls on
    // both ends and largely cancels out.
    const auto [all0, main0] = CpuNs(child.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto [all1, main1] = CpuNs(child.pid);
    const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    // Has to come before End, as the /proc entries go with the process.
    const tagMemory m = Memory(child.pid);
    End(child);
    // For example, 50 ms of CPU time over 10 s is 100 * 5e7 / 1e10 = 0.5 %.
    into.cpu.Add(100 * (all1 - all0) / wallNs);
    into.mainCpu.Add(100 * (main1 - main0) / wallNs);
    // With 51200 kB private, 10240 of them JACK's, this adds 40 MB.
    into.privateMb.Add((m.privateKb - m.jackPrivateKb) / 1024);
    into.rssMb.Add((m.rssKb - m.jackRssKb) / 1024);
    into.jackMb.Add(m.jackRssKb / 1024);
    return true;
}

// ---- launch to mapped ----

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom, xcb_atom_t type) {
    // The length of 256 counts 32-bit units, so up to 1024 bytes are fetched. A window that has
    // gone gives no reply, and a missing property or one of another type gives no bytes; either
    // way the result is empty.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom, type, 0, 256), nullptr);
    std::string value;
    if (r) {
        value.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     size_t(xcb_get_property_value_length(r)));
        std::free(r);
    }
    return value;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet. Without a reply the
    // result is 0, which names no atom.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : 0;
    std::free(r);
    return atom;
}

constexpr int kSplashWidth = 400, kSplashHeight = 300;

// Whether w (a window manager's frame or the client itself) is or holds the main window of
// pid: its own process id, a title starting with title, larger than the splash.
bool IsMainWindowOf(xcb_connection_t* c, xcb_window_t w, pid_t pid, const std::string& title) {
    // Asked for once and kept, as an atom stays the same while the X server runs.
    static const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    static const xcb_atom_t nameAtom = Atom(c, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    // Under a window manager that adds frames, the window mapped on the root is the frame and the
    // client is inside it, so the direct children are tried as well.
    std::vector<xcb_window_t> candidates{w};
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        candidates.insert(candidates.end(), children,
                          children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    for (xcb_window_t candidate : candidates) {
        const std::string p = Property(c, candidate, pidAtom, XCB_ATOM_CARDINAL);
        // The process id is one 32-bit value. The size test must come first, since it keeps an
        // empty or odd property from being read as a number.
        if (p.size() != 4 || *reinterpret_cast<const uint32_t*>(p.data()) != uint32_t(pid))
            continue;
        // rfind from position 0 can only match at the start, so this is a prefix test and text
        // after the title does no harm.
        if (Property(c, candidate, nameAtom, utf8).rfind(title, 0) != 0)
            continue;
        // The splash carries the program's title too; the main window is the larger one.
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, candidate), nullptr);
        // Both sides must be larger: 400 x 300 itself fails, 1024 x 768 passes. A window without a
        // reply counts as small.
        const bool large = g && g->width > kSplashWidth && g->height > kSplashHeight;
        std::free(g);
        if (large)
            return true;
    }
    return false;
}

// Milliseconds from the fork to the main window mapped; negative when it never was.
double LaunchToMapped(xcb_connection_t* c, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, const std::string& title) {
    // Taken before Spawn, so that the fork, the exec and the loading of the program are part of
    // the figure.
    const auto start = Clock::now();
    tagChild child = Spawn(args, env);
    double ms = -1;
    const auto until = start + std::chrono::seconds(60);
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    while (ms < 0 && Clock::now() < until) {
        // xcb may already hold events it has read from the socket, so its queue is asked first and
        // poll is used only once that is empty.
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            poll(&p, 1, 100);
            continue;
        }
        // The time is noted before IsMainWindowOf, whose round trips to the X server would
        // otherwise be counted as launch time.
        const auto at = Clock::now();
        // The top bit only marks an event sent by another client, so it is masked off before
        // comparing.
        if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (IsMainWindowOf(c, map->window, child.pid, title))
                ms = std::chrono::duration<double, std::milli>(at - start).count();
        }
        std::free(e);
    }
    // Also reached after the 60 seconds are up, with ms still -1.
    End(child);
    // Whatever the ended windows still send is not the next run's.
    xcb_flush(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    while (xcb_generic_event_t* e = xcb_poll_for_event(c))
        std::free(e);
    return ms;
}

// The folder part of a path: "build/bench_Rest" gives "build", a bare name gives ".". A program in
// the root folder gives an empty string, which still works because callers add "/" and a name.
std::string Folder(const char* argv0) {
    std::string self = argv0;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && !std::strcmp(argv[1], "child"))
        return RunChild(argv[2], argv[3], argv[0]);

    // atoi gives 0 for text that is no number, and max lifts that to 1, so at least one run is
    // made.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    char pattern[] = "/tmp/q7bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string dir = pattern;
    // The children get dir as XDG_CONFIG_HOME, so the settings must be written there before the
    // first one starts.
    std::system(("mkdir -p '" + dir + "/Vesk'").c_str());
    std::ofstream(dir + "/Vesk/Q7 Viziz Editor.ini")
        << "[General]\nStatusLogWindowShow=0\nMidiMonitorWindowShow=0\n";
    if (!WriteLibrary(dir, "One.q7l") || !WriteLibrary(dir, "Two.q7l"))
        return 1;

    const std::string bin = Folder(argv[0]);
    char self[4096];
    // readlink does not add a closing zero, so the string is built from the returned length. The
    // path is needed to start this same program again as the editor child.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string me = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    const std::string bare = bin + "/q7bare_window";
    const char* display = std::getenv("DISPLAY");
    const char* jack = std::getenv("Q7BENCH_JACK_SERVER");
    std::map<std::string, std::string> common{
        {"XDG_CONFIG_HOME", dir}, {"JACK_NO_START_SERVER", "1"}, {"Q7EDITOR_MIDI", "alsa"}};

    struct tagConfig {
        const char* name;
        const char* state;
        bool onX;
        bool withJack;
    };
    std::printf("rest (%d runs of %d s each; min / median / max):\n", runs, seconds);
    for (const tagConfig& config :
         {tagConfig{"offscreen, 2 library files", "offscreen", false, false},
          tagConfig{"X, 2 libraries + 6 editors + global page", "x", true, false},
          tagConfig{"X, the same with JACK", "x", true, true}}) {
        if ((config.onX && !display) || (config.withJack && !jack)) {
            std::printf("  %s: skipped (%s)\n", config.name,
                        config.withJack ? "no Q7BENCH_JACK_SERVER" : "no DISPLAY");
            continue;
        }
        // A fresh copy for each configuration keeps the JACK settings out of common.
        std::map<std::string, std::string> env = common;
        env["QT_QPA_PLATFORM"] = config.onX ? "xcb" : "offscreen";
        if (config.withJack) {
            env["Q7EDITOR_MIDI"] = "jack";
            env["JACK_DEFAULT_SERVER"] = jack;
        }
        tagRest editor, baseline;
        // Editor and bare window take turns, so a slow change in the machine's load touches both
        // alike.
        for (int i = 0; i < runs; ++i) {
            if (!MeasureRest({me, "child", config.state, dir}, env, seconds, editor))
                std::printf("  (an editor run did not get ready)\n");
            // The JACK configuration has no bare run, and the bare lines below are left out for
            // it.
            if (!config.withJack && !MeasureRest({bare}, env, seconds, baseline))
                std::printf("  (a bare run did not get ready)\n");
        }
        std::printf("  %s\n", config.name);
        std::printf("    editor CPU, %% of a core        %s (main thread %s)\n",
                    editor.cpu.Text("%.3f").c_str(), editor.mainCpu.Text("%.3f").c_str());
        if (!config.withJack)
            std::printf("    bare window CPU, %% of a core   %s\n",
                        baseline.cpu.Text("%.3f").c_str());
        std::printf("    editor private memory, MB      %s (RSS %s)\n",
                    editor.privateMb.Text("%.1f").c_str(), editor.rssMb.Text("%.1f").c_str());
        if (config.withJack)
            std::printf("    JACK's segments apart, RSS MB  %s\n",
                        editor.jackMb.Text("%.1f").c_str());
        else
            std::printf("    bare private memory, MB        %s (RSS %s)\n",
                        baseline.privateMb.Text("%.1f").c_str(),
                        baseline.rssMb.Text("%.1f").c_str());
    }

    if (!display) {
        std::printf("launch to mapped: skipped (no DISPLAY)\n");
    } else if (xcb_connection_t* c = xcb_connect(nullptr, nullptr); !xcb_connection_has_error(c)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Substructure events on the root report the mapping of its direct children. The flush
        // sends the request before the first program starts; left in xcb's buffer, it could miss
        // the map event.
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        std::map<std::string, std::string> env = common;
        env["QT_QPA_PLATFORM"] = "xcb";
        const std::vector<std::string> editorArgs{bin + "/q7editor"};
        LaunchToMapped(c, editorArgs, env, "Q7 Viziz Editor"); // warms the caches
        LaunchToMapped(c, {bare}, env, "Bare Window");
        tagStats editor, baseline, ratio;
        // Two pairs for each run asked for, so the default of 5 gives 10.
        for (int i = 0; i < runs * 2; ++i) {
            const double e = LaunchToMapped(c, editorArgs, env, "Q7 Viziz Editor");
            const double b = LaunchToMapped(c, {bare}, env, "Bare Window");
            // A launch that never mapped is negative, and then the whole pair is dropped to keep
            // the three lists in step. The ratio is taken within a pair: 300 ms beside 150 ms adds
            // 2.
            if (e > 0 && b > 0) {
                editor.Add(e);
                baseline.Add(b);
                ratio.Add(e / b);
            }
        }
        std::printf("launch to main window mapped (%zu pairs; min / median / max):\n",
                    editor.v.size());
        std::printf("    editor, ms                     %s\n", editor.Text("%.1f").c_str());
        std::printf("    bare window, ms                %s\n", baseline.Text("%.1f").c_str());
        std::printf("    editor / bare, pair by pair    %s\n", ratio.Text("%.2f").c_str());
        xcb_disconnect(c);
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}

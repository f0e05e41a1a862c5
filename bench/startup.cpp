// Start-up of the real programs against a bare Qt main window of the same
// size, side by side in one run: the time from starting the process to its
// first painted frame, on the full-size database, under a private Xvfb.
//
// A frame is painted when the X server has seen drawing (DAMAGE events)
// cover the whole of the program's first mapped top-level window. Each
// iteration starts the program, the bare window and the bare window with
// one push button once each, beginning with another each time, so that
// the load of a busy machine falls on all three. Counters: the medians of
// the three, `ratio` (the median of program / bare window per iteration)
// and `ratio_text` (program / bare window with text: a window that shows
// any text waits at its first text for the font database, which the bare
// window never loads).
//
//   cmake --build build --target bench && build/bin/startup
//   build/bin/startup --benchmark_filter=Vm$ --pairs=60   (iterations)
//   build/bin/startup --vmprj=../old/build/bin/vmprj   (another build of a program)
//
// Needs Xvfb (scripts/install-deps.sh installs it). Every start gets a
// settings store (warmed by one start before timing) and a runtime folder
// of its own, never the user's.

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

int g_pairs = 33;
std::string g_vmprj = VM_VMPRJ;
std::string g_vm = VM_VM;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr auto kFrameTimeout = std::chrono::seconds(60);

std::string TempDir(const char *what)
{
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/vmbench-" + what + "-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        return {};
    return tmpl;
}

// A private X server and a connection that sees every top-level window
// appear and every drawing on the screen.
class XServer {
public:
    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[32] = {};
        std::size_t got = 0;
        while (got < sizeof buf - 1) {
            const ssize_t n = ::read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0 || std::memchr(buf, '\n', got + std::size_t(n)))
                break;
            got += std::size_t(n);
        }
        ::close(fds[0]);
        const int number = std::atoi(buf);
        if (m_pid < 0 || buf[0] < '0' || buf[0] > '9')
            return false;
        m_display = ":" + std::to_string(number);
        m_conn = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_conn))
            return false;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
        if (!damage || !damage->present)
            return false;
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        // Drawing into any window shows as damage of the root.
        xcb_damage_create(m_conn, xcb_generate_id(m_conn), m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_conn);
        return true;
    }

    ~XServer()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    const std::string &display() const { return m_display; }

    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_conn))
            free(e);
    }

    // Waits for the first top-level window mapped from now on to be drawn
    // whole; its rectangle in *window. False on a time-out or when the
    // program ended first.
    bool waitForFrame(pid_t program, QRect *window)
    {
        std::optional<QRect> mapped;
        std::vector<std::pair<xcb_window_t, QRect>> created;
        QRegion drawn;
        const auto deadline = Clock::now() + kFrameTimeout;
        while (Clock::now() < deadline) {
            xcb_generic_event_t *e = xcb_poll_for_event(m_conn);
            if (!e) {
                if (xcb_connection_has_error(m_conn) || ::waitpid(program, nullptr, WNOHANG) == program)
                    return false;
                pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
                ::poll(&p, 1, 20);
                continue;
            }
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *c = reinterpret_cast<xcb_create_notify_event_t *>(e);
                if (!c->override_redirect)
                    created.emplace_back(c->window, QRect(c->x, c->y, c->width, c->height));
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                const auto *c = reinterpret_cast<xcb_configure_notify_event_t *>(e);
                for (auto &[w, r] : created)
                    if (w == c->window)
                        r = QRect(c->x, c->y, c->width, c->height);
            } else if (type == XCB_MAP_NOTIFY && !mapped) {
                const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
                for (const auto &[w, r] : created)
                    if (w == m->window && !m->override_redirect)
                        mapped = r.intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
            } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY && mapped) {
                const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
                drawn += QRect(d->area.x, d->area.y, d->area.width, d->area.height).intersected(*mapped);
                if (QRegion(*mapped).subtracted(drawn).isEmpty()) {
                    free(e);
                    *window = *mapped;
                    return true;
                }
            }
            free(e);
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};

XServer *Server()
{
    static XServer *server = [] {
        auto *s = new XServer;
        if (!s->start()) {
            delete s;
            return static_cast<XServer *>(nullptr);
        }
        return s;
    }();
    return server;
}

struct Launch {
    double ms = 0;
    QRect window;
};

// Starts argv in the full-size database with its own settings and runtime
// folders, times it to its first whole frame, and ends it.
std::optional<Launch> TimeStart(const std::vector<std::string> &argv, const std::string &config)
{
    XServer *x = Server();
    const std::string runtime = TempDir("runtime");
    if (!x || runtime.empty())
        return std::nullopt;
    x->drain();
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(VM_BENCH_DATA_DIR) != 0)
            ::_exit(126);
        ::setenv("DISPLAY", x->display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("HOME", config.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (config + "/.config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    Launch launch;
    const bool painted = x->waitForFrame(pid, &launch.window);
    launch.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(runtime, ec);
    if (!painted)
        return std::nullopt;
    return launch;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Starts of program, of a bare window of the size the program's window
// has, and of the same bare window with one push button (the floor of
// any window with text: its first text waits for the font database).
void CompareStarts(benchmark::State &state, const std::string &program)
{
    if (!std::filesystem::exists(std::string(VM_BENCH_DATA_DIR) + "/inf.dat")) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    if (!Server()) {
        state.SkipWithError("no Xvfb with the DAMAGE extension (scripts/install-deps.sh installs it)");
        return;
    }
    const std::string config = TempDir("config");
    // The first start makes the settings store and fills the font caches;
    // it also gives the size of the program's window.
    const auto warm = TimeStart({program}, config);
    if (!warm) {
        state.SkipWithError(("no frame from " + program).c_str());
        return;
    }
    const std::string w = std::to_string(warm->window.width()), h = std::to_string(warm->window.height());
    const std::vector<std::vector<std::string>> starts = {
        {program}, {VM_BAREWINDOW, w, h}, {VM_BAREWINDOW, w, h, "--text"}};
    for (const auto &argv : starts)
        TimeStart(argv, config);

    std::vector<double> ms[3], ratio, ratioText;
    int turn = 0;
    for (auto _ : state) {
        // Each iteration starts all three, beginning with another each time.
        double took[3] = {};
        bool painted = true;
        for (int k = 0; k < 3 && painted; ++k) {
            const int which = (turn + k) % 3;
            const auto launch = TimeStart(starts[std::size_t(which)], config);
            painted = launch.has_value();
            took[which] = painted ? launch->ms : 0;
        }
        ++turn;
        if (!painted) {
            state.SkipWithError("a start painted no frame within a minute");
            break;
        }
        for (int k = 0; k < 3; ++k)
            ms[k].push_back(took[k]);
        ratio.push_back(took[0] / took[1]);
        ratioText.push_back(took[0] / took[2]);
        state.SetIterationTime(took[0] / 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(config, ec);
    state.counters["program_ms"] = Median(ms[0]);
    state.counters["bare_ms"] = Median(ms[1]);
    state.counters["bare_text_ms"] = Median(ms[2]);
    state.counters["ratio"] = Median(ratio);
    state.counters["ratio_text"] = Median(ratioText);
    state.counters["window_w"] = warm->window.width();
    state.counters["window_h"] = warm->window.height();
}

void BM_StartVmprj(benchmark::State &state) { CompareStarts(state, g_vmprj); }
void BM_StartVm(benchmark::State &state) { CompareStarts(state, g_vm); }

} // namespace

int main(int argc, char **argv)
{
    // --pairs=N: starts of each kind per benchmark (default 33);
    // --vmprj=PATH, --vm=PATH: other builds of the programs (an older one).
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            g_pairs = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--vmprj=", 8) == 0)
            g_vmprj = std::filesystem::absolute(argv[i] + 8).string();
        else if (std::strncmp(argv[i], "--vm=", 5) == 0)
            g_vm = std::filesystem::absolute(argv[i] + 5).string();
        else
            rest.push_back(argv[i]);
    }
    int restc = static_cast<int>(rest.size());
    for (auto *bm : {benchmark::RegisterBenchmark("BM_StartVmprj", BM_StartVmprj),
                     benchmark::RegisterBenchmark("BM_StartVm", BM_StartVm)})
        bm->Iterations(g_pairs)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&restc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Server();
    return 0;
}

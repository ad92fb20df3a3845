// Window start: each program started as a process on the offscreen platform,
// timed from exec to its window painted (VARIMO_QUIT_WHEN_SHOWN), against the
// floor, a bare window with a tab widget and one Chinese label. The programs
// run alternately, the one to start first rotating, so that both see the same
// load. CPU time of the whole process up to the painted window is the figure;
// the wall time from spawn is shown beside it. VARIMO_BEFORE_EXE names a
// further build of the program (another commit) to time in the same rotation.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double cpuMs = 0;  // user + system, whole process, exec to painted window
    double wallMs = 0; // spawn to painted window
    double faults = 0; // minor page faults up to then
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The environment of every run: the caller's, the offscreen platform and the
// quit-when-shown hook, settings in a folder of their own.
std::vector<std::string> runEnvironment(const std::string& configDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            entry.rfind("VARIMO_QUIT_WHEN_SHOWN=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VARIMO_QUIT_WHEN_SHOWN=1");
    env.push_back("XDG_CONFIG_HOME=" + configDir);
    return env;
}

Start run(const std::string& exe, const std::vector<std::string>& env) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(exe.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const long long spawned = monotonicNs();
    const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        throw std::runtime_error("cannot start " + exe);
    }
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long user = 0, sys = 0, shown = 0;
    long faults = 0;
    const auto at = text.find("shown ");
    // An older build prints no page faults.
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at,
                    "shown user_us=%lld sys_us=%lld monotonic_ns=%lld minor_faults=%ld", &user,
                    &sys, &shown, &faults) < 3 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(exe + " did not report its window shown: " + text);
    return {static_cast<double>(user + sys) / 1000.0, static_cast<double>(shown - spawned) / 1e6,
            static_cast<double>(faults)};
}

void BM_WindowStart(benchmark::State& state) {
    char dir[] = "/tmp/varimo-start-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::vector<std::string> env = runEnvironment(dir);
    std::vector<std::string> programs{VARIMO_FLOOR_EXE, VARIMO_EXE};
    if (const char* before = std::getenv("VARIMO_BEFORE_EXE"); before && *before)
        programs.push_back(before);
    std::vector<Start> total(programs.size());
    try {
        for (const std::string& p : programs) // page cache and font cache warm
            run(p, env);
        std::size_t first = 0;
        for (auto _ : state) {
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t i = (first + k) % programs.size();
                const Start s = run(programs[i], env);
                total[i].cpuMs += s.cpuMs;
                total[i].wallMs += s.wallMs;
                total[i].faults += s.faults;
            }
            first = (first + 1) % programs.size();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_cpu_ms"] = total[0].cpuMs / n;
    state.counters["program_cpu_ms"] = total[1].cpuMs / n;
    state.counters["ratio_to_floor"] = total[1].cpuMs / total[0].cpuMs;
    state.counters["floor_wall_ms"] = total[0].wallMs / n;
    state.counters["program_wall_ms"] = total[1].wallMs / n;
    state.counters["wall_ratio_to_floor"] = total[1].wallMs / total[0].wallMs;
    state.counters["floor_faults"] = total[0].faults / n;
    state.counters["program_faults"] = total[1].faults / n;
    if (programs.size() > 2) {
        state.counters["before_cpu_ms"] = total[2].cpuMs / n;
        state.counters["before_ratio_to_floor"] = total[2].cpuMs / total[0].cpuMs;
        state.counters["before_wall_ms"] = total[2].wallMs / n;
        state.counters["before_faults"] = total[2].faults / n;
    }
    std::string settings = std::string(dir) + "/Varimo/varimo.ini";
    std::remove(settings.c_str());
    std::remove((std::string(dir) + "/Varimo").c_str());
    std::remove(dir);
}
BENCHMARK(BM_WindowStart)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: MIT
// vordalix-cli as a batch runs it: whole processes on the usual largest recording (65536
// values, 32768 pairs, 200 × 200 classes), timed by the CPU time the child process used
// (user + system, from wait4), so that start-up, loading and writing are all counted.
// A batch of 48 such recordings on one thread and on all the process may use, by wall time.
// Beside them a long recording of 2^24 pairs (with wc -l on it, the floor of reading its
// bytes), the same evaluation written with numpy (numpy_reference.py as a researcher
// writes it, numpy_peer.py as fast as numpy goes), and the cost of a process that does
// nothing.
// VORDALIX_CLI_BEFORE=<another build's vordalix-cli> adds each case for that build too.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "long_recording.h"
#include "measurement_file_builder.h"
#include "state/processors.h"
#include "state/text_file.h"

extern char** environ;

namespace vordalix {
namespace {

// The folder with the recording and its parameter file, made once.
class Workspace {
public:
    Workspace() : folder_(std::filesystem::temp_directory_path() / ("vordalix_cli_bench_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
        std::mt19937 random(1);
        std::normal_distribution<double> force(0.0, 25.0);
        char number[32];
        write_file_replacing((folder_ / "gross.txt").string(), test::MeasurementFileBuilder()
                                                                   .xscale("0.0009765625")
                                                                   .xoffset("1.5")
                                                                   .values(65536,
                                                                           [&](int) {
                                                                               std::snprintf(number, sizeof number,
                                                                                             "%.3f", force(random));
                                                                               return std::string(number);
                                                                           })
                                                                   .text());
        write_parameters("gross.val", " 3.20000000000000E+0001");
    }
    ~Workspace() { std::filesystem::remove_all(folder_); }
    const std::filesystem::path& folder() const { return folder_; }

    // The parameter file name in the folder: 200 × 200 classes of 1 N, the duration tmess.
    void write_parameters(const std::string& name, const char* tmess) const
    {
        std::string params;
        // clang-format off
        for (const char* line : {"CheckBox1.checked", "TRUE", "CheckBox2.checked", "TRUE", "CheckBox3.checked", "FALSE",
                                 "CheckBox4.checked", "FALSE", "CheckBox11.checked", "TRUE", "CheckBox12.checked",
                                 "FALSE", "kx", "1", "ky", "1", "Tmess", tmess, "dichte_min",
                                 "-9.95000000000000E+0001", "dichte_max", " 9.95000000000000E+0001",
                                 "dichte_schrittweite", " 1.00000000000000E+0000", "zaehnezahl", "4",
                                 "bohrungsdurchmesser", " 2.00000000000000E+0001", "fraeserdurchmesser",
                                 " 1.00000000000000E+0001", "schnittgeschwindigkeit", " 1.00000000000000E+0002",
                                 "zahnvorschub", " 1.00000000000000E-0001"})
            append_line(params, line);
        // clang-format on
        write_file_replacing((folder_ / name).string(), params);
    }

private:
    std::filesystem::path folder_;
};

const Workspace& workspace()
{
    static const Workspace w;
    return w;
}

// A long recording beside it, made on first use: 2^25 values of the same kind in two
// channels (about 275 MB of text), 2^24 pairs, the whole of it evaluated.
void make_long_recording()
{
    static const bool made = [] {
        const Workspace& w = workspace();
        std::mt19937 random(2);
        std::normal_distribution<double> force(0.0, 25.0);
        char number[32];
        test::write_long_recording_text(
            (w.folder() / "lang.txt").string(), std::int64_t{1} << 25, [&](std::int64_t, std::string& text) {
                const int length = std::snprintf(number, sizeof number, "%.3f", force(random));
                text.append(number, static_cast<std::size_t>(length));
            });
        w.write_parameters("lang.val", " 1.63840000000000E+0004");
        return true;
    }();
    (void)made;
}

// Runs the program with the words in the workspace ("@" the recording, "@val" its
// parameter file); the CPU seconds it used, or nothing when it could not be started or
// did not end with status 0 (the reason in failure). max_rss_kib: its peak resident memory.
std::optional<double> process_cpu_seconds(const std::string& program, const std::vector<std::string>& words,
                                          std::string& failure, long& max_rss_kib)
{
    const std::string folder = workspace().folder().string();
    std::vector<std::string> all{program};
    for (const std::string& w : words)
        all.push_back(w == "@"          ? folder + "/gross.txt"
                      : w == "@val"     ? folder + "/gross.val"
                      : w == "@long"    ? folder + "/lang.txt"
                      : w == "@longval" ? folder + "/lang.val"
                                        : w);
    std::vector<char*> argv;
    for (std::string& w : all)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        failure = program + " could not be started: " + std::strerror(spawned);
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        failure = program + " could not be waited for";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = program + " failed (wait status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    max_rss_kib = usage.ru_maxrss;
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void run_process(benchmark::State& state, const std::string& program, const std::vector<std::string>& words)
{
    long peak_kib = 0;
    for (auto _ : state) {
        std::string failure;
        long rss_kib = 0;
        const std::optional<double> cpu = process_cpu_seconds(program, words, failure, rss_kib);
        if (!cpu) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(*cpu);
        peak_kib = std::max(peak_kib, rss_kib);
    }
    // The largest peak resident memory of the runs, in MiB.
    state.counters["max_rss_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}

// The cost of starting and ending a process here, the floor below every case: figures of
// two machines compare in multiples of it.
void BM_ProcessFloor(benchmark::State& state) { run_process(state, "/bin/true", {}); }
BENCHMARK(BM_ProcessFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

struct CliCase {
    const char* name;
    std::vector<std::string> words;
    bool long_recording = false;
};

const std::vector<CliCase>& cli_cases()
{
    static const std::vector<CliCase> cases{
        {"BM_CliStart", {"--help"}},
        {"BM_CliNoLayout", {"--params", "@val", "@"}},
        {"BM_CliMmm", {"--params", "@val", "--mmm", "@"}},
        {"BM_CliThreeLayouts", {"--params", "@val", "--mlg", "--mmm", "--mmo", "@"}},
        {"BM_CliCsv", {"--params", "@val", "--csv", "@"}},
        {"BM_CliPng", {"--params", "@val", "--png", "@"}},
        {"BM_CliSvg", {"--params", "@val", "--svg", "@"}},
        {"BM_CliPdf", {"--params", "@val", "--pdf", "@"}},
        {"BM_CliLongRecording", {"--params", "@longval", "@long"}, true},
    };
    return cases;
}

void register_cli_case(const CliCase& c, const std::string& name, const std::string& program)
{
    auto* bench = benchmark::RegisterBenchmark(name.c_str(), [&c, program](benchmark::State& state) {
        ::setenv("LANG", "de_DE.UTF-8", 1);
        workspace();
        if (c.long_recording)
            make_long_recording();
        run_process(state, program, c.words);
    });
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
    if (c.long_recording)
        bench->Iterations(3);
}

// Each case with this build's vordalix-cli; with VORDALIX_CLI_BEFORE naming another
// build's, each case once more with that one, named with "_before". Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true, the two builds
// are measured in the same minutes in mixed order, so that a change is judged on one
// machine in one run.
const bool cli_cases_registered = [] {
    const char* const before = std::getenv("VORDALIX_CLI_BEFORE");
    for (const CliCase& c : cli_cases()) {
        register_cli_case(c, c.name, VORDALIX_CLI);
        if (before != nullptr && *before != '\0')
            register_cli_case(c, std::string(c.name) + "_before", before);
    }
    return true;
}();

// A batch of 48 recordings of the usual largest size (each a copy of the recording) with
// their CSV tables, on one thread and on as many as the process may use: the wall time of
// the whole process (UseRealTime), with its CPU time beside it.
const std::vector<std::string>& batch_of_48()
{
    static const std::vector<std::string> files = [] {
        const std::filesystem::path folder = workspace().folder() / "stapel";
        std::filesystem::create_directories(folder);
        std::vector<std::string> names;
        for (int k = 0; k < 48; ++k) {
            const std::filesystem::path name = folder / ("messung" + std::to_string(k) + ".txt");
            std::filesystem::copy_file(workspace().folder() / "gross.txt", name,
                                       std::filesystem::copy_options::overwrite_existing);
            names.push_back(name.string());
        }
        return names;
    }();
    return files;
}

void BM_CliBatch48(benchmark::State& state)
{
    ::setenv("LANG", "de_DE.UTF-8", 1);
    std::vector<std::string> words{"--params", "@val", "--csv", "-j", std::to_string(state.range(0))};
    for (const std::string& file : batch_of_48())
        words.push_back(file);
    double cpu_seconds = 0;
    for (auto _ : state) {
        std::string failure;
        long rss_kib = 0;
        const std::optional<double> cpu = process_cpu_seconds(VORDALIX_CLI, words, failure, rss_kib);
        if (!cpu) {
            state.SkipWithError(failure.c_str());
            return;
        }
        cpu_seconds += *cpu;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu_seconds * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CliBatch48)
    ->Arg(1)
    ->Arg(static_cast<std::int64_t>(available_processors()))
    ->ArgName("jobs")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Read, rotate, count and the three layouts with numpy: the work of BM_CliThreeLayouts.
void BM_NumpyScript(benchmark::State& state)
{
    const std::string python = VORDALIX_PYTHON;
    if (python.empty() || std::system((python + " -c 'import numpy' 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("no Python with numpy");
        return;
    }
    workspace();
    run_process(state, python, {VORDALIX_NUMPY_REFERENCE, "@"});
}
BENCHMARK(BM_NumpyScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same work written as fast as numpy allows (numpy_peer.py): the peer the program is
// held against.
void BM_NumpyPeer(benchmark::State& state)
{
    const std::string python = VORDALIX_PYTHON;
    if (python.empty() || std::system((python + " -c 'import numpy' 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("no Python with numpy");
        return;
    }
    workspace();
    run_process(state, python, {VORDALIX_NUMPY_PEER, "@", "32"});
}
BENCHMARK(BM_NumpyPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// wc -l on the long recording: the floor of reading its bytes once.
void BM_WcLongRecording(benchmark::State& state)
{
    workspace();
    make_long_recording();
    run_process(state, "/usr/bin/wc", {"-l", "@long"});
}
BENCHMARK(BM_WcLongRecording)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vordalix

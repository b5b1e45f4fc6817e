// SPDX-License-Identifier: MIT
// vordalix-cli as a batch runs it: whole processes on the usual largest recording (65536
// values, 32768 pairs, 200 × 200 classes), timed by the CPU time the child process used
// (user + system, from wait4), so that start-up, loading and writing are all counted.
// Beside them the same evaluation written with numpy (numpy_reference.py), the yardstick,
// and a long recording of 2^24 pairs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "long_recording.h"
#include "measurement_file_builder.h"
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
// parameter file); the CPU seconds it used.
double process_cpu_seconds(const std::string& program, const std::vector<std::string>& words)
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
    if (posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void run_cli(benchmark::State& state, const std::vector<std::string>& words)
{
    ::setenv("LANG", "de_DE.UTF-8", 1);
    workspace();
    for (auto _ : state)
        state.SetIterationTime(process_cpu_seconds(VORDALIX_CLI, words));
}

// Read, rotate, count and the three layouts with numpy: the work of BM_CliThreeLayouts.
void BM_NumpyScript(benchmark::State& state)
{
    const std::string python = VORDALIX_PYTHON;
    if (python.empty() || std::system((python + " -c 'import numpy' 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("no Python with numpy");
        return;
    }
    workspace();
    for (auto _ : state)
        state.SetIterationTime(process_cpu_seconds(python, {VORDALIX_NUMPY_REFERENCE, "@"}));
}

void BM_CliStart(benchmark::State& state) { run_cli(state, {"--help"}); }
void BM_CliNoLayout(benchmark::State& state) { run_cli(state, {"--params", "@val", "@"}); }
void BM_CliMmm(benchmark::State& state) { run_cli(state, {"--params", "@val", "--mmm", "@"}); }
void BM_CliThreeLayouts(benchmark::State& state)
{
    run_cli(state, {"--params", "@val", "--mlg", "--mmm", "--mmo", "@"});
}
void BM_CliCsv(benchmark::State& state) { run_cli(state, {"--params", "@val", "--csv", "@"}); }
void BM_CliPng(benchmark::State& state) { run_cli(state, {"--params", "@val", "--png", "@"}); }
void BM_CliLongRecording(benchmark::State& state)
{
    make_long_recording();
    run_cli(state, {"--params", "@longval", "@long"});
}

BENCHMARK(BM_CliStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliNoLayout)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliMmm)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliThreeLayouts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliCsv)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPng)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliLongRecording)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumpyScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vordalix

// SPDX-License-Identifier: MIT
// Every file the program writes (the parameter file, the three export layouts, the
// diagram's metafile) against a full disk, a folder that is not a folder and a file
// that cannot be replaced: the user gets the right text, and whatever stood there
// before is unchanged, byte for byte, with no temporary file left beside it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "export/export_layouts.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/message_texts.h"
#include "parameters/parameter_file.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/quoted_input.h"
#include "state/temp_files.h"
#include "temp_folder.h"
#include "write_faults.h"

namespace vordalix {
namespace {

using test::FaultInjection;
using test::file_bytes;
using test::put_file;
using test::snapshot;

const std::string full_plate = "Kapazität der Diskette/Festplatte erschöpft";
const std::string access_denied = "Dateizugriff verweigert";
const std::string invalid_name = "Ungültiger Dateiname";

// One of the program's writers: what it writes, and the text it shows when the
// platform reports the input/output error io_text for the file path.
struct Writer {
    std::string name;
    // The parameter file keeps the file it replaces as name + ".bak".
    bool keeps_backup = false;
    std::function<void(const std::string& path)> write;
    std::function<std::string(const std::string& path, const std::string& io_text)> message;
};

std::string io_message(const std::string&, const std::string& io_text) { return io_text; }

class FileFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_decimal_separator(',');
        s = make_evaluation_state();
        s->kx = 100;
        s->ky = 100;
        s->Tmess = Real::from(0.5L);
        s->dichte_min = Real::from(-2);
        s->dichte_max = Real::from(2);
        s->dichte_schrittweite = Real::from(1);
        s->matrix_groesse = 6;
        for (Integer i = 2; i <= 6; ++i) {
            s->dichte_matrix(i, 1) = static_cast<Single>(i - 4);
            s->dichte_matrix(1, 8 - i) = static_cast<Single>(i - 4);
            s->dichte_matrix(i, i) = static_cast<Single>(i);
        }
        s->anzahl_datenpunkte_pro_kanal = 20;
        graustufen_berechnen(*s);
        image = &metafile_zeichnen(*s, 8, "Automatisch");

        writer = {
            {"standard_werte_speichern", true, [this](const std::string& p) { standard_werte_speichern(*s, form, p); },
             io_message},
            {"export .mlg", false,
             [this](const std::string& p) { write_export(p, ExportLayout::value_triples, s->dichte_matrix, 6); },
             io_message},
            {"export .mmm", false,
             [this](const std::string& p) { write_export(p, ExportLayout::with_legend, s->dichte_matrix, 6); },
             io_message},
            {"export .mmo", false,
             [this](const std::string& p) { write_export(p, ExportLayout::without_legend, s->dichte_matrix, 6); },
             io_message},
            {"metafile_speichern", false, [this](const std::string& p) { save_metafile(*image, p); },
             [](const std::string& p, const std::string&) { return file_not_created_text(p); }},
        };
    }

    // Runs the writer and returns the text of its error, or "kein Fehler".
    static std::string error_of(const Writer& w, const std::string& path)
    {
        try {
            w.write(path);
        } catch (const AppError& e) {
            return e.what();
        }
        return "kein Fehler";
    }

    test::TempFolder folder;
    std::unique_ptr<EvaluationState> s;
    MemoryParameterForm form;
    const MetafilePicture* image = nullptr;
    std::vector<Writer> writer;
};

TEST_F(FileFaults, EveryWriterReplacesAGoodFileWhenNothingFails)
{
    for (const Writer& w : writer) {
        const std::string path = folder / "ziel";
        put_file(path, "alter Inhalt\r\n");
        EXPECT_EQ(error_of(w, path), "kein Fehler") << w.name;
        EXPECT_NE(file_bytes(path), "alter Inhalt\r\n") << w.name;
        if (w.keeps_backup) {
            EXPECT_EQ(file_bytes(path + ".bak"), "alter Inhalt\r\n") << w.name;
            std::filesystem::remove(path + ".bak");
        }
        EXPECT_EQ(snapshot(folder.path()).size(), 1u) << w.name << ": a temporary file was left";
    }
}

// A system call of the writing fails as a full disk or a refusing file system makes it
// fail: the old file stays as it was, and nothing else is left in its folder.
TEST_F(FileFaults, InjectedFailuresKeepTheOldFileByteForByte)
{
    struct FailureCase {
        const char* case_;
        const char* invocation;
        int err;
        std::string io_text;
    };
    const FailureCase cases[] = {
        {"Platte voll beim Schreiben", "write", ENOSPC, full_plate},
        {"Platte voll beim Sichern auf die Platte", "sync", ENOSPC, full_plate},
        {"Kontingent erschöpft beim Schließen", "close", EDQUOT, full_plate},
        {"Datei zu groß für das Dateisystem", "write", EFBIG, full_plate},
        {"neue Datei kann nicht angelegt werden", "create", EMFILE, "Zu viele Dateien geöffnet"},
        {"ACL und Attribute passen nicht mehr auf die Platte", "attributes", ENOSPC, full_plate},
        {"Umbenennen verweigert", "rename", EBUSY, access_denied},
        {"Umbenennen über Dateisysteme hinweg", "rename", EXDEV, "I/O-Fehler " + std::to_string(EXDEV)},
        {"schreibgeschützte Platte beim Umbenennen", "rename", EROFS, access_denied},
    };
    const std::string old_content = "CheckBox1.checked\r\nTRUE\r\nalter, guter Inhalt\r\n";
    for (const Writer& w : writer) {
        for (const FailureCase& f : cases) {
            SCOPED_TRACE(w.name + ": " + f.case_);
            const std::string path = folder / "ziel.dat";
            put_file(path, old_content);
            const auto before = snapshot(folder.path());
            {
                FaultInjection error(
                    [&](std::string_view invocation) { return invocation == f.invocation ? f.err : 0; });
                // The parameter file's first write is its backup, which the message names.
                EXPECT_EQ(error_of(w, path),
                          w.keeps_backup ? message_text::backup_not_written(visible_file_name(path + ".bak"), f.io_text)
                                         : w.message(path, f.io_text));
            }
            EXPECT_EQ(snapshot(folder.path()), before);
            EXPECT_EQ(file_bytes(path), old_content);
            // The next attempt, with the disk freed, writes the file.
            EXPECT_EQ(error_of(w, path), "kein Fehler");
            EXPECT_NE(file_bytes(path), old_content);
        }
    }
}

TEST_F(FileFaults, AFolderThatIsAFileRefusesWithoutTouchingIt)
{
    const std::string file = folder / "eigentlich_ein_ordner";
    put_file(file, "ich bin eine Datei\r\n");
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        const auto before = snapshot(folder.path());
        for (const std::string& path : {file + "/ziel.dat", file + "/unter/ziel.dat"})
            EXPECT_EQ(error_of(w, path), w.message(path, invalid_name)) << path;
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

TEST_F(FileFaults, AFolderInPlaceOfTheFileIsNotReplaced)
{
    const std::string path = folder / "ordner.dat";
    std::filesystem::create_directory(path);
    put_file(folder.path() / "ordner.dat" / "inhalt.txt", "bleibt\r\n");
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        const auto before = snapshot(folder.path());
        EXPECT_EQ(error_of(w, path), w.message(path, message_text::folder_as_target(visible_file_name(path))));
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// Replacing a write-protected file by renaming a new one over it would get round its
// protection. Root may write any file, so the writers run in a child process that has
// given up root's rights for an ordinary user's.
TEST_F(FileFaults, AWriteProtectedFileIsRefusedAndStaysAsItWas)
{
    constexpr uid_t nobody = 65534;
    const std::string path = folder / "geschuetzt.dat";
    put_file(path, "geschützt\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        ASSERT_EQ(::chown(folder.path().c_str(), nobody, nobody), 0);
    }
    const auto before = snapshot(folder.path());
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // _exit: the child must not run the fixture's clean-up.
            if (as_root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                ::_exit(3);
            try {
                w.write(path);
                ::_exit(1);
            } catch (const AppError& e) {
                ::_exit(e.what() == w.message(path, access_denied) ? 0 : 2);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced, 2: another text, 3: no ordinary user";
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// Renaming the new file over the name would have put a plain file in place of the
// link, leaving the file behind it with the old content.
TEST_F(FileFaults, WritingThroughASymbolicLinkKeepsTheLinkAndUpdatesItsFile)
{
    std::filesystem::create_directory(folder.path() / "sammlung");
    const std::string file = folder / "sammlung/default.val";
    put_file(file, "alt\r\n");
    const std::string link = folder / "default.val";
    std::filesystem::create_symlink("sammlung/default.val", link);
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        put_file(file, "alt\r\n");
        EXPECT_EQ(error_of(w, link), "kein Fehler");
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(file_bytes(file), "alt\r\n");
        // The backup of a link's file stands beside the link.
        if (w.keeps_backup) {
            EXPECT_EQ(file_bytes(link + ".bak"), "alt\r\n");
            std::filesystem::remove(link + ".bak");
        }
        EXPECT_EQ(snapshot(folder.path()).size(), 3u) << "a temporary file was left";
        // A fault leaves both as they were.
        const auto before = snapshot(folder.path());
        FaultInjection error([](std::string_view invocation) { return invocation == "write" ? ENOSPC : 0; });
        EXPECT_EQ(error_of(w, link), w.message(link, full_plate));
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// The reading end of a pipe, opened before the writer runs so that the writer finds a
// reader at once; what the writers write fits into the pipe's buffer.
class PipeReader {
public:
    explicit PipeReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}
    ~PipeReader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool is_open() const { return fd_ >= 0; }
    std::string read_all()
    {
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
};

// A device or a pipe chosen as the target takes the bytes; renaming a new file over
// it would have replaced the device itself (as root, even /dev/null).
TEST_F(FileFaults, APipeAsTargetReceivesTheBytesAndStaysAPipe)
{
    const std::string pipe = folder / "leitung";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        PipeReader reader(pipe);
        ASSERT_TRUE(reader.is_open());
        EXPECT_EQ(error_of(w, pipe), "kein Fehler");
        const std::string received = reader.read_all();
        EXPECT_FALSE(received.empty());
        if (w.name == "standard_werte_speichern") {
            EXPECT_EQ(received.substr(0, 25), "CheckBox1.checked\r\nTRUE\r\n");
        }
        EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
}

TEST_F(FileFaults, AFullDiskOnAPipeIsReportedAndThePipeStays)
{
    const std::string pipe = folder / "leitung";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        PipeReader reader(pipe);
        ASSERT_TRUE(reader.is_open());
        {
            FaultInjection error([](std::string_view invocation) { return invocation == "write" ? ENOSPC : 0; });
            EXPECT_EQ(error_of(w, pipe), w.message(pipe, full_plate));
        }
        EXPECT_EQ(reader.read_all(), "");
        EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
}

// Loading: a folder in place of the parameter file is refused with a text and
// changes nothing on the page.
TEST_F(FileFaults, AFolderInPlaceOfTheParameterFileIsRefusedOnLoad)
{
    const std::string path = folder / "default.val";
    std::filesystem::create_directory(path);
    const Real before = s->Tmess;
    try {
        standard_werte_einlesen(*s, form, path);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.what(),
                  "\"" + path
                      + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht "
                        "gelesen werden");
    }
    EXPECT_TRUE(s->Tmess == before);
    EXPECT_TRUE(form.messages.empty());
}

// A pipe that nobody reads: every writer refuses at once with a text naming the pipe,
// instead of waiting for a reader that never comes. An alarm turns a hang into a failure.
TEST_F(FileFaults, APipeWithoutReaderIsRefusedAtOnce)
{
    const std::string pipe = folder / "leitung";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(20);
    for (const Writer& w : writer) {
        SCOPED_TRACE(w.name);
        const std::string text = error_of(w, pipe);
        if (w.name == "metafile_speichern")
            EXPECT_EQ(text, file_not_created_text(pipe));
        else
            EXPECT_EQ(text, "\"" + pipe + "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben");
        EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
    ::alarm(0);
}

// A write-protected file is protected by its mode, whoever asks: also a program run by
// root, whom the system would let replace it.
TEST_F(FileFaults, AWriteProtectedFileIsRefusedWhoeverAsks)
{
    const std::string path = folder / "geschuetzt.dat";
    for (const mode_t mode : {mode_t{0444}, mode_t{0400}, mode_t{0000}}) {
        put_file(path, "geschützt\r\n");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const auto before = snapshot(folder.path());
        for (const Writer& w : writer) {
            SCOPED_TRACE(w.name + " mode " + std::to_string(mode));
            EXPECT_EQ(error_of(w, path), w.message(path, access_denied));
            EXPECT_EQ(snapshot(folder.path()), before);
        }
        ::chmod(path.c_str(), 0644);
    }
}

// A folder on the way that does not exist is a path that is not found: error 3.
// (The parameter file's writer creates its folder and is not among them.)
TEST_F(FileFaults, AMissingFolderIsAnInvalidFileName)
{
    const std::string path = folder / "gibt_es_nicht/ergebnis.dat";
    for (const Writer& w : writer) {
        if (w.name == "standard_werte_speichern")
            continue;
        SCOPED_TRACE(w.name);
        EXPECT_EQ(error_of(w, path), w.message(path, invalid_name));
        EXPECT_TRUE(snapshot(folder.path()).empty());
    }
}

// While a file is written its new content lies in a hidden file beside it, and a
// SIGINT, SIGTERM or SIGHUP that arrives meanwhile removes that file before the program
// ends with the signal: the old file stays, nothing else is left. That holds from the
// moment the hidden file exists ("created", before it is registered) to its writing.
TEST_F(FileFaults, ASignalWhileWritingLeavesOnlyTheOldFile)
{
    const std::string path = folder / "ergebnis.dat";
    for (const std::string_view step : {"created", "write"}) {
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
            for (const Writer& w : writer) {
                SCOPED_TRACE(w.name + " signal " + std::to_string(signal_number) + " at " + std::string(step));
                put_file(path, "alt\r\n");
                const auto before = snapshot(folder.path());
                const pid_t kind = ::fork();
                ASSERT_GE(kind, 0);
                if (kind == 0) {
                    remove_temp_files_on_signals();
                    set_write_fault_hook_for_testing([&](std::string_view invocation) {
                        if (invocation == step) {
                            // The temporary file is there, hidden, and registered once writing.
                            for (const auto& e : std::filesystem::directory_iterator(folder.path()))
                                if (e.path().filename() != "ergebnis.dat"
                                    && e.path().filename().string().rfind(".ergebnis.dat.", 0) != 0)
                                    ::_exit(4);
                            if (step == "write" && registered_temp_files() != 1)
                                ::_exit(5);
                            ::raise(signal_number);
                        }
                        return 0;
                    });
                    try {
                        w.write(path);
                    } catch (...) {}
                    ::_exit(6);  // the signal should have ended the program
                }
                int status = 0;
                ASSERT_EQ(::waitpid(kind, &status, 0), kind);
                ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
                EXPECT_EQ(WTERMSIG(status), signal_number);
                EXPECT_EQ(snapshot(folder.path()), before);
            }
        }
    }
}

// A program that writes on several threads may take the signal on another thread than
// the one that has just created its hidden file and not yet registered it: the handler
// waits for the registration and removes that file too.
TEST_F(FileFaults, ASignalOnAnotherThreadRemovesAFileJustCreated)
{
    const std::string path = folder / "ergebnis.dat";
    put_file(path, "alt\r\n");
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        remove_temp_files_on_signals();
        std::thread other([] {
            for (;;)
                ::pause();
        });
        set_write_fault_hook_for_testing([&](std::string_view invocation) {
            if (invocation == "created") {
                ::pthread_kill(other.native_handle(), SIGTERM);
                // Time for the other thread's handler to run before the file is registered.
                ::usleep(200000);
            }
            return 0;
        });
        try {
            writer[0].write(path);
        } catch (...) {}
        // The signal ends the program once the file is registered; a loaded machine may
        // take a while to run the other thread's handler, so the wait is generous.
        for (int k = 0; k < 100; ++k)
            ::usleep(100000);
        ::_exit(6);  // the signal should have ended the program
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // The old file, or the new one if its renaming came first; nothing beside it.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ergebnis.dat"});
}

}  // namespace
}  // namespace vordalix

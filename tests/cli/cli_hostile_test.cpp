// SPDX-License-Identifier: MIT
// vordalix-cli against what a hostile tester hands it: pipes in place of every file it
// reads or writes, a reversed range, junk parameter files, huge and control-byte values,
// a folder it may not write into. It never waits, never reports a failure as success,
// names the file each message is about, and leaves earlier results in place.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <functional>
#include <string>

#include "cli_fixture.h"

namespace vordalix::test {
namespace {

void put_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string replaced(std::string text, const std::string& old, const std::string& fresh)
{
    const auto at = text.find(old);
    EXPECT_NE(at, std::string::npos) << old;
    if (at != std::string::npos)
        text.replace(at, old.size(), fresh);
    return text;
}

TEST_F(Cli, HostileFilesAreRefusedWithTheirNames)
{
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const std::string no_file =
        "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden";
    const std::string no_readers = "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string words;
        std::string err;  // the whole standard error
    };
    auto pipe = [this](const char* name) {
        fs::remove(folder / name);
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
    };
    auto write_file = [this](const char* name, const std::string& bytes) { put_file(folder / name, bytes); };
    const std::string parameter = file("parameter.val");
    const Case cases[] = {
        {"Meßdatei ist eine Pipe", [&] { pipe("leitung.txt"); }, "--params parameter.val --mmo leitung.txt",
         "leitung.txt: \"leitung.txt" + no_file + "\n"},
        {"Parameterdatei ist eine Pipe", [&] { pipe("leitung.val"); }, "--params leitung.val --mmo null_kraefte.txt",
         "leitung.val: \"leitung.val" + no_file + "\n"},
        {"params liest eine Pipe", [&] { pipe("leitung.val"); }, "params leitung.val",
         "Fehler: leitung.val: \"leitung.val" + no_file + "\n"},
        {"params --save in eine Pipe", [&] { pipe("leitung.val"); }, "params parameter.val --save leitung.val",
         "Fehler: leitung.val: \"leitung.val" + no_readers + "\n"},
        {"Ergebnis ist eine Pipe", [&] { pipe("null_kraefte.mmo"); }, "--params parameter.val --mmo null_kraefte.txt",
         "null_kraefte.txt: \"null_kraefte.mmo" + no_readers + "\n"},
        {"Meßdatei ist ein Ordner", [&] { fs::create_directory(folder / "ordner.txt"); },
         "--params parameter.val --mmo ordner.txt", "ordner.txt: \"ordner.txt" + no_file + "\n"},
        {"Parameterdatei ist ein Ordner", [&] { fs::create_directory(folder / "ordner.val"); },
         "--params ordner.val --mmo null_kraefte.txt", "ordner.val: \"ordner.val" + no_file + "\n"},
        {"Meßdatei ist eine Schleife symbolischer Verknüpfungen",
         [&] {
             fs::create_symlink("schleife_b.txt", folder / "schleife.txt");
             fs::create_symlink("schleife.txt", folder / "schleife_b.txt");
         },
         "--params parameter.val --mmo schleife.txt", "schleife.txt: Zu viele Ebenen symbolischer Verknüpfungen\n"},
        {"verkehrter Dichtebereich",
         [&] {
             std::string v = replaced(parameter, "dichte_min\r\n-5", "dichte_min\r\n 5");
             write_file("verkehrt.val", replaced(v, "dichte_max\r\n 5", "dichte_max\r\n-5"));
         },
         "--params verkehrt.val --mmo null_kraefte.txt",
         "null_kraefte.txt: Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse "
         "auszuwerten\n"},
        {"leere Parameterdatei", [&] { write_file("leer.val", ""); }, "--params leer.val --mmo null_kraefte.txt",
         "leer.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel \"CheckBox1.checked\"\n"},
        {"Unsinn als Parameterdatei", [&] { write_file("unsinn.val", std::string(5000, '\x01')); },
         "--params unsinn.val --mmo null_kraefte.txt",
         "unsinn.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel \"CheckBox1.checked\"\n"},
        {"negatives Abtastintervall",
         [&] { write_file("negativ.txt", "XSCALE = -0.0004\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n2 \r\n"); },
         "--params parameter.val --mmo negativ.txt",
         "negativ.txt: Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt "
         "auszuwerten\n"},
        {"ein Wert von 1 MB", [&] { write_file("riesig.txt", header + std::string(1u << 20, '4') + " \r\n"); },
         "--params parameter.val --mmo riesig.txt",
         "riesig.txt: '" + std::string(40, '4') + "…' ist kein gültiger Gleitkommawert\n"},
        {"NUL-Byte im Wert",
         [&] {
             write_file("nul.txt", header
                                       + std::string("0,0\0"
                                                     "7 \r\n",
                                                     7));
         },
         "--params parameter.val --mmo nul.txt", "nul.txt: '0,0␀7' ist kein gültiger Gleitkommawert\n"},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.what);
        // Earlier results of the same names stay when the run is refused.
        for (const char* old : {"null_kraefte.mmo", "negativ.mmo", "riesig.mmo", "nul.mmo"})
            if (!fs::exists(folder / old))
                put_file(folder / old, "alt\r\n");
        f.prepare();
        const Outcome e = cli(f.words, "LANG=de_DE.UTF-8 timeout --kill-after=5 20");
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, f.err);
        for (const char* old : {"negativ.mmo", "riesig.mmo", "nul.mmo"})
            EXPECT_EQ(file(old), "alt\r\n") << old;
        if (fs::is_regular_file(folder / "null_kraefte.mmo")) {
            EXPECT_EQ(file("null_kraefte.mmo"), "alt\r\n");
        }
        for (const char* name : {"leitung.txt", "leitung.val", "null_kraefte.mmo"})
            if (fs::is_fifo(folder / name))
                fs::remove(folder / name);
    }
}

// Runs the program in folder in a child process whose files may grow to limit bytes
// (ulimit -f); its outputs go through pipes, which the limit does not reach. The status
// is 128 + the signal when a signal ended it, as a shell gives it.
Outcome cli_with_file_size_limit(const fs::path& folder, const std::vector<std::string>& words, rlim_t limit)
{
    int out[2], err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit file_size{limit, limit};
        std::signal(SIGXFSZ, SIG_DFL);
        if (::setrlimit(RLIMIT_FSIZE, &file_size) != 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::setenv("LANG", "de_DE.UTF-8", 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(VORDALIX_CLI)};
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execv(VORDALIX_CLI, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Outcome e;
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    for (const auto& [fd, text] : {std::pair{out[0], &e.out}, std::pair{err[0], &e.err}}) {
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            text->append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
    }
    return e;
}

std::vector<std::string> hidden_files(const fs::path& folder)
{
    std::vector<std::string> hidden;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with("."))
            hidden.push_back(entry.path().string());
    return hidden;
}

// Beyond the file-size limit a write fails as on a full disk: the program is not killed
// (SIGXFSZ, status 153), the old result stays, no temporary file is left, and the next
// outputs are written. The .mlg here has 94 bytes, the .mmo 22, the limit is 60.
TEST_F(Cli, TheFileSizeLimitFailsAResultAndTheOthersAreWritten)
{
    put_file(folder / "null_kraefte.mlg", "alt\r\n");
    const Outcome e = cli_with_file_size_limit(folder,
                                               {"--params", "parameter.val", "--mlg", "--mmo", "null_kraefte.txt"}, 60);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "null_kraefte.txt: null_kraefte.mlg: Kapazität der Diskette/Festplatte erschöpft\n");
    EXPECT_EQ(file("null_kraefte.mlg"), "alt\r\n");
    EXPECT_TRUE(exists("null_kraefte.mmo"));
    EXPECT_EQ(hidden_files(folder), std::vector<std::string>{});
}

// The same for the parameter file's backup, the first file a save writes: nothing is
// saved, no backup and no temporary file of one is left, and the message names the backup.
TEST_F(Cli, TheFileSizeLimitStopsASaveBeforeItsBackup)
{
    fs::create_directories(folder / "config/vordalix");
    const fs::path saved = folder / "config/vordalix/default.val";
    fs::copy_file(folder / "kanal_2_fehlt.val", saved);
    const Outcome e = cli_with_file_size_limit(folder, {"params", "parameter.val", "--save", saved.string()}, 300);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "Fehler: " + saved.string() + ": Die Sicherung " + saved.string()
                         + ".bak kann nicht geschrieben werden (Kapazität der Diskette/Festplatte erschöpft); die "
                           "Parameter wurden nicht gespeichert\n");
    EXPECT_EQ(file("config/vordalix/default.val"), file("kanal_2_fehlt.val"));
    EXPECT_FALSE(exists("config/vordalix/default.val.bak"));
    EXPECT_EQ(hidden_files(folder), std::vector<std::string>{});
}

// A folder where the backup would go is named, not the file to be saved.
TEST_F(Cli, AFolderInPlaceOfTheBackupIsNamed)
{
    fs::create_directories(folder / "config/vordalix/default.val.bak");
    const fs::path saved = folder / "config/vordalix/default.val";
    fs::copy_file(folder / "kanal_2_fehlt.val", saved);
    const Outcome e = cli("params parameter.val --save config/vordalix/default.val");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "Fehler: config/vordalix/default.val: Die Sicherung config/vordalix/default.val.bak kann nicht "
                     "geschrieben werden (\"config/vordalix/default.val.bak\" ist ein Ordner, keine Datei; es wurde "
                     "nichts geschrieben); die Parameter wurden nicht gespeichert\n");
    EXPECT_EQ(file("config/vordalix/default.val"), file("kanal_2_fehlt.val"));
    EXPECT_TRUE(fs::is_directory(folder / "config/vordalix/default.val.bak"));
}

// A result that cannot be written (here a folder stands where it would go, which stops
// root as well as any user): the message names the result, not only the measurement file,
// and the measurement file's line fails.
TEST_F(Cli, AResultThatCannotBeWrittenIsNamed)
{
    fs::create_directory(folder / "ablage");
    fs::copy_file(folder / "null_kraefte.txt", folder / "ablage/null_kraefte.txt");
    fs::create_directory(folder / "ablage/null_kraefte.mmo");
    const Outcome e = cli("--params parameter.val --mmo ablage/null_kraefte.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err,
              "ablage/null_kraefte.txt: \"ablage/null_kraefte.mmo\" ist ein Ordner, keine Datei; es wurde nichts "
              "geschrieben\n");
    EXPECT_TRUE(fs::is_directory(folder / "ablage/null_kraefte.mmo"));
}

// One output that fails does not stop the others: every output of the file is tried, and
// the file's line names each one that was not written with its cause (a full disk gives
// the same text for the metafile as for the tables).
TEST_F(Cli, EveryOutputIsTriedAndTheLineNamesThoseNotWritten)
{
    fs::create_symlink("null_kraefte.mlg", folder / "null_kraefte.mlg.loop");
    fs::rename(folder / "null_kraefte.mlg.loop", folder / "null_kraefte.mlg");  // a link to itself
    fs::create_directory(folder / "null_kraefte.mmo");
    fs::create_symlink("/dev/full", folder / "null_kraefte.wmf");
    const Outcome e = cli("--params parameter.val --mlg --mmo --csv --mmm --wmf null_kraefte.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "null_kraefte.txt: null_kraefte.mlg: Zu viele Ebenen symbolischer Verknüpfungen; "
                     "\"null_kraefte.mmo\" ist ein Ordner, keine Datei; es wurde nichts geschrieben; "
                     "Kann Datei null_kraefte.wmf nicht erstellen: Kapazität der Diskette/Festplatte erschöpft\n");
    EXPECT_TRUE(fs::is_regular_file(folder / "null_kraefte.csv"));
    EXPECT_TRUE(fs::is_regular_file(folder / "null_kraefte.mmm"));
    EXPECT_TRUE(fs::is_directory(folder / "null_kraefte.mmo"));
    EXPECT_TRUE(fs::is_symlink(folder / "null_kraefte.mlg"));
}

// A result line or help that does not reach standard output is a failure with a message,
// as the standard tools have it: for a full device and for a closed output, in each of the
// program's commands. With the output closed, no file the program opens takes its place:
// the results hold what they hold after a run with a working output.
TEST_F(Cli, AFailedWriteToStandardOutputIsAFailure)
{
    const Outcome good = cli("--params parameter.val --mmo null_kraefte.txt");
    ASSERT_EQ(good.status, 0);
    const std::string result = file("null_kraefte.mmo");
    fs::remove(folder / "null_kraefte.mmo");
    struct Redirection {
        const char* shell;
        std::string message;
    };
    const Redirection redirections[] = {
        {">/dev/full", "vordalix-cli: Die Standardausgabe kann nicht geschrieben werden: Kapazität der "
                       "Diskette/Festplatte erschöpft\n"},
        {">&-", "vordalix-cli: Die Standardausgabe ist geschlossen; die Ausgabe ist verloren\n"},
    };
    for (const char* words : {"--params parameter.val --mmo null_kraefte.txt", "params parameter.val", "--help"}) {
        for (const Redirection& r : redirections) {
            SCOPED_TRACE(std::string(words) + " " + r.shell);
            const Outcome e = cli(words, "LANG=de_DE.UTF-8", r.shell);
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.err, r.message);
            if (exists("null_kraefte.mmo")) {
                EXPECT_EQ(file("null_kraefte.mmo"), result);
                fs::remove(folder / "null_kraefte.mmo");
            }
        }
    }
    // A usage error keeps its status; nothing was to be written to standard output.
    const Outcome usage = cli("--unbekannt", "LANG=de_DE.UTF-8", ">&-");
    EXPECT_EQ(usage.status, 2);
}

// Names with a line break, a carriage return or an escape sequence are shown with the
// pictures of those bytes wherever they appear, so that a name can neither forge a line
// nor move the cursor.
TEST_F(Cli, ControlBytesOfNamesAreShownAsPictures)
{
    struct Case {
        std::string name;  // of a copy of null_kraefte.txt, or of a missing file
        bool present;
        std::string out;
        std::string err;
    };
    const std::string line = ": 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n";
    const Case cases[] = {
        {"a\nfalsch.txt: 1 Punkte pro Kanal\nb.txt", true, "a␊falsch.txt: 1 Punkte pro Kanal␊b.txt" + line, ""},
        {"zurück\rc.txt", true, "zurück␍c.txt" + line, ""},
        {"farbe\x1b[2J\x1b[1;1H.txt", true, "farbe␛[2J␛[1;1H.txt" + line, ""},
        {"fehlt\n.txt", false, "", "fehlt␊.txt: Datei nicht gefunden\n"},
        // The result's name in a message as well.
        {"ich\x1b[A.mmo", true, "",
         "ich␛[A.mmo: Die Ausgabedatei ich␛[A.mmo wäre die Meßdatei selbst und wird "
         "nicht geschrieben\n"},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.out + f.err);
        if (f.present)
            fs::copy_file(folder / "null_kraefte.txt", folder / f.name);
        const Outcome e = cli("--params parameter.val --mmo '" + f.name + "'");
        EXPECT_EQ(e.status, f.err.empty() ? 0 : 1);
        EXPECT_EQ(e.out, f.out);
        EXPECT_EQ(e.err, f.err);
    }
}

// A result whose name leads to the measurement file itself, by a symbolic link
// (ln -s null_kraefte.txt null_kraefte.mmm) or a hard link, is refused like one of the
// same name: writing it would replace the recording with its own matrix. The other
// results of the file are still written.
TEST_F(Cli, AResultThatIsTheMeasurementFileThroughALinkIsRefused)
{
    const std::string recording = file("null_kraefte.txt");
    struct Case {
        const char* what;
        std::function<void()> make_link;
    };
    const Case cases[] = {
        {"symbolic link", [&] { fs::create_symlink("null_kraefte.txt", folder / "null_kraefte.mmm"); }},
        {"symbolic link through the folder",
         [&] { fs::create_symlink(folder / "." / "null_kraefte.txt", folder / "null_kraefte.mmm"); }},
        {"hard link", [&] { fs::create_hard_link(folder / "null_kraefte.txt", folder / "null_kraefte.mmm"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make_link();
        const Outcome e = cli("--params parameter.val --mmm --mmo null_kraefte.txt");
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, "null_kraefte.txt: Die Ausgabedatei null_kraefte.mmm wäre die Meßdatei selbst und wird "
                         "nicht geschrieben\n");
        EXPECT_EQ(file("null_kraefte.txt"), recording);
        EXPECT_EQ(file("null_kraefte.mmo"), "0 0 0\r\n0 15 0\r\n0 0 0\r\n");
        fs::remove(folder / "null_kraefte.mmm");
        fs::remove(folder / "null_kraefte.mmo");
    }
}

}  // namespace
}  // namespace vordalix::test

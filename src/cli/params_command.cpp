// SPDX-License-Identifier: MIT
#include "cli/params_command.h"
#include "cli/message_texts.h"

#include <optional>

#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

// Loads a parameter file into an in-memory form, then either prints the form's pairs or saves them
// to another file. The words are sorted into an Invocation first, so that a wrong call ends before
// any parameter file is touched. Load and save share one evaluation state and one form, and any
// message the load recorded ends the run between them.
struct Invocation {
    std::optional<std::string> file;
    std::optional<std::string> output;
};

bool read_invocation(const std::vector<std::string>& args, Invocation& a)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--save") {
            // Refuses a second --save, one without a following word and an empty name. The
            // following word is taken as it stands, so "--save --x" names the output --x.
            if (a.output || i + 1 == args.size() || args[i + 1].empty())
                return false;
            a.output = args[++i];
        } else if (word.empty() || word.starts_with("--") || a.file) {
            // A second file name and any other word starting with -- end here.
            return false;
        } else {
            a.file = word;
        }
    }
    return true;
}

void write_pairs(const ParameterForm& form, std::ostream& out)
{
    for (const ParameterPair& pair : parameter_pairs()) {
        out << pair.key << '=';
        if (pair.kind == ParameterPair::Kind::box)
            out << (form.checked(pair.box) ? "TRUE" : "FALSE");
        else
            out << form.text(pair.field);
        out << '\n';
    }
}

}  // namespace

int params_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Invocation a;
    if (!read_invocation(args, a)) {
        err << message_text::params_invocation() << '\n';
        return 2;
    }
    const std::string file = a.file ? *a.file : parameter_file_path();

    auto s = make_evaluation_state();
    MemoryParameterForm form;
    ParameterLoadFacts facts;
    try {
        standard_werte_einlesen(*s, form, file, &facts);
    } catch (const AppError& e) {
        // Messages recorded before the exception come out ahead of the error that ended the load.
        for (const RecordedMessage& m : form.messages)
            err << message_caption(m.kind) << ": " << m.text << '\n';
        err << formatted("Fehler: %1$s", {load_failure_text(file, e, *s, facts)}) << '\n';
        return 1;
    }
    for (const RecordedMessage& m : form.messages)
        err << message_caption(m.kind) << ": " << m.text << '\n';
    // A load that returned normally but left a message still stops here, so an existing output
    // file is not replaced.
    if (!form.messages.empty())
        return 1;

    if (a.output) {
        try {
            standard_werte_speichern(*s, form, *a.output);
        } catch (const AppError& e) {
            err << formatted("Fehler: %1$s", {file_message(*a.output, e.what())}) << '\n';
            return 1;
        }
        return 0;
    }
    write_pairs(form, out);
    return 0;
}

}  // namespace vordalix

#include "cli/params_command.h"

#include <optional>

#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

constexpr const char* aufruf = "Aufruf: vordalix-cli params [DATEI] [--save AUSGABE]";

struct Invocation {
    std::optional<std::string> datei;
    std::optional<std::string> ausgabe;
};

bool read_invocation(const std::vector<std::string>& args, Invocation& a)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& wort = args[i];
        if (wort == "--save") {
            if (a.ausgabe || i + 1 == args.size() || args[i + 1].empty())
                return false;
            a.ausgabe = args[++i];
        } else if (wort.empty() || wort.starts_with("--") || a.datei) {
            return false;
        } else {
            a.datei = wort;
        }
    }
    return true;
}

void paare_ausgeben(const ParameterForm& form, std::ostream& out)
{
    for (const ParameterPair& paar : parameter_pairs()) {
        out << paar.key << '=';
        if (paar.kind == ParameterPair::Kind::box)
            out << (form.checked(paar.box) ? "TRUE" : "FALSE");
        else
            out << form.text(paar.feld);
        out << '\n';
    }
}

}  // namespace

int params_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Invocation a;
    if (!read_invocation(args, a)) {
        err << aufruf << '\n';
        return 2;
    }
    const std::string datei = a.datei ? *a.datei : standard_werte_pfad();

    auto s = make_evaluation_state();
    MemoryParameterForm form;
    try {
        standard_werte_einlesen(*s, form, datei);
    } catch (const AppError& e) {
        for (const RecordedMessage& m : form.messages)
            err << message_caption(m.kind) << ": " << m.text << '\n';
        err << "Fehler: " << visible_file_name(datei) << ": " << e.what() << '\n';
        return 1;
    }
    for (const RecordedMessage& m : form.messages)
        err << message_caption(m.kind) << ": " << m.text << '\n';
    if (!form.messages.empty())
        return 1;

    if (a.ausgabe) {
        try {
            standard_werte_speichern(*s, form, *a.ausgabe);
        } catch (const AppError& e) {
            err << "Fehler: " << visible_file_name(*a.ausgabe) << ": " << e.what() << '\n';
            return 1;
        }
        return 0;
    }
    paare_ausgeben(form, out);
    return 0;
}

}  // namespace vordalix

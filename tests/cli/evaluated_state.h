#pragma once
// The state a run leaves for a measurement file and a parameter file, computed in the
// test process to compare the program's diagram files with.
#include <memory>
#include <string>

#include "app/evaluation_run.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/evaluation_state.h"

namespace vordalix::test {

class StilleAnsicht : public RunView {
public:
    void memo1(Integer) override {}
    void memo2(Integer) override {}
    void memo3(Integer) override {}
    void fehler(const std::string&) override {}
    void berechnung_beginnt() override {}
    void fortschritt_zeigen(Integer) override {}
    void fortschritt_schritt() override {}
    void berechnung_fertig() override {}
    void berechnung_abgebrochen() override {}
};

// Parameters from the file (their boxes give the channels and the milling direction),
// then the run on the measurement file.
inline std::unique_ptr<EvaluationState> ausgewertet(const std::string& parameterdatei, const std::string& messdatei)
{
    auto s = make_evaluation_state();
    MemoryParameterForm form;
    standard_werte_einlesen(*s, form, parameterdatei);
    RunInputs eingaben;
    eingaben.dateiname = messdatei;
    eingaben.kanaele = {form.checked(Box::CheckBox1), form.checked(Box::CheckBox2), form.checked(Box::CheckBox3),
                        form.checked(Box::CheckBox4)};
    eingaben.richtung = form.checked(Box::CheckBox11)   ? Fraesrichtung::gegenlauf
                        : form.checked(Box::CheckBox12) ? Fraesrichtung::gleichlauf
                                                        : Fraesrichtung::keine;
    StilleAnsicht ansicht;
    auswertung_ausfuehren(*s, eingaben, ansicht);
    return s;
}

}  // namespace vordalix::test

// SPDX-License-Identifier: MIT
#pragma once
// The run's view on the main window: the result fields, the error box, "OK", the
// progress bar and the tab strip.
#include "run/evaluation_run.h"
#include "window/first_page.h"
#include "platform/platform.h"

#include <QString>

class QTabBar;

namespace vordalix {

class WindowRunView : public RunView {
public:
    WindowRunView(const FirstPage& page, QTabBar* tab_set, Platform& platform);
    // Closes the progress window of long work, however the run ended.
    ~WindowRunView() override;

    void memo1(Integer anzahl_datenpunkte_pro_kanal) override;
    void memo2(Integer anzahl_messpunkte_pro_kanal) override;
    void memo3(Integer evaluated_ratio) override;
    // Told in the tooltip of Memo2, beside the pairs evaluated; a new Memo2 clears it.
    void uncounted_pairs(Integer uncounted) override;
    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override;
    void computation_begins() override;
    void start(Integer max) override;
    void step() override;
    void computation_done() override;
    void computation_aborted() override;
    bool advance(WorkStage stage, std::int64_t done, std::int64_t total) override;
    // Puts back the result fields as they were before the run.
    void run_cancelled() override;

private:
    void release_button();

    const FirstPage& page_;
    QTabBar* tab_set_;
    Platform& platform_;
    bool button_had_focus_ = false;
    QString memo_texts_[3];
    QString memo2_hint_;
};

}  // namespace vordalix

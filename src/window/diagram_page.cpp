// SPDX-License-Identifier: MIT
#include "window/diagram_page.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "window/accessible_controls.h"
#include "window/accessible_text.h"
#include "window/density_description.h"
#include "window/qt_platform.h"
#include "window/message_texts.h"
#include "window/options_dialog.h"
#include "diagram/axis_labels.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram/metafile_diagram.h"
#include "export/output_kinds.h"
#include "run/run_record.h"
#include "state/program_identity.h"
#include "state/quoted_input.h"
#include "state/sha256.h"

namespace vordalix {

namespace {

// The platform as a paint event sees it: Qt must not open a modal box while it paints,
// so boxes are collected and shown once the event has ended; the cursor is the real one.
class DeferringPlatform : public Platform {
public:
    DeferringPlatform(Platform& real, std::vector<DiagramPage::Deferred>& boxes) : real_(real), boxes_(boxes) {}

    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override
    {
        boxes_.push_back({false, kind, text});
        return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    }
    void error_box(const std::string& error_text) override { boxes_.push_back({true, MessageKind::error, error_text}); }
    std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
    void set_busy(bool busy) override { real_.set_busy(busy); }
    void set_clipboard_picture(const Picture& picture) override { real_.set_clipboard_picture(picture); }
    bool work_progress(WorkStage stage, std::int64_t done, std::int64_t total) override
    {
        return real_.work_progress(stage, done, total);
    }
    void work_ended() override { real_.work_ended(); }

private:
    Platform& real_;
    std::vector<DiagramPage::Deferred>& boxes_;
};

// The resolution the metafile is measured with: that of the screen showing the page.
Integer screen_resolution(const QWidget* widget)
{
    const int dpi = widget != nullptr ? widget->logicalDpiX() : 0;
    return dpi > 0 ? dpi : screen_dpi;
}

// A screen reader takes the paint box for what it is, a picture.
QAccessibleInterface* paint_box_accessible(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<PaintBox*>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

namespace {

QComboBox* make_list(const char* name, const QStringList& items, int start, const char* hint, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(u8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(start);
    set_hint(box, ui_text(hint));
    box->setFixedWidth(89);
    return box;
}

}  // namespace

DiagramPage::DiagramPage(EvaluationState& s, Platform& platform, const TForm3& options, QWidget* parent)
    : QWidget(parent), s_(s), platform_(platform), options_(options)
{
    setObjectName(u8("Dichtediagramm"));
    static const bool picture_role = [] {
        QAccessible::installFactory(paint_box_accessible);
        return true;
    }();
    (void)picture_role;
    install_accessible_controls();
    PaintBox1_ = new PaintBox(this);
    PaintBox1_->setObjectName(u8("PaintBox1"));
    PaintBox1_->setFixedSize(535, 525);
    set_accessible_name(PaintBox1_, ui_text("Dichtediagramm"));
    PaintBox1_->setAccessibleDescription(ui_text(no_diagram_description));

    auto* Label24 = new QLabel(ui_text("Anzahl Graustufen"), this);
    Label24->setObjectName(u8("Label24"));
    ComboBox3_ = make_list(
        "ComboBox3", {u8("2"), u8("4"), u8("8"), u8("16"), u8("32"), u8("64"), u8("128"), u8("256")}, 2,
        gettext_noop("Maximal 256 Graustufen darstellbar. Aenderung der Vorgabewerte führt zur Farbausgabe"), this);
    auto* Label25 = new QLabel(ui_text("Skalierung"), this);
    Label25->setObjectName(u8("Label25"));
    ComboBox4_ = make_list("ComboBox4",
                           {qs(shown_label_interval("Automatisch")), qs(shown_label_interval("jedes 1.")),
                            qs(shown_label_interval("jedes 2.")), qs(shown_label_interval("jedes 3.")),
                            qs(shown_label_interval("jedes 4.")), qs(shown_label_interval("jedes 5.")),
                            qs(shown_label_interval("jedes 6.")), qs(shown_label_interval("jedes 7.")),
                            qs(shown_label_interval("jedes 8.")), qs(shown_label_interval("jedes 9.")),
                            qs(shown_label_interval("jedes 10."))},
                           0, gettext_noop("Intervallgröße der Achsenbeschriftung"), this);
    Label24->setBuddy(ComboBox3_);
    Label25->setBuddy(ComboBox4_);
    // The list and the line edit inside it, which holds the typed text.
    for (const auto& [list, label] : {std::pair{ComboBox3_.data(), Label24}, std::pair{ComboBox4_.data(), Label25}}) {
        set_accessible_name(list, label->text());
        set_accessible_name(list->lineEdit(), label->text());
    }

    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(0, 16, 0, 0);
    lists->setSpacing(3);
    lists->addWidget(Label24);
    lists->addWidget(ComboBox3_);
    lists->addSpacing(20);
    lists->addWidget(Label25);
    lists->addWidget(ComboBox4_);
    lists->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(10);
    grid->addWidget(PaintBox1_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addLayout(lists, 0, 1);
    grid->setColumnStretch(1, 1);

    // The change event of an editable list fires on every change of its text. Typed text
    // is taken as typed: an inline completion would turn "1" into "16" or "j" into
    // "jedes 1." before the user has finished typing.
    ComboBox3_->setCompleter(nullptr);
    ComboBox4_->setCompleter(nullptr);
    QObject::connect(ComboBox3_, &QComboBox::editTextChanged, this,
                     [this] { guarded(platform_, [this] { ComboBox3Change(); }); });
    QObject::connect(ComboBox4_, &QComboBox::editTextChanged, this,
                     [this] { guarded(platform_, [this] { ComboBox4Change(); }); });
    PaintBox1_->set_paint_hook([this](QPainter& painter) { PaintBox1Paint(painter); });
}

DiagramPage::~DiagramPage()
{
    if (PaintBox1_)
        PaintBox1_->set_paint_hook({});
}

std::string DiagramPage::text_ComboBox3() const { return ComboBox3_ ? ss(ComboBox3_->currentText()) : std::string(); }

// The list's text as the item it shows (the English "every 3." is "jedes 3.").
std::string DiagramPage::text_ComboBox4() const
{
    return ComboBox4_ ? label_interval_of_shown(ss(ComboBox4_->currentText())) : std::string();
}

Integer DiagramPage::read_grey_levels(Platform& messages)
{
    return read_grey_level_count(choice_, text_ComboBox3(), messages);
}

void DiagramPage::draw(Platform& messages)
{
    const BusyCursor busy(messages);
    const Integer count = read_grey_levels(messages);
    // On a screen of high density the paint box gets the diagram at the screen's own
    // resolution; the bitmap for the clipboard stays 535 × 525.
    const double device_ratio = PaintBox1_ ? PaintBox1_->devicePixelRatioF() : 1.0;
    vordalix::bitmap_zeichnen(s_, count, text_ComboBox4(), device_ratio);
    // Each drawing tells a screen reader what the picture now shows.
    if (PaintBox1_)
        PaintBox1_->setAccessibleDescription(qs(diagram_description(s_)));
}

void DiagramPage::show_image(QPainter& painter) const
{
    if (const QImage* image = diagram_screen_image(s_))
        painter.drawImage(0, 0, *image);
    else if (PaintBox1_)
        painter.fillRect(PaintBox1_->rect(), Qt::white);
}

void DiagramPage::bitmap_zeichnen()
{
    try {
        draw(platform_);
    } catch (const AppError& e) {
        // Reported by the caller; the repaints that follow (one comes while its box is
        // open) fail the same way and stay quiet.
        last_paint_error_ = e.what();
        throw;
    }
    last_paint_error_.reset();
    if (!PaintBox1_)
        return;
    // The picture just drawn goes onto the paint box now, without a second drawing.
    shows_new_image_ = true;
    PaintBox1_->repaint();
    shows_new_image_ = false;
}

void DiagramPage::PaintBox1Paint(QPainter& painter)
{
    if (shows_new_image_) {
        show_image(painter);
        return;
    }
    std::vector<Deferred> boxes;
    DeferringPlatform painting(platform_, boxes);
    const bool succeeded = guarded(painting, [&] { draw(painting); });
    show_image(painter);

    if (succeeded) {
        last_paint_error_.reset();
    } else if (!boxes.empty() && boxes.back().error_box_of) {
        // The error stays as long as its cause: only its first repaint reports it.
        if (last_paint_error_ == boxes.back().text)
            boxes.pop_back();
        else
            last_paint_error_ = boxes.back().text;
    }
    show_after_painting(std::move(boxes));
}

void DiagramPage::show_after_painting(std::vector<Deferred> fresh)
{
    if (fresh.empty())
        return;
    for (Deferred& box : fresh)
        deferred_.push_back(std::move(box));
    if (display_planned_)
        return;
    display_planned_ = true;
    QTimer::singleShot(0, this, [this] { show_deferred(); });
}

void DiagramPage::show_deferred()
{
    display_planned_ = false;
    std::vector<Deferred> boxes = std::move(deferred_);
    deferred_.clear();
    guarded(platform_, [&] {
        for (const Deferred& box : boxes) {
            if (box.error_box_of)
                platform_.error_box(box.text);
            else
                platform_.message(box.kind, box.text, Buttons::ok);
        }
    });
}

void DiagramPage::ComboBox3Change()
{
    if (choose_grey_level_count(s_, choice_, text_ComboBox3(), platform_))
        bitmap_zeichnen();
}

void DiagramPage::ComboBox4Change()
{
    choose_label_interval(s_, text_ComboBox4());
    bitmap_zeichnen();
}

FigureSettings DiagramPage::save_figure_as(const std::string& file_name, FigureFormat format, const std::string& title,
                                           Language language, std::optional<std::int64_t> time)
{
    const BusyCursor busy(platform_);
    const Integer count = read_grey_levels(platform_);
    // The figure names its origin: the program, the measurement file and its SHA-256
    // (left out when the file cannot be read now), and the time as a PDF's date.
    FigureProvenance provenance{std::string("Vordalix ") + program_version(),
                                visible_file_name(std::filesystem::path(s_.messdatei).filename().string()),
                                {},
                                time ? *time : record_time_now()};
    try {
        provenance.input_sha256 = file_fingerprint(s_.messdatei).sha256;
    } catch (const AppError&) {
        // A file gone since the run leaves its figure without a digest.
    }
    vordalix::save_figure(s_, count, text_ComboBox4(), title, file_name, format, language, &provenance);
    return {count, text_ComboBox4()};
}

void DiagramPage::Kopieren1Click()
{
    if (diagram_image(s_) == nullptr)
        throw AppError(message_text::no_clipboard_picture());
    platform_.set_clipboard_picture(*s_.diagramm_bitmap);
    if (!options_.picture_in_file())
        return;
    const BusyCursor busy(platform_);
    const Integer count = read_grey_levels(platform_);
    const MetafilePicture& metafile = metafile_zeichnen(s_, count, text_ComboBox4(),
                                                        screen_resolution(PaintBox1_.data()));
    save_metafile(metafile, output_file_name(s_.datei_stamm, OutputKind::wmf));
}

}  // namespace vordalix

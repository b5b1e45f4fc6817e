// SPDX-License-Identifier: MIT
#include "cli/serialized_pictures.h"

#include <mutex>

namespace vordalix {

namespace {

// Wraps another PictureWriter and passes each call on while holding one mutex, so threads that
// share the wrapper draw one after the other. The arguments go through unchanged, and an exception
// from the inner writer releases the lock on its way out.
class SerializedPictures : public PictureWriter {
public:
    explicit SerializedPictures(std::unique_ptr<PictureWriter> writer) : writer_(std::move(writer)) {}

    void write_png(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& file_name,
                   const FigureProvenance* provenance) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        writer_->write_png(s, count, text_ComboBox4, file_name, provenance);
    }

    void write_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                      const std::string& file_name, OutputKind kind, Language language,
                      const FigureProvenance* provenance) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        writer_->write_figure(s, count, text_ComboBox4, title, file_name, kind, language, provenance);
    }

private:
    std::unique_ptr<PictureWriter> writer_;
    // Shared by both methods, so a PNG and a figure cannot be drawn at the same time either.
    std::mutex lock_;
};

}  // namespace

std::unique_ptr<PictureWriter> serialized(std::unique_ptr<PictureWriter> writer)
{
    // Without this test the wrapper would hide the missing writer and dereference null on its
    // first call.
    if (writer == nullptr)
        return nullptr;
    return std::make_unique<SerializedPictures>(std::move(writer));
}

}  // namespace vordalix

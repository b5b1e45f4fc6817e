// SPDX-License-Identifier: MIT
#include "export/export_layouts.h"

#include <memory>
#include <string_view>

#include "export/output_kinds.h"

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/single_text_cache.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// The layout's text made piece by piece in one buffer of fixed size, a group of lines at
// a time (the lines of one j), so that even the largest file is never held whole. Each
// value is copied from a cache of texts: the class values repeat on every line and most
// cells hold 0 or a small count.
class LayoutPieces {
public:
    LayoutPieces(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
        : layout_(layout),
          m_(m),
          n_(checked_size(n)),
          progress_(progress),
          first_(layout == ExportLayout::with_legend ? 1 : 2),
          j_(first_)
    {}

    // The next lines, empty after the last.
    std::string_view next()
    {
        char* const begin = buffer_.get();
        end_ = begin;
        while (j_ <= n_ && static_cast<std::size_t>(end_ - begin) + group_room() <= buffer_size) {
            if (layout_ == ExportLayout::value_triples)
                value_triples(j_);
            else
                matrix_line(j_);
            ++j_;
            if (progress_ != nullptr)
                progress_->step();
        }
        return {begin, static_cast<std::size_t>(end_ - begin)};
    }

    // At least the length of the whole text: room for every group.
    std::size_t size_bound() const
    {
        return n_ >= first_ ? static_cast<std::size_t>(n_ - first_ + 1) * group_room() : 0;
    }

private:
    static constexpr std::size_t value_room = SingleTextCache::longest_text + 1;  // a text and its blank
    static constexpr std::size_t buffer_size = std::size_t{1} << 16;
    // The largest group, the .mlg lines of one j, fits in the buffer.
    static_assert(4 * max_matrix_size * value_room <= buffer_size);

    static Integer checked_size(Integer n)
    {
        if (!fits_matrices(n))
            throw AppError(message_text::too_many_classes);
        return n;
    }

    // Room for one group: its values, the line ends' second characters, and the stores
    // of the last value that reach past its text.
    std::size_t group_room() const
    {
        const auto per_line = static_cast<std::size_t>(n_ - first_ + 1);
        const std::size_t values = layout_ == ExportLayout::value_triples ? 3 * per_line : per_line;
        const std::size_t lines = layout_ == ExportLayout::value_triples ? per_line : 1;
        return values * value_room + lines + SingleTextCache::longest_text;
    }

    // The value and a blank after it; the blank after a line's last value becomes its CR.
    void value(Single v)
    {
        end_ = cache_.put(end_, v);
        *end_++ = ' ';
    }
    // Every line has a value.
    void end_line()
    {
        end_[-1] = '\r';
        *end_++ = '\n';
    }

    // .mlg: for i = 2..n one line "M[i,1] M[1,j] M[i,j]".
    void value_triples(Integer j)
    {
        for (Integer i = 2; i <= n_; ++i) {
            value(m_(i, 1));
            value(m_(1, j));
            value(m_(i, j));
            end_line();
        }
    }

    // .mmm and .mmo: the line M[first,j] .. M[n,j].
    void matrix_line(Integer j)
    {
        for (Integer i = first_; i <= n_; ++i)
            value(m_(i, j));
        end_line();
    }

    ExportLayout layout_;
    const DensityMatrix& m_;
    Integer n_;
    Progress* progress_;
    Integer first_;                                          // the first row and column written
    Integer j_;                                              // the next group
    std::unique_ptr<char[]> buffer_{new char[buffer_size]};  // not cleared: only written bytes are read
    char* end_ = nullptr;
    SingleTextCache cache_{write_single_real_text};
};

}  // namespace

const char* export_extension(ExportLayout layout) { return output_kind_info(output_kind_of(layout)).extension; }

std::string export_text(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
{
    LayoutPieces pieces(layout, m, n, progress);
    std::string file;
    file.reserve(pieces.size_bound());  // one allocation; only the written part is touched
    for (std::string_view piece = pieces.next(); !piece.empty(); piece = pieces.next())
        file += piece;
    return file;
}

void write_export(const std::string& path, ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
{
    LayoutPieces pieces(layout, m, n, progress);
    write_file_replacing(path, [&] { return pieces.next(); });
}

}  // namespace vordalix

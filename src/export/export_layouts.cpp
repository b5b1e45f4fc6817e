// SPDX-License-Identifier: MIT
#include "export/export_layouts.h"

#include <memory>
#include <string_view>

#include "export/output_kinds.h"

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/single_text_cache.h"
#include "state/single_text_list.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// The layout's text made piece by piece in one buffer of fixed size, a group of lines at
// a time (the lines of one j), so that even the largest file is never held whole. Each
// value's text is copied, never converted again: the class values (row 1 and column 1)
// from lists converted once, the cells from a cache, since most hold 0 or a small count.
// The lines are written through a local end, which the compiler keeps in a register: the
// text's stores could otherwise alias every member and force them to be read again.
class LayoutPieces {
public:
    LayoutPieces(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
        : layout_(layout),
          m_(m),
          n_(checked_size(n)),
          progress_(progress),
          first_(layout == ExportLayout::with_legend ? 1 : 2),
          j_(first_),
          first_classes_(write_single_real_text, 2, layout == ExportLayout::without_legend ? 1 : n_,
                         [&](Integer i) { return m(i, 1); }),
          second_classes_(write_single_real_text, 2, layout == ExportLayout::without_legend ? 1 : n_,
                          [&](Integer j) { return m(1, j); })
    {}

    // The next lines, empty after the last.
    std::string_view next()
    {
        char* const begin = buffer_.get();
        char* end = begin;
        while (j_ <= n_ && static_cast<std::size_t>(end - begin) + group_room() <= buffer_size) {
            if (layout_ == ExportLayout::value_triples)
                end = value_triples(end, j_);
            else
                end = matrix_line(end, j_);
            ++j_;
            if (progress_ != nullptr)
                progress_->step();
        }
        return {begin, static_cast<std::size_t>(end - begin)};
    }

    // At least the length of the whole text: room for every group.
    std::size_t size_bound() const
    {
        return n_ >= first_ ? static_cast<std::size_t>(n_ - first_ + 1) * group_room() : 0;
    }

private:
    static constexpr std::size_t value_room = longest_single_text + 1;  // a text and its blank
    static constexpr std::size_t buffer_size = std::size_t{1} << 16;
    // The largest group, the .mlg lines of one j, fits in the buffer.
    static_assert(4 * max_matrix_size * value_room <= buffer_size);

    static Integer checked_size(Integer n)
    {
        if (!fits_matrices(n))
            throw AppError(message_text::too_many_classes());
        return n;
    }

    // Room for one group: its values, the line ends' second characters, and the stores
    // of the last value that reach past its text.
    std::size_t group_room() const
    {
        const auto per_line = static_cast<std::size_t>(n_ - first_ + 1);
        const std::size_t values = layout_ == ExportLayout::value_triples ? 3 * per_line : per_line;
        const std::size_t lines = layout_ == ExportLayout::value_triples ? per_line : 1;
        return values * value_room + lines + longest_single_text;
    }

    // .mlg: for i = 2..n one line "M[i,1] M[1,j] M[i,j]". The text of M[1,j] is copied
    // into a local, which the compiler keeps in registers.
    char* value_triples(char* out, Integer j)
    {
        const Integer n = n_;
        const DensityMatrix& m = m_;
        const KeptSingleText second_class = second_classes_.at(j);
        const KeptSingleText* first_class = &first_classes_.at(2);
        for (Integer i = 2; i <= n; ++i, ++first_class) {
            out = first_class->put(out);
            *out++ = ' ';
            out = second_class.put(out);
            *out++ = ' ';
            out = cells_.put(out, m(i, j));
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
        }
        return out;
    }

    // .mmm and .mmo: the line M[first,j] .. M[n,j], every value followed by a blank, the
    // last one's becoming the CR.
    char* matrix_line(char* out, Integer j)
    {
        const Integer n = n_;
        Integer i = first_;
        if (j == 1) {
            out = cells_.put(out, m_(1, 1));
            *out++ = ' ';
            for (i = 2; i <= n; ++i) {
                out = first_classes_.at(i).put(out);
                *out++ = ' ';
            }
        } else {
            if (i == 1) {
                out = second_classes_.at(j).put(out);
                *out++ = ' ';
                i = 2;
            }
            const DensityMatrix& m = m_;
            for (; i <= n; ++i) {
                out = cells_.put(out, m(i, j));
                *out++ = ' ';
            }
        }
        out[-1] = '\r';
        *out++ = '\n';
        return out;
    }

    ExportLayout layout_;
    const DensityMatrix& m_;
    Integer n_;
    Progress* progress_;
    Integer first_;                                          // the first row and column written
    Integer j_;                                              // the next group
    std::unique_ptr<char[]> buffer_{new char[buffer_size]};  // not cleared: only written bytes are read
    SingleTextCache cells_{write_single_real_text};
    // The class values M[i,1] and M[1,j] for i, j = 2..n; none for .mmo, which has no legend.
    SingleTextList first_classes_;
    SingleTextList second_classes_;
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

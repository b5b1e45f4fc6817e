// SPDX-License-Identifier: MIT
#include "export/csv_table.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "state/single_text_cache.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// A count is a whole number in its Single cell; written without a fraction. A value no
// count reaches (beyond 10^15, where every Single is whole) keeps its exponent form
// rather than being converted to an integer it does not fit.
template <char point>
std::size_t write_count_text(char* out, Single value)
{
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 1e15f)
        return write_shortest_single_text(out, value, point);
    return static_cast<std::size_t>(
        std::to_chars(out, out + SingleTextCache::converter_room, static_cast<long long>(value)).ptr - out);
}

template <char point>
std::size_t write_number_text(char* out, Single value)
{
    return write_shortest_single_text(out, value, point);
}

// The table made piece by piece in one buffer of fixed size: the header, then the rows
// of one first class at a time, so that the table is never held whole. Class values and
// percentages repeat from row to row, and most counts are 0 or small: their texts come
// from caches. The German form has the decimal comma in place of the point; no other
// character of a number text is a comma or a semicolon, so no field needs quotes.
class CsvPieces {
public:
    CsvPieces(const EvaluationState& s, CsvForm form)
        : s_(s),
          n_(matrix_size_within_bounds(s.matrix_groesse)),
          separator_(form == CsvForm::german ? ';' : ','),
          numbers_(form == CsvForm::german ? write_number_text<','> : write_number_text<'.'>),
          counts_(form == CsvForm::german ? write_count_text<','> : write_count_text<'.'>)
    {}

    // The next rows (the header first), empty after the last.
    std::string_view next()
    {
        char* const begin = buffer_.get();
        end_ = begin;
        if (!header_given_) {
            header();
            header_given_ = true;
        }
        while (i_ <= n_ && static_cast<std::size_t>(end_ - begin) + group_room() <= buffer_size) {
            rows(i_);
            ++i_;
        }
        return {begin, static_cast<std::size_t>(end_ - begin)};
    }

    // At least the length of the whole table: the header and room for every group.
    std::size_t size_bound() const
    {
        return std::strlen(csv_header) + 2 + (n_ >= 2 ? static_cast<std::size_t>(n_ - 1) * group_room() : 0);
    }

private:
    static constexpr std::size_t row_room = 4 * (SingleTextCache::longest_text + 1) + 1;
    static constexpr std::size_t buffer_size = std::size_t{1} << 16;
    // The rows of one first class, with the header, fit in the buffer.
    static_assert((max_matrix_size + 1) * row_room <= buffer_size);

    // Room for the rows of one first class and the stores that reach past the last text.
    std::size_t group_room() const
    {
        return static_cast<std::size_t>(n_ - 1) * row_room + SingleTextCache::longest_text;
    }

    void header()
    {
        for (const char* c = csv_header; *c != '\0'; ++c)
            *end_++ = *c == ',' ? separator_ : *c;
        *end_++ = '\r';
        *end_++ = '\n';
    }

    // The first component's classes stand in column 1 (rising with i), the second's in
    // row 1 (falling with j): rising second classes run j from n down to 2.
    void rows(Integer i)
    {
        for (Integer j = n_; j >= 2; --j) {
            end_ = numbers_.put(end_, s_.dichte_matrix(i, 1));
            *end_++ = separator_;
            end_ = numbers_.put(end_, s_.dichte_matrix(1, j));
            *end_++ = separator_;
            end_ = counts_.put(end_, s_.dichte_matrix(i, j));
            *end_++ = separator_;
            end_ = numbers_.put(end_, s_.dichte_matrix_normiert(i, j));
            *end_++ = '\r';
            *end_++ = '\n';
        }
    }

    const EvaluationState& s_;
    Integer n_;
    char separator_;
    bool header_given_ = false;
    Integer i_ = 2;  // the next first class
    SingleTextCache numbers_;
    SingleTextCache counts_;
    std::unique_ptr<char[]> buffer_{new char[buffer_size]};  // not cleared: only written bytes are read
    char* end_ = nullptr;
};

}  // namespace

std::string csv_text(const EvaluationState& s, CsvForm form)
{
    CsvPieces pieces(s, form);
    std::string text;
    text.reserve(pieces.size_bound());  // one allocation; only the written part is touched
    for (std::string_view piece = pieces.next(); !piece.empty(); piece = pieces.next())
        text += piece;
    return text;
}

void write_csv(const std::string& path, const EvaluationState& s, CsvForm form)
{
    CsvPieces pieces(s, form);
    write_file_replacing(path, [&] { return pieces.next(); });
}

}  // namespace vordalix

// SPDX-License-Identifier: MIT
#include "export/csv_table.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "state/single_text_cache.h"
#include "state/single_text_list.h"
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
    return static_cast<std::size_t>(std::to_chars(out, out + single_converter_room, static_cast<long long>(value)).ptr
                                    - out);
}

template <char point>
std::size_t write_number_text(char* out, Single value)
{
    return write_shortest_single_text(out, value, point);
}

// The text of convert in double quotes. No number text holds a quote, so none is doubled.
template <SingleConverter convert>
std::size_t write_quoted(char* out, Single value)
{
    out[0] = '"';
    const std::size_t length = convert(out + 1, value);
    out[length + 1] = '"';
    return length + 2;
}

// The table made piece by piece in one buffer of fixed size: the header, then the rows
// of one first class at a time, so that the table is never held whole. Each text is
// copied, never converted again: the class values from lists converted once, the counts
// and percentages, most of them 0 or small, from caches, the German form's with their
// quotes. The German form has the decimal comma in place of the point. The rows are
// written through a local end, which the compiler keeps in a register: the text's stores
// could otherwise alias every member.
class CsvPieces {
public:
    CsvPieces(const EvaluationState& s, CsvForm form)
        : s_(s),
          n_(matrix_size_within_bounds(s.matrix_groesse)),
          german_(form == CsvForm::german),
          numbers_(number_converter(form)),
          counts_(german_ ? write_quoted<write_count_text<','>> : write_count_text<'.'>),
          first_classes_(number_converter(form), 2, n_, [&](Integer i) { return s.dichte_matrix(i, 1); }),
          second_classes_(number_converter(form), 2, n_, [&](Integer j) { return s.dichte_matrix(1, j); })
    {}

    // The next rows (the header first), empty after the last.
    std::string_view next()
    {
        char* const begin = buffer_.get();
        char* end = begin;
        if (!header_given_) {
            end = header(end);
            header_given_ = true;
        }
        while (i_ <= n_ && static_cast<std::size_t>(end - begin) + group_room() <= buffer_size) {
            end = rows(end, i_);
            ++i_;
        }
        return {begin, static_cast<std::size_t>(end - begin)};
    }

    // At least the length of the whole table: the header and room for every group.
    std::size_t size_bound() const
    {
        return 2 * std::strlen(csv_header) + 2 + (n_ >= 2 ? static_cast<std::size_t>(n_ - 1) * group_room() : 0);
    }

private:
    static constexpr std::size_t row_room = 4 * (longest_single_text + 1) + 1;
    static constexpr std::size_t buffer_size = std::size_t{1} << 16;
    // The rows of one first class, with the header, fit in the buffer.
    static_assert((max_matrix_size + 1) * row_room <= buffer_size);

    static SingleConverter number_converter(CsvForm form)
    {
        return form == CsvForm::german ? write_quoted<write_number_text<','>> : write_number_text<'.'>;
    }

    // Room for the rows of one first class and the stores that reach past the last text.
    std::size_t group_room() const { return static_cast<std::size_t>(n_ - 1) * row_room + longest_single_text; }

    // The German form's header names stand in quotes like every other field.
    char* header(char* out) const
    {
        if (german_)
            *out++ = '"';
        for (const char* c = csv_header; *c != '\0'; ++c) {
            if (*c != ',') {
                *out++ = *c;
            } else if (german_) {
                *out++ = '"';
                *out++ = ';';
                *out++ = '"';
            } else {
                *out++ = ',';
            }
        }
        if (german_)
            *out++ = '"';
        *out++ = '\r';
        *out++ = '\n';
        return out;
    }

    // The first component's classes stand in column 1 (rising with i), the second's in
    // row 1 (falling with j): rising second classes run j from n down to 2. The text of
    // the first class is copied into a local, which the compiler keeps in registers.
    char* rows(char* out, Integer i)
    {
        const char separator = german_ ? ';' : ',';
        const DensityMatrix& counts = s_.dichte_matrix;
        const DensityMatrix& percentages = s_.dichte_matrix_normiert;
        const KeptSingleText first_class = first_classes_.at(i);
        const KeptSingleText* second_class = &second_classes_.at(n_) + 1;
        for (Integer j = n_; j >= 2; --j) {
            out = first_class.put(out);
            *out++ = separator;
            out = (--second_class)->put(out);
            *out++ = separator;
            out = counts_.put(out, counts(i, j));
            *out++ = separator;
            out = numbers_.put(out, percentages(i, j));
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
        }
        return out;
    }

    const EvaluationState& s_;
    Integer n_;
    bool german_;
    bool header_given_ = false;
    Integer i_ = 2;  // the next first class
    SingleTextCache numbers_;
    SingleTextCache counts_;
    // The class values dichte_matrix(i, 1) and dichte_matrix(1, j) for i, j = 2..n.
    SingleTextList first_classes_;
    SingleTextList second_classes_;
    std::unique_ptr<char[]> buffer_{new char[buffer_size]};  // not cleared: only written bytes are read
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

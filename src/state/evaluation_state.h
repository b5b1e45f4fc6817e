// SPDX-License-Identifier: MIT
#pragma once
// The evaluation state: every item an evaluation needs and produces, in one record
// that the operations take by reference. Its arrays are allocated with the record
// (make one with make_evaluation_state()); the samples and the force pairs grow when a
// long recording needs more room and keep it for the next run.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/page_memory.h"
#include "state/picture.h"
#include "state/real.h"
#include "state/storage_types.h"

namespace vordalix {

// At most 2^24 samples per channel: up to there every count stays a whole number that a
// Single cell holds exactly (a count never exceeds the pairs evaluated).
inline constexpr Integer max_values_per_channel = Integer{1} << 24;
// The reader takes at most the values of four full channels.
inline constexpr Integer max_file_values = 4 * max_values_per_channel;
inline constexpr Integer max_force_pairs = max_values_per_channel;
// The room allocated with the state: recordings up to this size never allocate in a run.
inline constexpr Integer initial_values = 65536;
inline constexpr Integer initial_pairs = 32768;
// The matrices have 201 rows and columns for at most 200 classes per axis: row 1 and
// column 1 hold the class values, rows and columns 2..n the counts, so a matrix size
// (matrix_groesse, n) is the class count plus that legend row.
inline constexpr Integer max_matrix_size = 201;
// Whether a size fits the matrices: the one rule for the class count, for a size and for
// the quotient a size is the integer part of (matrix_quotient). A quotient is compared as
// it is, before truncation: its integer part is at most 201 exactly when it is below 202,
// and one beyond the Integer range is refused too. A NaN never fits.
constexpr bool fits_matrices(Extended size) { return size < static_cast<Extended>(max_matrix_size + 1); }
inline constexpr Integer colour_count = 256;
// An array indexed from 1, as every item of the state is.
template <class T, std::size_t N>
struct OneBasedArray {
    std::array<T, N> data{};
    T& operator[](Integer k)
    {
        assert(k >= 1 && static_cast<std::size_t>(k) <= N);
        return data[static_cast<std::size_t>(k - 1)];
    }
    const T& operator[](Integer k) const
    {
        assert(k >= 1 && static_cast<std::size_t>(k) <= N);
        return data[static_cast<std::size_t>(k - 1)];
    }
    static constexpr Integer size() { return static_cast<Integer>(N); }
};

// An array indexed from 1 with room for at least its initial entries, growing to what a
// long recording needs; the room stays for the next run. New room reads 0, so entries
// above those a run wrote hold values of an earlier run or 0.
template <class T>
class GrowingArray {
public:
    explicit GrowingArray(Integer initial) : data_(static_cast<std::size_t>(initial)) {}
    T& operator[](Integer k)
    {
        assert(k >= 1 && k <= size());
        return data_[static_cast<std::size_t>(k - 1)];
    }
    const T& operator[](Integer k) const
    {
        assert(k >= 1 && k <= size());
        return data_[static_cast<std::size_t>(k - 1)];
    }
    Integer size() const { return static_cast<Integer>(data_.size()); }
    // The entries put() can add without moving the others.
    Integer capacity() const { return static_cast<Integer>(data_.capacity()); }
    // Entry k := value, growing by one entry when k is the first beyond the room.
    void put(Integer k, const T& value)
    {
        if (k > size()) {
            assert(k == size() + 1);
            const T* const before = data_.data();
            data_.push_back(value);
            after_growth(before);
        } else {
            (*this)[k] = value;
        }
    }
    // Entries size() + 1 .. size() + n := values[0 .. n − 1].
    void append(const T* values, Integer n)
    {
        const T* const before = data_.data();
        data_.insert(data_.end(), values, values + n);
        after_growth(before);
    }
    // Entries size() + 1 .. size() + n := the first n entries of from, which is left
    // empty. The entries go over a piece at a time, and the memory of each piece of from
    // goes back to the system once it is copied, so that the two together never hold
    // much more than the entries once.
    void append_taking(GrowingArray& from, Integer n)
    {
        constexpr Integer piece = Integer{1} << 19;  // 2 MB of Singles
        const bool large = from.data_.capacity() * sizeof(T) >= large_page_block_bytes;
        for (Integer done = 0; done < n; done += piece) {
            const Integer count = std::min(piece, n - done);
            append(from.begin() + done, count);
            if (large)
                release_block_pages(from.begin() + done, static_cast<std::size_t>(count) * sizeof(T));
        }
        from = GrowingArray(0);
    }
    // Room for at least n entries; what is stored stays.
    void grow_to(Integer n)
    {
        if (n > size()) {
            const T* const before = data_.data();
            data_.resize(static_cast<std::size_t>(n));
            after_growth(before);
        }
    }
    // Address space for n entries, not yet touched (so not yet memory in use): the reader
    // reserves what the file's size allows, and put() then never moves the entries.
    void reserve(Integer n)
    {
        const T* const before = data_.data();
        data_.reserve(static_cast<std::size_t>(n));
        after_growth(before);
    }
    T* begin() { return data_.data(); }
    const T* begin() const { return data_.data(); }

private:
    // An array that has moved out of its room (a long recording) leaves the room unused:
    // its memory, and the rest of the state's shared page, go back to the system.
    void after_growth(const T* before)
    {
        if (data_.data() != before && before != nullptr)
            give_back_unused_block_memory();
    }

    std::vector<T, PageAllocator<T>> data_;
};

struct ForcePair {
    Single first = 0;
    Single second = 0;
};

// array[1..201, 1..201] of Single, stored row after row (first index = row).
class DensityMatrix {
public:
    Single& operator()(Integer i, Integer j)
    {
        assert(i >= 1 && i <= max_matrix_size && j >= 1 && j <= max_matrix_size);
        return cells_[index(i, j)];
    }
    Single operator()(Integer i, Integer j) const
    {
        assert(i >= 1 && i <= max_matrix_size && j >= 1 && j <= max_matrix_size);
        return cells_[index(i, j)];
    }
    Single* row(Integer i) { return &cells_[index(i, 1)]; }
    const Single* row(Integer i) const { return &cells_[index(i, 1)]; }

private:
    static std::size_t index(Integer i, Integer j)
    {
        return static_cast<std::size_t>(i - 1) * max_matrix_size + static_cast<std::size_t>(j - 1);
    }
    std::array<Single, static_cast<std::size_t>(max_matrix_size) * max_matrix_size> cells_{};
};

// A colour value: red in the lowest byte, then green, then blue, top byte 0.
using Colour = std::uint32_t;

// The channel boxes CheckBox1 .. CheckBox4 of the first page.
struct Channels {
    bool channel1 = true;
    bool channel2 = true;
    bool channel3 = false;
    bool channel4 = false;
};

// The milling-direction boxes CheckBox11 (up-milling) and CheckBox12 (down-milling).
enum class MillingDirection { up_milling, down_milling, none };

// The parameters of an evaluation as the first page holds them, with their validity
// flags and the readiness flag: one record, so that a batch hands them from one state to
// the next in one assignment.
struct Parameters {
    Integer kx = 0;
    Integer ky = 0;
    Real Tmess;
    Real dichte_min;
    Real dichte_max;
    Real dichte_schrittweite;
    Integer zaehnezahl = 0;
    Real bohrungsdurchmesser;
    Real fraeserdurchmesser;
    Real schnittgeschwindigkeit;
    Real zahnvorschub;

    // Validity flags.
    bool dichte_min_ok = false;
    bool dichte_max_ok = false;
    bool dichte_schrittweite_ok = false;
    bool kx_ok = false;
    bool ky_ok = false;
    bool zaehnezahl_ok = false;
    bool bohrungsdurchmesser_ok = false;
    bool fraeserdurchmesser_ok = false;
    bool schnittgeschwindigkeit_ok = false;
    bool zahnvorschub_ok = false;
    bool Tmess_ok = false;
    bool parameter_ok = false;
};

struct EvaluationState : Parameters {
    // The record takes whole pages of its own, mapped at once: a run writes all of it.
    static void* operator new(std::size_t bytes) { return allocate_block(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { release_block(p, bytes); }

    // The verdicts of the last field check.
    bool real_eingabe_ok = false;
    bool integer_eingabe_ok = false;

    // Measurement data.
    std::string messdatei;  // the measurement file's name as chosen, the one holder of it
    std::string datei_stamm;
    Real abtast_frequenz;
    Real start_zeit;
    Integer anzahl_werte = 0;
    GrowingArray<Single> messwerte{initial_values};
    Integer anzahl_datenpunkte_pro_kanal = 0;
    Integer anzahl_messpunkte_pro_kanal = 0;

    // Transformation.
    Real start_winkel;
    Real winkel_bereich;
    GrowingArray<ForcePair> kraftpaare{initial_pairs};

    // Density matrices.
    Integer matrix_groesse = 0;
    DensityMatrix dichte_matrix;
    DensityMatrix dichte_matrix_normiert;
    // Of the pairs of the last count, those counted in no cell: a component outside the
    // range or in the gap between two classes (written by dichte_matrix_berechnen).
    Integer uncounted_pairs = 0;

    // Diagram settings and objects.
    Integer anzahl_graustufen = 0;
    Integer beschriftungs_intervall = 0;
    Integer skalierung_mitte = 0;
    Real dichte_stufe;
    OneBasedArray<Colour, colour_count> graustufen;
    std::unique_ptr<Picture> diagramm_bitmap;
    std::unique_ptr<Picture> diagramm_metafile;
};

// The parameters of s := p, the rest of the state as it is: the one assignment of a
// batch's or a caller's parameters to a state.
inline void take_parameters(EvaluationState& s, const Parameters& p) { static_cast<Parameters&>(s) = p; }

// The state is large (about 850 kB with the room for 65536 samples); it lives on the heap.
std::unique_ptr<EvaluationState> make_evaluation_state();

// (dichte_max − dichte_min) / dichte_schrittweite + 2.0 in extended precision.
Extended matrix_quotient(Real dichte_min, Real dichte_max, Real dichte_schrittweite);
// The matrix-size rule: the integer part of matrix_quotient.
Integer compute_matrix_size(Real dichte_min, Real dichte_max, Real dichte_schrittweite);
// Stores the size that the state's class range and width give and returns it: the one
// place where matrix_groesse is written.
Integer store_matrix_size(EvaluationState& s);
// The rows and columns of the matrices that a size reaches: a size above the 201 the
// matrices hold reads as 201. Every reader that walks the matrices goes through it.
inline Integer matrix_size_within_bounds(Integer matrix_groesse) { return std::min(matrix_groesse, max_matrix_size); }
// The matrices as a reader takes them: size rows and columns as matrix_size_within_bounds
// gives them (row and column 1 hold the class values) and the classes per axis, size − 1
// and never fewer than none. The one owner of the class count.
struct MatrixExtent {
    Integer size = 0;
    Integer classes = 0;
};
inline MatrixExtent matrix_extent(Integer matrix_groesse)
{
    const Integer size = matrix_size_within_bounds(matrix_groesse);
    return {size, std::max<Integer>(size - 1, 0)};
}

// Fills the grey ramp: entry k holds the grey 256 − k (entry 1 white, entry 256 black).
void graustufen_berechnen(EvaluationState& s);

}  // namespace vordalix

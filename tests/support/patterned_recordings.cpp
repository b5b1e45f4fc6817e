// SPDX-License-Identifier: MIT
// Writes the patterned test recordings from their formulas into the folder given as the
// only argument (one subfolder per test area). Run at build time, so that the tests
// read files that a formula makes rather than thousands of stored lines.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "measurement_file_builder.h"

namespace {

using vordalix::test::MeasurementFileBuilder;

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Normally distributed numbers as Python's random.Random(seed).gauss draws them
// (MT19937 seeded by array, 53-bit uniforms, Box-Muller with the second value kept),
// so that the scattered recording keeps the values it was first made with.
class PythonGauss {
public:
    explicit PythonGauss(std::uint32_t seed)
    {
        mt_[0] = 19650218U;
        for (std::uint32_t k = 1; k < 624; ++k)
            mt_[k] = 1812433253U * (mt_[k - 1] ^ (mt_[k - 1] >> 30)) + k;
        std::uint32_t i = 1;
        for (int k = 624; k > 0; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + seed;
            if (++i >= 624) {
                mt_[0] = mt_[623];
                i = 1;
            }
        }
        for (int k = 623; k > 0; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) - i;
            if (++i >= 624) {
                mt_[0] = mt_[623];
                i = 1;
            }
        }
        mt_[0] = 0x80000000U;
        index_ = 624;
    }

    double gauss(double mu, double sigma)
    {
        double z = next_;
        if (has_next_) {
            has_next_ = false;
        } else {
            const double angle = random() * 2 * M_PI;
            const double radius = std::sqrt(-2.0 * std::log(1.0 - random()));
            z = std::cos(angle) * radius;
            next_ = std::sin(angle) * radius;
            has_next_ = true;
        }
        return mu + z * sigma;
    }

private:
    std::uint32_t word()
    {
        if (index_ >= 624) {
            for (int k = 0; k < 624; ++k) {
                const std::uint32_t y = (mt_[k] & 0x80000000U) | (mt_[(k + 1) % 624] & 0x7fffffffU);
                mt_[k] = mt_[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1U) != 0 ? 0x9908b0dfU : 0U);
            }
            index_ = 0;
        }
        std::uint32_t y = mt_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680U;
        y ^= (y << 15) & 0xefc60000U;
        return y ^ (y >> 18);
    }
    double random()
    {
        const std::uint32_t a = word() >> 5;
        const std::uint32_t b = word() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }

    std::uint32_t mt_[624];
    int index_;
    double next_ = 0;
    bool has_next_ = false;
};

// Two channels of count values each: a sine of 0.8 N and a cosine of 0.6 N.
std::string sine_and_cosine(int count, const char* xoffset)
{
    return MeasurementFileBuilder()
        .line("TITLE = Auswertung")
        .xscale("0.001")
        .xoffset(xoffset)
        .line("CHANNELS = 2")
        .values(2 * count,
                [count](int k) {
                    return k < count ? fixed(0.8 * std::sin(0.05 * k), 4)
                                     : fixed(0.6 * std::cos(0.031 * (k - count)), 4);
                })
        .text();
}

// Two channels of 1000 values in short saw teeth: 0.500 .. 0.506 N and −0.250 .. −0.254 N.
std::string two_saw_teeth()
{
    return MeasurementFileBuilder()
        .line("TITLE = Zwei Kanaele, 2000 Werte")
        .xscale("0.001")
        .xoffset("0")
        .values(
            2000, [](int k) { return k < 1000 ? fixed(0.5 + 0.001 * (k % 7), 3) : fixed(-0.25 - 0.001 * (k % 5), 3); },
            "")
        .text();
}

// Two channels of 600 normally distributed values: mean 0 N and spread 3 N, mean 1 N and spread 2.5 N.
std::string scattered()
{
    PythonGauss random(7);
    return MeasurementFileBuilder()
        .line("TITLE = Zwei Kanaele, 600 Werte gestreut")
        .xscale("0.001")
        .xoffset("0")
        .values(1200, [&random](int k) { return fixed(k < 600 ? random.gauss(0, 3) : random.gauss(1, 2.5), 3); })
        .text();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: patterned_recordings FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const struct {
        const char* path;
        std::string text;
    } recordings[] = {
        {"evaluation/zwei_kanaele_je_1000_werte.txt", sine_and_cosine(1000, "0.5")},
        {"evaluation/zwei_kanaele_je_333_werte.txt", sine_and_cosine(333, "0")},
        {"window/zwei_kanaele_2000_werte.txt", two_saw_teeth()},
        {"diagram_page/zwei_kanaele_gestreut.txt", scattered()},
    };
    for (const auto& recording : recordings) {
        const std::filesystem::path path = folder / recording.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << recording.text;
        if (!out.flush()) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

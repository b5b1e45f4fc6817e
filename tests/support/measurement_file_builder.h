// SPDX-License-Identifier: MIT
#pragma once
// Measurement files for tests, benchmarks and fuzzers, built the one way the acquisition
// software writes them: header lines, "DATAVAL", then one value per line followed by a
// blank, every line ended by CR LF; channel block after channel block.
#include <functional>
#include <string>

namespace vordalix::test {

class MeasurementFileBuilder {
public:
    // A header line as it stands ("TITLE = Probe", "CHANNELS = 2").
    MeasurementFileBuilder& line(const std::string& text)
    {
        text_ += text + "\r\n";
        return *this;
    }
    MeasurementFileBuilder& xscale(const std::string& value) { return line("XSCALE = " + value); }
    MeasurementFileBuilder& xoffset(const std::string& value) { return line("XOFFSET = " + value); }
    // "DATAVAL", then count values: value_text(k) for k = 0 .. count − 1, each followed
    // by after (the acquisition software's blank unless told otherwise).
    MeasurementFileBuilder& values(int count, const std::function<std::string(int k)>& value_text,
                                   const std::string& after = " ")
    {
        line("DATAVAL");
        for (int k = 0; k < count; ++k)
            text_ += value_text(k) + after + "\r\n";
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace vordalix::test

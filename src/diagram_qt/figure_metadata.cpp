// SPDX-License-Identifier: MIT
#include "diagram_qt/figure_metadata.h"

#include "diagram_qt/pdf_edits.h"

#include <QtCore/QString>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vordalix {

namespace {

// A text as a PDF string in UTF-16 with its byte-order mark, written in hexadecimal.
std::string pdf_hex_text(const std::string& utf8)
{
    // Hexadecimal digits need no escaping, so a parenthesis or backslash in a file name cannot end
    // the string early. "A" gives <FEFF0041>; a character beyond U+FFFF comes out as its two
    // surrogates, eight digits.
    std::string hex = "<FEFF";
    for (const QChar c : QString::fromUtf8(utf8)) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", c.unicode());
        hex += unit;
    }
    return hex + '>';
}

// The end of a literal string "( ... )" that starts at open, or npos.
std::size_t literal_end(const std::string& pdf, std::size_t open)
{
    // A backslash takes the byte after it along, so an escaped parenthesis does not end the
    // string: for "(a\)b)" with open 0 the result is 5. Nesting is not counted, so inner
    // parentheses must be escaped.
    for (std::size_t k = open + 1; k < pdf.size(); ++k) {
        if (pdf[k] == '\\')
            ++k;
        else if (pdf[k] == ')')
            return k;
    }
    return std::string::npos;
}

// Replaces length bytes at at with text, moving every object offset behind them. False
// when the table is not one Qt writes.
bool replace_keeping_offsets(std::string& pdf, std::size_t at, std::size_t length, const std::string& text)
{
    std::optional<std::string> changed = with_pdf_edits(pdf, {{at, length, text}});
    // On failure pdf is left as it was, so callers can carry on with it.
    if (!changed)
        return false;
    pdf = std::move(*changed);
    return true;
}

}  // namespace

// Each edit that cannot be made is skipped, and the PDF is still returned. The producer is
// searched for only after the date edit, because that edit can shift the bytes behind it.
std::string with_pdf_provenance(std::string pdf, const FigureProvenance& provenance)
{
    // The date in UTC, "D:YYYYMMDDHHMMSSZ", whatever zone Qt wrote it in.
    if (provenance.time) {
        const std::string key = "\n/CreationDate (";
        const std::size_t at = pdf.find(key);
        const std::time_t t = static_cast<std::time_t>(*provenance.time);
        std::tm parts{};
        char date[32];
        if (at != std::string::npos && ::gmtime_r(&t, &parts) != nullptr
            && std::strftime(date, sizeof date, "(D:%Y%m%d%H%M%SZ)", &parts) > 0) {
            // The key ends with the opening parenthesis, so at + key.size() - 1 is its index. The
            // replaced length counts both parentheses: with at 100, a key of 16 bytes and end 138,
            // the string runs from 115 to 138, which is 24 bytes.
            const std::size_t end = literal_end(pdf, at + key.size() - 1);
            if (end != std::string::npos)
                replace_keeping_offsets(pdf, at + key.size() - 1, end + 2 - at - key.size(), date);
        }
    }
    const std::string key = "\n/Producer (";
    const std::size_t at = pdf.find(key);
    if (at == std::string::npos)
        return pdf;
    const std::size_t end = literal_end(pdf, at + key.size() - 1);
    if (end == std::string::npos)
        return pdf;
    // The entries start with the newline that the key matched, since the replacement begins at
    // that newline and runs through the closing parenthesis. The subject goes in with the
    // producer, so without a producer entry neither is written.
    std::string entries = "\n/Producer " + pdf_hex_text(provenance.producer);
    std::string subject = provenance.input_name;
    if (!provenance.input_sha256.empty())
        subject += ", SHA-256 " + provenance.input_sha256;
    entries += "\n/Subject " + pdf_hex_text(subject);
    std::string changed = pdf;
    if (!replace_keeping_offsets(changed, at, end + 1 - at, entries))
        return pdf;
    return changed;
}

// The element goes directly behind the first description; an SVG without one is returned
// unchanged.
std::string with_svg_provenance(std::string svg, const FigureProvenance& provenance)
{
    const std::string desc_end = "</desc>\n";
    const std::size_t at = svg.find(desc_end);
    if (at == std::string::npos)
        return svg;
    // Escaping turns &, <, > and double quotes into entities, so a file name cannot close the
    // attribute or break the XML.
    const auto attribute = [](const char* name, const std::string& value) {
        return std::string(" ") + name + "=\"" + QString::fromUtf8(value).toHtmlEscaped().toStdString() + "\"";
    };
    std::string metadata = "<metadata><vordalix:provenance xmlns:vordalix=\"https://vordalix.org/provenance\""
                           + attribute("producer", provenance.producer) + attribute("input", provenance.input_name);
    if (!provenance.input_sha256.empty())
        metadata += attribute("input-sha256", provenance.input_sha256);
    metadata += "/></metadata>\n";
    svg.insert(at + desc_end.size(), metadata);
    return svg;
}

std::string with_png_provenance(std::string png, const FigureProvenance& provenance)
{
    // The signature (8 bytes), then IHDR: length 13, type, data, CRC.
    constexpr std::size_t after_header = 8 + 4 + 4 + 13 + 4;
    // The size is tested first, so the comparison stays in range; the type stands at 12, behind
    // the signature and the 4-byte length.
    if (png.size() < after_header || png.compare(12, 4, "IHDR") != 0)
        return png;
    const auto crc32 = [](std::string_view bytes) {
        std::uint32_t crc = 0xffffffffu;
        for (const char c : bytes) {
            // Without the cast, a negative char would be sign-extended and flip the upper bits of
            // the CRC too.
            crc ^= static_cast<unsigned char>(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xffffffffu;
    };
    // PNG stores its integers with the highest byte first: 258 becomes 00 00 01 02.
    const auto big_endian = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string chunks;
    const auto add = [&](const char* key, const std::string& value) {
        // Printable ASCII reads the same in the Latin-1 of tEXt; anything else, control characters
        // included, goes into iTXt, which holds UTF-8. An empty value counts as ASCII.
        const bool ascii = std::all_of(value.begin(), value.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
        });
        // iTXt: keyword, NUL, not compressed, method 0, no language, no translated keyword.
        const std::string type = ascii ? "tEXt" : "iTXt";
        // The explicit length 4 keeps the NUL bytes, which a plain C string would drop.
        const std::string data = std::string(key) + '\0' + (ascii ? "" : std::string("\0\0\0\0", 4)) + value;
        // The length counts the data alone, while the CRC covers type and data.
        chunks += big_endian(static_cast<std::uint32_t>(data.size())) + type + data + big_endian(crc32(type + data));
    };
    add("Software", provenance.producer);
    add("Source", provenance.input_name);
    if (!provenance.input_sha256.empty())
        add("Source SHA-256", provenance.input_sha256);
    // One insertion behind IHDR keeps that chunk first, as PNG requires, and the new chunks in the
    // order they were added.
    png.insert(after_header, chunks);
    return png;
}

}  // namespace vordalix

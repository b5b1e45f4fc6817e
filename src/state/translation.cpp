// SPDX-License-Identifier: MIT
#include "state/translation.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace vordalix {

namespace {

namespace fs = std::filesystem;

constexpr const char* catalogue_below = "locale/en/LC_MESSAGES/vordalix.mo";

// The English catalogue: the file's bytes and its pairs German -> English, which point
// into those bytes.
struct Catalogue {
    std::string path;
    std::string bytes;
    std::unordered_map<std::string_view, std::string_view> english;
};

std::uint32_t word_at(const std::string& bytes, std::size_t at, bool swapped)
{
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return swapped ? __builtin_bswap32(w) : w;
}

// The pairs of a compiled catalogue (the GNU .mo format); none from a file that is not one
// or whose tables point outside it.
bool read_pairs(Catalogue& c)
{
    const std::string& b = c.bytes;
    if (b.size() < 28)
        return false;
    std::uint32_t magic = 0;
    std::memcpy(&magic, b.data(), 4);
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu)
        return false;
    const std::uint64_t count = word_at(b, 8, swapped);
    const std::uint64_t originals = word_at(b, 12, swapped);
    const std::uint64_t translations = word_at(b, 16, swapped);
    if (originals + count * 8 > b.size() || translations + count * 8 > b.size())
        return false;
    auto text = [&](std::uint64_t table, std::uint64_t k, std::string_view& out) {
        const std::uint64_t length = word_at(b, table + k * 8, swapped);
        const std::uint64_t offset = word_at(b, table + k * 8 + 4, swapped);
        // The text lies within the file and ends with the NUL the format puts after it.
        if (offset + length >= b.size() || b[offset + length] != '\0')
            return false;
        out = std::string_view(b.data() + offset, length);
        return true;
    };
    for (std::uint64_t k = 0; k < count; ++k) {
        std::string_view german, english;
        if (!text(originals, k, german) || !text(translations, k, english))
            return false;
        // The header (empty msgid) and plural forms (after a NUL) are no texts of ours.
        if (!german.empty() && !english.empty())
            c.english.emplace(german, english.substr(0, english.find('\0')));
    }
    return true;
}

// The folder of the program or library this code was linked into, and of the program.
std::vector<fs::path> own_folders()
{
    std::vector<fs::path> folders;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&catalogue_path), &info) != 0 && info.dli_fname != nullptr
        && *info.dli_fname != '\0') {
        std::error_code error;
        const fs::path object = fs::canonical(info.dli_fname, error);
        if (!error)
            folders.push_back(object.parent_path());
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path());
    return folders;
}

// The first catalogue found: beside the program or library or up to four folders above it
// (the build tree's share/locale, the installed /usr/share/locale, the Python package's own
// locale folder), else in the installed locale folder.
std::string find_catalogue()
{
    std::error_code error;
    for (fs::path folder : own_folders()) {
        for (int up = 0; up <= 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
            for (const fs::path& candidate : {folder / catalogue_below, folder / "share" / catalogue_below})
                if (fs::is_regular_file(candidate, error))
                    return candidate.string();
            if (folder == folder.root_path())
                break;
        }
    }
#ifdef VORDALIX_LOCALE_DIR
    const fs::path installed = fs::path(VORDALIX_LOCALE_DIR) / "en/LC_MESSAGES/vordalix.mo";
    if (fs::is_regular_file(installed, error))
        return installed.string();
#endif
    return {};
}

const Catalogue& catalogue()
{
    static const Catalogue* loaded = [] {
        auto* c = new Catalogue;
        c->path = find_catalogue();
        if (!c->path.empty()) {
            std::ifstream file(c->path, std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            c->bytes = bytes.str();
            if (!read_pairs(*c)) {
                c->english.clear();
                c->path.clear();
            }
        }
        return c;
    }();
    return *loaded;
}

}  // namespace

const char* translated(const char* german, Language language)
{
    if (language == Language::german)
        return german;
    const Catalogue& c = catalogue();
    const auto found = c.english.find(german);
    // Every English form is followed by the NUL the catalogue keeps after it.
    return found == c.english.end() ? german : found->second.data();
}

const char* translated(const char* german) { return translated(german, messages_language()); }

std::string with_parts(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            text += '%';
            ++i;
        } else if (c == '%' && i + 3 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9'
                   && pattern[i + 2] == '$' && pattern[i + 3] == 's') {
            const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < parts.size())
                text += *(parts.begin() + k);
            i += 3;
        } else {
            text += c;
        }
    }
    return text;
}

std::string formatted(const char* german_pattern, Language language, std::initializer_list<std::string_view> parts)
{
    return with_parts(translated(german_pattern, language), parts);
}

std::string formatted(const char* german_pattern, std::initializer_list<std::string_view> parts)
{
    return formatted(german_pattern, messages_language(), parts);
}

std::string catalogue_path() { return catalogue().path; }

}  // namespace vordalix

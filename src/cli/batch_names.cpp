// SPDX-License-Identifier: MIT
#include "cli/batch_names.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>

#include "cli/message_texts.h"
#include "state/quoted_input.h"
#include "state/result_names.h"

namespace vordalix {

std::vector<OutputKind> chosen_output_kinds(const CliOptions& options)
{
    std::vector<OutputKind> kinds;
    for (const ExportLayout layout : options.layouts)
        kinds.push_back(output_kind_of(layout));
    for (const auto& [chosen, kind] :
         {std::pair{options.csv, OutputKind::csv}, std::pair{options.csv_de, OutputKind::csv_de},
          std::pair{options.svg, OutputKind::svg}, std::pair{options.pdf, OutputKind::pdf},
          std::pair{options.png, OutputKind::png}, std::pair{options.wmf, OutputKind::wmf},
          std::pair{options.record, OutputKind::record}})
        if (chosen)
            kinds.push_back(kind);
    return kinds;
}

// A file that exists is known by its device and inode (links followed), so that two
// names of one file are one; a file still to be made by its path with the links of its
// folders resolved.
BatchNames::Identity BatchNames::identity_of(const std::string& name)
{
    Identity identity;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        identity.exists = true;
        identity.device = st.st_dev;
        identity.inode = st.st_ino;
        return identity;
    }
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(name, ec), ec);
    identity.path = ec ? name : path.lexically_normal().string();
    return identity;
}

BatchNames::BatchNames(const std::vector<std::string>& measurement_files, const std::vector<OutputKind>& kinds)
    : files_(measurement_files), refusals_(measurement_files.size())
{
    for (const std::string& file : files_)
        file_identities_.push_back(identity_of(file));

    // The first file that claims each result; a later file of another identity that
    // claims it too refuses both.
    struct Claim {
        std::size_t file;
        std::string output;
    };
    std::vector<std::pair<Identity, Claim>> claims;
    for (std::size_t k = 0; k < files_.size(); ++k) {
        // A file that does not exist writes nothing and fails with its own message.
        if (!file_identities_[k].exists)
            continue;
        const std::string stem = make_file_stem(files_[k]);
        for (const OutputKind kind : kinds) {
            const std::string output = output_file_name(stem, kind);
            const Identity result = identity_of(output);
            bool claimed = false;
            for (const auto& [identity, claim] : claims) {
                if (!(identity == result))
                    continue;
                claimed = true;
                const std::size_t other = claim.file;
                // The same measurement file named twice writes the same results twice.
                if (other == k || file_identities_[other] == file_identities_[k])
                    break;
                if (refusals_[k].empty())
                    refusals_[k] = message_text::results_share_name(
                        visible_file_name(files_[other]), visible_file_name(files_[k]), visible_file_name(output));
                if (refusals_[other].empty())
                    refusals_[other] = message_text::results_share_name(visible_file_name(files_[other]),
                                                                        visible_file_name(files_[k]),
                                                                        visible_file_name(claim.output));
                break;
            }
            if (!claimed)
                claims.push_back({result, Claim{k, output}});
            results_.emplace_back(result, output);
        }
    }
}

std::string BatchNames::series_refusal(const std::string& output) const
{
    const Identity result = identity_of(output);
    for (std::size_t k = 0; k < files_.size(); ++k)
        if (file_identities_[k].exists && file_identities_[k] == result)
            return message_text::series_output_taken(visible_file_name(output), visible_file_name(files_[k]));
    for (const auto& [identity, name] : results_)
        if (identity == result)
            return message_text::series_output_taken(visible_file_name(output), visible_file_name(name));
    return {};
}

std::string BatchNames::output_refusal(const std::string& own, const std::string& output) const
{
    const Identity result = identity_of(output);
    // A result that is its own measurement file is the rule of output_is_measurement_file.
    if (!result.exists || result == identity_of(own))
        return {};
    for (std::size_t k = 0; k < files_.size(); ++k)
        if (file_identities_[k].exists && file_identities_[k] == result)
            return message_text::output_is_other_measurement_file(visible_file_name(output),
                                                                  visible_file_name(files_[k]));
    return {};
}

}  // namespace vordalix

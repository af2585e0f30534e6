/*
 * Walks the asset folders and reports each regular file that the content doesn't hold as
 * referenced. The references must be complete beforehand, or files in use would be reported.
 */
#include "AssetRules.h"

#include <algorithm>
#include <vector>

namespace Content::Check {

void CheckAssetsReferenced(const Content& content, Findings& findings) {
    for (const char* folder : kReferencedFolders) {
        const auto root = content.resources.Root() / folder;
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) {
            // A folder that is absent has no files to report, so it is skipped without a finding.
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting keeps the findings stable between runs.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (!content.IsReferenced(file)) {
                findings.Add(content.Relative(file), "", "nothing refers to this file");
            }
        }
    }
}

}  // namespace Content::Check

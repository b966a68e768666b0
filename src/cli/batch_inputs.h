// The fleets of a batch: their data files found in folders (with the warranty and ages
// files beside each, by name), or listed in a manifest.
#pragma once

#include <string>
#include <vector>

#include "frontend/analysis_options.h"

namespace relcli {

// One fleet's files; an empty warranty or ages path: none.
struct FleetFiles {
    std::string data, warranty, ages;
};

inline constexpr const char* kWarrantyPrefix = "gar-";
inline constexpr const char* kDefaultAgesSuffix = ".ages.txt";
// A folder holding this manifest is read by it instead of by the naming rule.
inline constexpr const char* kFolderManifest = "fleets.csv";

// The fleets or why there are none to run.
struct FoundFleets {
    std::vector<FleetFiles> fleets;
    std::string error;  // not empty: a path or the manifest refused, in the language
};

// The data files among `paths`: a folder gives every `*.txt` and `*.rel` file in it and
// in its folders below (a folder holding kFolderManifest: the fleets that manifest
// lists), a file is taken as it is; files named `gar-*` or ending with
// `agesSuffix` are companions, never data files. Beside data file DIR/NAME.EXT its
// warranty file is DIR/gar-NAME.txt and its ages file DIR/NAME + agesSuffix, when they
// exist. The fleets come sorted by the data file's path (bytes), each once.
FoundFleets FindFleets(const std::vector<std::string>& paths, const std::string& agesSuffix, HelpLang lang);

// A manifest: a CSV file whose first line names its columns (`data`, and optionally
// `warranty` and `ages`, in any order), then a fleet a line; paths are relative to the
// manifest's folder unless absolute, an empty cell is no file. The fleets in the
// manifest's order.
FoundFleets ReadManifest(const std::string& path, HelpLang lang);

}  // namespace relcli

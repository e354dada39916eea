#pragma once

#include <optional>
#include <string>

namespace static_data {

// What one read of a data file found: the copy that was read and, when it did not read, why.
struct FileReadReport {
    // The copy read: "Static/grp_0/items" among the built-in files, "items.json" in the persistent folder; empty
    // when neither place has the file.
    std::string Path;
    bool Downloaded = false;
    // Why the copy read gave nothing (the "Bad file" reason: the read error with its line and column).
    std::optional<std::string> Error;
    // A downloaded copy that claimed to be newer but was refused, and why; the built-in copy was read instead.
    std::optional<std::string> DroppedDownload;
    std::string DroppedPath;

    // "built-in Static/grp_0/items", "downloaded items.json", or empty.
    std::string Describe() const {
        if (Path.empty()) {
            return {};
        }
        return (Downloaded ? "downloaded " : "built-in ") + Path;
    }
};

} // namespace static_data

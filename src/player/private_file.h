#pragma once

#include "engine/files.h"

#include <filesystem>
#include <string_view>

namespace player {

// Files that hold credentials: readable and writable by the owner only (0600), replaced atomically (a temporary
// file renamed over the old one, so a crash mid-write leaves the old content).
namespace PrivateFile {

// Writes `text` to `path` under the persistent folder through the engine's file system. The temporary file is
// created owner-only before the engine writes it, so the content is never readable by others, not even briefly.
engine::FileResult<void> Write(engine::FileSystem& files, std::string_view path, std::string_view text);

// Makes an existing file owner-only and prepares its temporary file owner-only, for files another writer replaces
// (the preference store).
void Protect(const std::filesystem::path& path);

} // namespace PrivateFile

} // namespace player

#pragma once
// Replacing a file so that it is never seen half-written.

#include <cstddef>
#include <string>

namespace myUtils {

// Writes size bytes to a temporary file in path's directory, flushes it to
// disk and renames it over path. A crash or power loss leaves either the old
// file or the new one. Returns false, leaving path as it was and no
// temporary file behind, when any step fails.
bool replaceFileAtomically(const std::string& path, const char* data, size_t size);

}  // namespace myUtils

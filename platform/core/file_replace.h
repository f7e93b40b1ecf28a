#pragma once
// Writing a whole file so that it is either completely written or not changed at all.

#include <cstddef>
#include <initializer_list>
#include <span>

#include "unicode_string.h"

// Writes the parts, one after the other, as the whole content of fileName. They go into a new
// file in the same folder, which is flushed to the disk and then renamed over fileName; an
// existing file keeps its permission bits, and a symbolic link keeps leading to the file it
// names, which is the one replaced. On any failure (no room on the disk, no permission, a folder
// in the way, a file size limit) the old file stays byte for byte, the new one is removed, and
// Exception("<fileName>: <reason>") is thrown with the system's own words.
void ReplaceFileContent(const UnicodeString& fileName,
                        std::initializer_list<std::span<const std::byte>> parts);

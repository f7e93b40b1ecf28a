#pragma once
// Writing a whole file so that it is either completely written or not changed at all.

#include <cstddef>
#include <initializer_list>
#include <span>

#include "unicode_string.h"

// Writes the parts, one after the other, as the whole content of fileName. A symbolic link (or a
// chain of them) is followed to where it leads, also when no file is there yet, and stays a link.
// An existing file is written only where a plain open for writing would be allowed to (its
// permission bits, ACL, mount and flags decide), and only when it is a regular file: a fifo,
// socket or device is refused untouched.
// The content goes into a new file of a hidden fixed-length name in the same folder, which is
// flushed to the disk and renamed over the target, taking the old file's owner, group, permission
// bits, extended attributes and ACL. Where such a file would lose something of the old one (the
// folder may not be written, the file has other names, one of those cannot be given to a new
// file), the file is rewritten in place instead, after the room for the new content has been
// reserved (see replace_way.h and in_place_write.h).
// On any failure (no room on the disk, no permission, a folder in the way, a file size limit) the
// old file stays byte for byte, no new file is left, and Exception("<fileName>: <reason>") is
// thrown with the system's own words.
void ReplaceFileContent(const UnicodeString& fileName,
                        std::initializer_list<std::span<const std::byte>> parts);

#pragma once
// Rewriting an existing file in place, for where a new file renamed over it would lose something
// (see replace_way.h). The room for the new content is reserved before the first old byte
// changes, so a full disk refuses the write while the file is still whole.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <sys/stat.h>
#include <sys/types.h>

#include "file_descriptor.h"
#include "unicode_string.h"

// Rewrites the regular file open for writing on file with the parts, one after the other, as its
// whole content, flushes it to the disk and closes it. The file keeps its owner, permission bits,
// attributes and every name it has.
// Throws Exception("<fileName>: cannot write the file: <the system's words>"): no room or a file
// size limit leave the file byte for byte as it was; only an error of the disk itself while the
// bytes are being written can leave it half written.
void WriteFileInPlace(const UnicodeString& fileName, UniqueFd file,
                      std::initializer_list<std::span<const std::byte>> parts);

// posix_fallocate's shape: returns 0 or an error number.
using AllocateFunction = int (*)(int fd, off_t offset, off_t length);

// Makes the file of fd, whose state before is old (as fstat gave it), able to hold newSize bytes
// without asking the disk for more room, changing none of its old bytes; a file that grows is
// longer afterwards, the new bytes zero. Where allocate says the file system cannot reserve
// (EOPNOTSUPP, ENOSYS, EINVAL), the file is extended by writing zeros past its end and flushing
// them instead. Returns 0, or the error number of a refusal, after which the file has its old
// size and, where its owner runs this, its old modification time again.
int ReserveFileSize(int fd, const struct stat& old, off_t newSize, AllocateFunction allocate);

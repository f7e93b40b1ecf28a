#pragma once
// How a whole-file write reaches its target: as a new file renamed over it, or in place.

#include <cstdint>

enum class ReplaceWay {
    // A new file beside the target, renamed over it once complete: the old file stays whole
    // until then. Used wherever it keeps what the file was.
    NewFileRenamedOver,
    // The target itself rewritten, after room for the new content has been reserved.
    InPlace,
};

// What the file system says about the target.
struct ReplaceFacts {
    bool fileExists = false;     // a regular file is there to be replaced
    bool folderWritable = true;  // this process may make a new file in the target's folder
    std::uint64_t linkCount = 1; // the target's names (hard links)
    bool everythingKept = true;  // a new file could take the old one's owner, group, permission bits,
                                 // extended attributes and ACL
};

// A missing file can only be made new. An existing one is rewritten in place where a new file
// would lose something: it cannot be made in the folder, the file's other names would keep the
// old content, or the file would change hands, permissions or attributes.
ReplaceWay ChooseReplaceWay(const ReplaceFacts& facts);

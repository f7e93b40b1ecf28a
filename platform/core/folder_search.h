#pragma once
// Folder search: FindFirst, FindNext and FindClose over a TSearchRec, as the listings of the
// helper unit expect them. Entries come in the order the file system returns them (no
// sorting). Attribute bits on Linux:
//   faDirectory: a directory, or a symbolic link that leads to one;
//   faHidden:    a name that begins with "." (but not "." and ".." themselves);
//   faSysFile:   anything that is neither a regular file nor a directory (fifo, socket, device,
//                a link that leads nowhere).
// An entry is returned when it carries none of faHidden, faSysFile and faDirectory that the
// caller's attribute mask leaves out: mask faNormal (128) gives ordinary files only, mask
// faDirectory (16) gives folders and ordinary files alike.

#include <cstdint>
#include <memory>

#include "unicode_string.h"

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faNormal = 0x80;
constexpr int faAnyFile = 0xFF;

// Which object a name leads to (after following links): two names with the same identity
// are the same file or folder. The recursive listings use it to notice links that loop.
struct TFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

class TFolderSearch; // the open search behind a TSearchRec

struct TSearchRec {
    UnicodeString Name; // the entry's name, without a path
    int Attr = 0;       // fa* bits, see above
    TFileIdentity Identity;

    TSearchRec();
    ~TSearchRec(); // ends a search that was not ended with FindClose
    TSearchRec(TSearchRec&&) noexcept;
    TSearchRec& operator=(TSearchRec&&) noexcept;
    TSearchRec(const TSearchRec&) = delete;
    TSearchRec& operator=(const TSearchRec&) = delete;

    std::unique_ptr<TFolderSearch> search; // owned by FindFirst / FindClose
};

// Starts a search for path = folder + "/" + wildcard pattern ("/pics/*.*", "notes/*.txt").
// Without a "/" the pattern applies to the current folder; a leading "/" alone names the root.
// The pattern matches by the Windows rules: "*.*" matches every name, with or without a dot;
// otherwise "*" matches any run of characters and "?" exactly one, every other character
// stands for itself and case counts. Returns 0 and fills rec with the first entry that
// matches and passes the attribute mask; otherwise a non-zero code (the folder is missing,
// is no folder, cannot be read, or holds no such entry). Any earlier search of rec is ended.
int FindFirst(const UnicodeString& path, int attr, TSearchRec& rec);

// The next entry of the search: 0 and rec filled, or non-zero when there are no more.
int FindNext(TSearchRec& rec);

// Ends the search; harmless on a record whose search already ended or never started.
void FindClose(TSearchRec& rec);

// True when every character of name matches the Windows wildcard pattern (see FindFirst).
bool MatchesWildcard(const UnicodeString& name, const UnicodeString& pattern);

// The identity of the object a path leads to, following links; false when it cannot be reached.
bool GetFileIdentity(const UnicodeString& path, TFileIdentity& identity);

#include "folder_search.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

class TFolderSearch {
public:
    TFolderSearch(DIR* folder, UnicodeString pattern, int attr)
        : folder_(folder), pattern_(std::move(pattern)), attr_(attr) {}
    ~TFolderSearch() { closedir(folder_); }
    TFolderSearch(const TFolderSearch&) = delete;
    TFolderSearch& operator=(const TFolderSearch&) = delete;

    // Reads entries until one matches the pattern and the mask; false at the end of the folder.
    bool next(TSearchRec& rec);

private:
    DIR* folder_;
    UnicodeString pattern_;
    int attr_;
};

namespace {

// What FindNext answers when the folder holds no further entry (the Windows code for it).
constexpr int kNoMoreFiles = 18;

int attributesOf(const std::string& name, const struct stat& target) {
    int attr = 0;
    if (S_ISDIR(target.st_mode))
        attr |= faDirectory;
    else if (!S_ISREG(target.st_mode))
        attr |= faSysFile;
    if (name.size() > 0 && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    return attr;
}

} // namespace

bool TFolderSearch::next(TSearchRec& rec) {
    // Bits the mask does not ask for keep an entry out; read-only and archive never do.
    const int excluded = (faHidden | faSysFile | faDirectory | faVolumeID) & ~attr_;
    while (const dirent* entry = readdir(folder_)) {
        const std::string name = entry->d_name;
        const UnicodeString unicodeName = UnicodeString::FromUtf8(name);
        if (!MatchesWildcard(unicodeName, pattern_)) continue;

        struct stat target {};
        int attr;
        if (fstatat(dirfd(folder_), name.c_str(), &target, 0) == 0) {
            attr = attributesOf(name, target);
        } else if (fstatat(dirfd(folder_), name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
            attr = attributesOf(name, target) | faSysFile; // a link whose target is gone
            target = {};
        } else {
            continue; // removed since the folder was read
        }
        if (attr & excluded) continue;

        rec.Name = unicodeName;
        rec.Attr = attr;
        rec.Identity = {static_cast<std::uint64_t>(target.st_dev), static_cast<std::uint64_t>(target.st_ino)};
        return true;
    }
    return false;
}

TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

int FindFirst(const UnicodeString& path, int attr, TSearchRec& rec) {
    FindClose(rec);
    const std::u16string& units = path.units();
    const std::size_t slash = units.rfind(u'/');
    UnicodeString folder(u".");
    UnicodeString pattern = path;
    if (slash != std::u16string::npos) {
        folder = slash == 0 ? UnicodeString(u"/") : UnicodeString(units.substr(0, slash));
        pattern = UnicodeString(units.substr(slash + 1));
    }

    DIR* handle = opendir(folder.ToUtf8().c_str());
    if (!handle) return errno != 0 ? errno : ENOENT;
    rec.search = std::make_unique<TFolderSearch>(handle, std::move(pattern), attr);
    if (FindNext(rec) != 0) {
        FindClose(rec);
        return kNoMoreFiles;
    }
    return 0;
}

int FindNext(TSearchRec& rec) {
    if (!rec.search || !rec.search->next(rec)) return kNoMoreFiles;
    return 0;
}

void FindClose(TSearchRec& rec) {
    rec.search.reset();
}

bool MatchesWildcard(const UnicodeString& name, const UnicodeString& pattern) {
    const std::u16string& p = pattern.units();
    const std::u16string& s = name.units();
    if (p == u"*.*") return true; // the Windows way of saying "every name"

    // Greedy match with one backtrack point: the last "*" seen and where its run ends.
    std::size_t pi = 0, si = 0;
    std::size_t starP = std::u16string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && p[pi] == s[si]))) {
            ++pi, ++si;
        } else if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starS = si;
        } else if (starP != std::u16string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

bool GetFileIdentity(const UnicodeString& path, TFileIdentity& identity) {
    struct stat target {};
    if (stat(path.ToUtf8().c_str(), &target) != 0) return false;
    identity = {static_cast<std::uint64_t>(target.st_dev), static_cast<std::uint64_t>(target.st_ino)};
    return true;
}

#include "common/folder_listings.h"

#include <algorithm>
#include <vector>

#include "platform/core/folder_search.h"

namespace {

const UnicodeString kLineEnd(u"\r\n");

// Folders from the top of a recursive listing down to the one being listed: a link leading to
// any of them would start the same listing again, so it is not entered.
using Ancestors = std::vector<TFileIdentity>;

bool isSubFolder(const TSearchRec& rec) {
    return (rec.Attr & faDirectory) != 0 && rec.Name != u"." && rec.Name != u"..";
}

bool isAncestor(const Ancestors& ancestors, const TFileIdentity& identity) {
    return std::find(ancestors.begin(), ancestors.end(), identity) != ancestors.end();
}

Ancestors startOfTree(const UnicodeString& folder) {
    TFileIdentity identity;
    if (!GetFileIdentity(folder, identity)) return {};
    return {identity};
}

UnicodeString filesBelow(const UnicodeString& folder, const UnicodeString& mask, bool recurse,
                         bool listFolders, Ancestors& ancestors) {
    UnicodeString list;
    TSearchRec rec;
    if (FindFirst(folder + u"/" + mask, faNormal, rec) == 0) {
        do {
            list += folder + u"/" + rec.Name + kLineEnd;
        } while (FindNext(rec) == 0);
    }
    FindClose(rec);
    if (!recurse) return list;

    if (FindFirst(folder + u"/*.*", faDirectory, rec) == 0) {
        do {
            if (!isSubFolder(rec)) continue;
            const UnicodeString subFolder = folder + u"/" + rec.Name;
            if (listFolders) list += subFolder + kLineEnd;
            if (isAncestor(ancestors, rec.Identity)) continue;
            ancestors.push_back(rec.Identity);
            list += filesBelow(subFolder, mask, true, listFolders, ancestors);
            ancestors.pop_back();
        } while (FindNext(rec) == 0);
    }
    FindClose(rec);
    return list;
}

UnicodeString dirsBelow(const UnicodeString& folder, bool recurse, Ancestors& ancestors) {
    UnicodeString list;
    TSearchRec rec;
    if (FindFirst(folder + u"/*.*", faDirectory, rec) != 0) return list;
    do {
        if (!isSubFolder(rec)) continue;
        const UnicodeString subFolder = folder + u"/" + rec.Name;
        list += subFolder + kLineEnd;
        if (!recurse || isAncestor(ancestors, rec.Identity)) continue;
        ancestors.push_back(rec.Identity);
        list += dirsBelow(subFolder, true, ancestors);
        ancestors.pop_back();
    } while (FindNext(rec) == 0);
    FindClose(rec);
    return list;
}

} // namespace

bool IsPictureName(const UnicodeString& name, ZkrFiles zkr) {
    const int length = name.Length();
    // Cut like the string type cuts: a name shorter than the extension is never equal to it.
    const UnicodeString last4 = name.SubString(length - 3, 4).UpperCase();
    if (zkr == ZkrFiles::Listed && last4 == u".ZKR") return true;
    if (last4 == u".JPG") return true;
    if (name.SubString(length - 4, 5).UpperCase() == u".JPEG") return true;
    return last4 == u".PNG" || last4 == u".BMP" || last4 == u".GIF";
}

std::vector<UnicodeString> GetPicturePathsFromDirectory(const UnicodeString& folder, ZkrFiles zkr) {
    std::vector<UnicodeString> paths;
    TSearchRec rec;
    if (FindFirst(folder + u"/*.*", faNormal, rec) == 0) {
        do {
            if (IsPictureName(rec.Name, zkr)) paths.push_back(folder + u"/" + rec.Name);
        } while (FindNext(rec) == 0);
    }
    FindClose(rec);
    return paths;
}

UnicodeString GetPicturesFromDirectory(const UnicodeString& folder, ZkrFiles zkr) {
    UnicodeString list;
    for (const UnicodeString& path : GetPicturePathsFromDirectory(folder, zkr))
        list += path + kLineEnd;
    return list;
}

// Links that lead back to a folder of the current branch are listed but not entered again.
UnicodeString GetFilesFromDirectory(const UnicodeString& folder, const UnicodeString& mask, bool recurse,
                                    bool listFolders) {
    Ancestors ancestors = startOfTree(folder);
    return filesBelow(folder, mask, recurse, listFolders, ancestors);
}

// Links that lead back to a folder of the current branch are listed but not entered again.
UnicodeString GetDirsFromDirectory(const UnicodeString& folder, bool recurse) {
    Ancestors ancestors = startOfTree(folder);
    return dirsBelow(folder, recurse, ancestors);
}

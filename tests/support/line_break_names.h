#pragma once
// A folder whose picture names hold a line feed, a carriage return and both, beside one plain
// name; and a working folder holding the pictures that the part of each such name after its line
// break would name, were the folder's list split at line breaks.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/folder_listings.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_folder.h"

class LineBreakNames {
public:
    // Makes "p" and "work" in folder; "work" is the working folder while this lives.
    LineBreakNames(const TempFolder& folder, ZkrFiles zkrFiles)
        : work_(MakeFolders(folder)), list_(GetPicturePathsFromDirectory(folder.uat("p"), zkrFiles)),
          start_(static_cast<std::size_t>(std::find(list_.begin(), list_.end(), folder.uat("p/a.bmp")) -
                                          list_.begin())) {}

    // The folder's pictures, in the order the folder search gives them.
    const std::vector<UnicodeString>& List() const { return list_; }
    // The plain name, from which each way of stepping first meets names with line breaks.
    const UnicodeString& Start() const { return list_.at(start_); }
    // The picture steps steps forward (or back, for a negative count) from Start, wrapping.
    const UnicodeString& StepsFromStart(long steps) const {
        const auto count = static_cast<long>(list_.size());
        return list_.at(
            static_cast<std::size_t>(((static_cast<long>(start_) + steps) % count + count) % count));
    }

private:
    // Returns the working folder's path.
    static std::string MakeFolders(const TempFolder& folder) {
        folder.folder("p");
        folder.folder("work");
        for (const char* name : {"a.bmp", "x\ny.bmp", "p\rq.bmp", "r\r\ns.bmp"})
            WriteBmp(folder.at("p/") + name, FlatPicture(3, 2, 0x102030));
        for (const char* tail : {"y.bmp", "q.bmp", "s.bmp"})
            WriteBmp(folder.at("work/") + tail, FlatPicture(5, 4, 0x405060));
        return folder.at("work");
    }

    WorkingFolder work_;
    std::vector<UnicodeString> list_;
    std::size_t start_;
};

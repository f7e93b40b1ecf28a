/*
 * Sorts names into pictures (by PictureKindOf), ZKR files and the rest, gives a save name its ZKR
 * ending, and joins a fixed caption prefix to a name. Every extension test upper-cases first, so
 * any letter case matches.
 */
#include "editor/file_rules.h"

#include "common/picture_helpers.h"
#include "common/picture_decoding.h"

const char16_t* const kEditorCaption = u"Orvik \"Palvex\"";

EditorFileKind EditorFileKindOf(const UnicodeString& fileName) {
    if (PictureKindOf(fileName) != PictureKind::Unknown) return EditorFileKind::Picture;
    if (get_extension(fileName).UpperCase() == u".ZKR") return EditorFileKind::Zkr;
    return EditorFileKind::Ignored;
}

UnicodeString ZkrSaveName(const UnicodeString& fileName) {
    const int length = fileName.Length();
    // The start index length - 3 with a count of four takes the last four characters when indices
    // begin at 1: "a.Zkr" (5) takes 2..5, ".Zkr", and is kept as it is.
    if (length >= 4 && fileName.SubString(length - 3, 4).UpperCase() == u".ZKR") return fileName;
    return fileName + u".zkr";
}

// Unlike kEditorCaption, this prefix has no quotes around the product word.
UnicodeString PictureCaption(const UnicodeString& fileName) {
    return u"Orvik Palvex - " + fileName;
}

UnicodeString ZkrCaption(const UnicodeString& fileName) {
    return UnicodeString(kEditorCaption) + u" - " + fileName;
}

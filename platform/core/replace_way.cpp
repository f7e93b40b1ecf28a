#include "platform/core/replace_way.h"

ReplaceWay ChooseReplaceWay(const ReplaceFacts& facts) {
    if (!facts.fileExists) return ReplaceWay::NewFileRenamedOver;
    if (!facts.folderWritable || facts.linkCount > 1 || !facts.ownerAndModeKept) return ReplaceWay::InPlace;
    return ReplaceWay::NewFileRenamedOver;
}

/*
 * A missing target is made new; an existing one is renamed over only when nothing would be lost.
 */
#include "platform/core/replace_way.h"

ReplaceWay ChooseReplaceWay(const ReplaceFacts& facts) {
    if (!facts.fileExists) return ReplaceWay::NewFileRenamedOver;
    if (!facts.folderWritable || facts.linkCount > 1 || !facts.everythingKept) return ReplaceWay::InPlace;
    return ReplaceWay::NewFileRenamedOver;
}

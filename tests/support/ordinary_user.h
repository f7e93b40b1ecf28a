#pragma once
// Running part of a test as an ordinary user, for what permission bits and ownership do to a
// process without root's rights: as `nobody` when the tests run as root (as CI runs them), else
// as the user who runs them.

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};

// The user RunAsOrdinaryUser runs as.
OrdinaryUser TheOrdinaryUser();

// Runs body in a child process as that user and hands back the text it returns (a few kilobytes
// at most). nullopt when the child could not become that user (root without the right to switch).
std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body);

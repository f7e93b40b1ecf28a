#include "platform/core/file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace {

constexpr std::string_view kAccessAcl = "system.posix_acl_access";

bool IsSecurityLabel(std::string_view name) {
    return name.starts_with("security.");
}

// Attributes whose value means the same on any file of the same file system.
bool IsCopyable(std::string_view name) {
    return name.starts_with("user.") || name.starts_with("trusted.") || name == kAccessAcl;
}

// Reads into a buffer sized by a first call, again while the value grows in between (ERANGE).
template <typename Read> std::optional<std::vector<char>> ReadSized(Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> buffer(static_cast<std::size_t>(size));
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// The names of fd's attributes, security labels left out; none where the file system has none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    const auto list =
        ReadSized([fd](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); });
    if (!list) {
        if (errno == ENOTSUP) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list->size();) {
        std::string name(list->data() + at);
        at += name.size() + 1;
        if (!IsSecurityLabel(name)) names.push_back(std::move(name));
    }
    return names;
}

bool CopyAttribute(int from, int to, const std::string& name) {
    const auto value = ReadSized(
        [&](char* buffer, std::size_t size) { return fgetxattr(from, name.c_str(), buffer, size); });
    return value && fsetxattr(to, name.c_str(), value->data(), value->size(), 0) == 0;
}

} // namespace

bool CopyExtendedAttributes(int from, int to) {
    const std::optional<std::vector<std::string>> old = AttributeNames(from), made = AttributeNames(to);
    if (!old || !made) return false;
    for (const std::string& name : *made) {
        if (std::find(old->begin(), old->end(), name) == old->end() && fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    return std::all_of(old->begin(), old->end(), [&](const std::string& name) {
        return IsCopyable(name) && CopyAttribute(from, to, name);
    });
}

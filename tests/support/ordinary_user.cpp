/*
 * Runs a callable in a forked child that first drops root for the ordinary user, and brings the
 * text it returns back through a pipe. A failed switch is told apart by exit code 126, distinct
 * from the 125 of a body that throws.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace {

constexpr int kCannotSwitch = 126;

bool BecomeOrdinaryUser(const OrdinaryUser& user) {
    // Without root there is nothing to drop: the process already runs as the user TheOrdinaryUser
    // names.
    if (geteuid() != 0) return true;
    // Supplementary groups and the group are changed first, because after setuid the process may
    // no longer change them; the final check confirms that the switch took effect.
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0 && geteuid() == user.uid;
}

} // namespace

OrdinaryUser TheOrdinaryUser() {
    if (geteuid() != 0) return {geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    // 65534 is used when the system has no nobody entry.
    return nobody ? OrdinaryUser{nobody->pw_uid, nobody->pw_gid} : OrdinaryUser{65534, 65534};
}

std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const ChildEnd end = RunInChild([&] {
        close(channel[0]);
        if (!BecomeOrdinaryUser(TheOrdinaryUser())) return kCannotSwitch;
        const std::string text = body();
        return write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
    });
    // The parent closes its write end so that read sees end of file once the child has exited.
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    if (end.status == kCannotSwitch) return std::nullopt;
    // A body that throws shows up here as status 125, and a hung child as -1.
    if (end.status != 0) return "<the child ended with status " + std::to_string(end.status) + ">";
    return text;
}

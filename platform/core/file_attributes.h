#pragma once
// A file's extended attributes, carried over to the new file that replaces it.

// Gives the file of to the extended attributes of the file of from, its access ACL included
// (system.posix_acl_access, which sets the group bits of the mode from its mask: call this after
// the mode is set). Attributes the new file has and the old one lacks (an ACL inherited from the
// folder's default) are removed. security.* labels are left to the system: the new file keeps
// the one it was made with. Tells whether the new file now carries everything the old one did;
// false where an attribute cannot be read or set, or is of a kind whose meaning a copy may not
// keep (anything but user.*, trusted.* and the access ACL).
bool CopyExtendedAttributes(int from, int to);

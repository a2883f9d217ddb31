#pragma once

#include <string>

namespace ruvo {

// Gives the open file `to` every extended attribute of the file at `from`
// that we may read, its access ACL (system.posix_acl_access) among them,
// and takes from `to` an access ACL that `from` has not (one its folder's
// default ACL gave it), so that `to` grants no one more than `from` did.
// Set `to`'s mode first: the ACL then sets the group bits from its mask.
// `from` is read by name, so that a file we may only write still gives
// its ACL. Returns 0, or the errno of the first one that could not be copied.
int CopyExtendedAttributes(const std::string& from, int to);

}  // namespace ruvo

// Errors of the host's own catalogue. They are thrown like all others, but first go to the host's
// older error report, which keeps the latest one of each thread.
#pragma once

#include <string>

#include "platform/foundation/exception.hpp"
#include "platform/foundation/message.hpp"

namespace component_KELDAR::catalog_class {

struct key_InvalidHandle : resource_core::BaseMsgID {
  key_InvalidHandle() { resource_core::initMessage(*this, "KELDAR:class", "InvalidHandle", 0); }
};

}  // namespace component_KELDAR::catalog_class

namespace matrix {

// The text of the latest error that this thread reported; empty if there was none.
const std::u16string& lastLegacyError();

namespace detail {
void do_legacy_jx_error(const foundation::core::except::IUserException& error);
}

}  // namespace matrix

// Not defined here, so that the exception's code is the host's and outlives the caller's library.
template <class Message>
[[noreturn]] void jxErrMsgId(const Message& message);

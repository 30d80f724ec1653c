/*
 * Copies an error's text into a string of the current thread before throwing the error, so that
 * `lastLegacyError` still answers it after the exception is gone.
 */
#include "platform/arrays/legacy_error.hpp"

namespace matrix {
namespace {

thread_local std::u16string latestError;

}  // namespace

const std::u16string& lastLegacyError() { return latestError; }

void detail::do_legacy_jx_error(const foundation::core::except::IUserException& error) {
  latestError = error.ToUstringImpl();
}

}  // namespace matrix

template <class Message>
void jxErrMsgId(const Message& message) {
  const foundation::core::except::Exception<Message> error(message);
  matrix::detail::do_legacy_jx_error(error);
  error.rethrow();
}

template void jxErrMsgId(const component_KELDAR::catalog_class::key_InvalidHandle&);

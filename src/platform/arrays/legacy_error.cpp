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

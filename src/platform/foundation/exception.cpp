#include "platform/foundation/exception.hpp"

#include "platform/foundation/unicode.hpp"

namespace foundation::core::except {

IException::IException(std::string text)
    : m_text(std::make_shared<const std::string>(std::move(text))) {}

const char* IException::what() const noexcept {
  return m_text ? m_text->c_str() : "Out of memory. Free some and try again.";
}

std::u16string IUserException::convert_str(const std::u16string& text) const { return text; }

std::u16string IUserException::convert_str(const std::string& text) const {
  return bq::i18n::utf8_to_ustring(text);
}

std::u16string IUserException::ToUstringImpl() const { return convert_str(std::string(what())); }

std::u16string IMsgIDException::GetUnicodeMessageTxt() const { return ToUstringImpl(); }

std::string IMsgIDException::get_error_id(const resource_core::BaseMsgID& message) const {
  return message.component + ':' + message.key;
}

std::u16string Exception<IInternalException, std::bad_alloc, void>::ToUstringImpl() const {
  return convert_str(std::string(static_cast<const std::bad_alloc&>(*this).what()));
}

const char* detail::bad_alloc_impl::what() const noexcept { return m_exception.what(); }

void detail::raiseMessage(const resource_core::BaseMsgID& message, std::string_view text) {
  throw Exception<resource_core::BaseMsgID>(message, resource_core::fillText(text, message));
}

void bad_alloc() { throw detail::bad_alloc_impl(); }

}  // namespace foundation::core::except

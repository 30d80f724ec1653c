// The exceptions that carry messages. Catch one by its own type, `Exception<Message>`, as an
// `IMsgIDException` to read its identifier and arguments, or as a `std::exception` to read its
// sentence. An exception never changes once it is thrown.
#pragma once

#include <boost/exception/exception.hpp>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/foundation/catalog.hpp"
#include "platform/foundation/message.hpp"

namespace foundation::core::except {

class IException : public boost::exception_detail::clone_base, public boost::exception {
 public:
  // A sentence for a person, in UTF-8.
  virtual const char* what() const noexcept;

 protected:
  // The exception that reports a lack of memory, and so takes none.
  IException() = default;
  explicit IException(std::string text);

 private:
  std::shared_ptr<const std::string> m_text;
};

class IUserException : public IException {
 public:
  virtual std::u16string convert_str(const std::u16string& text) const;
  virtual std::u16string convert_str(const std::string& text) const;
  virtual std::u16string ToUstringImpl() const;

 protected:
  using IException::IException;
};

class IMsgIDException : public IUserException {
 public:
  // The component and the key, joined by a colon.
  virtual std::string GetID() const = 0;
  virtual std::u16string GetUnicodeMessageTxt() const;
  virtual const resource_core::BaseMsgID& GetBaseMsgIDObj() const = 0;

  std::string get_error_id(const resource_core::BaseMsgID& message) const;

 protected:
  using IUserException::IUserException;
};

class IInternalException : public IUserException {};

template <class Message, class Standard = std::exception, class = void>
class Exception final : public IMsgIDException, public Standard {
 public:
  explicit Exception(const Message& message)
      : Exception(message, resource_core::catalogText(message)) {}
  Exception(const Message& message, std::string text)
      : IMsgIDException(std::move(text)), m_message(message), m_identifier(get_error_id(message)) {}

  const Exception* clone() const override { return new Exception(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
  const char* what() const noexcept override { return IException::what(); }
  std::string GetID() const override { return m_identifier; }
  const resource_core::BaseMsgID& GetBaseMsgIDObj() const override { return m_message; }

 private:
  Message m_message;
  std::string m_identifier;
};

template <>
class Exception<IInternalException, std::bad_alloc, void> final : public IInternalException,
                                                                  public std::bad_alloc {
 public:
  const Exception* clone() const override { return new Exception(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
  const char* what() const noexcept override { return IException::what(); }
  std::u16string ToUstringImpl() const override;
};

namespace detail {

class bad_alloc_impl final : public std::bad_alloc {
 public:
  const char* what() const noexcept override;

 private:
  Exception<IInternalException, std::bad_alloc, void> m_exception;
};

[[noreturn]] void raiseMessage(const resource_core::BaseMsgID& message, std::string_view text);

}  // namespace detail

// Throws the out-of-memory exception.
[[noreturn]] void bad_alloc();

// Throws an error of the host's own libraries as an `Exception<resource_core::BaseMsgID>`. Each
// library keeps its entries in an `errors.hpp`.
template <class... Arguments>
[[noreturn]] void raise(const resource_core::CatalogEntry& entry, const Arguments&... arguments) {
  detail::raiseMessage(resource_core::makeMessage(entry.component, entry.key, arguments...),
                       entry.text);
}

}  // namespace foundation::core::except

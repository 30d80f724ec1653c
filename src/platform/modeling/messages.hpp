// The messages that data models raise, and how they are thrown. Their sentences are in the host's
// catalogue.
#pragma once

#include <concepts>
#include <string_view>

#include "platform/foundation/exception.hpp"

namespace wz0::messages {

// The base of the messages of this component.
struct Message : resource_core::BaseMsgID {
 protected:
  template <class... Arguments>
  explicit Message(std::string_view name, const Arguments&... values)
      : BaseMsgID(resource_core::makeMessage("wz0:messages", name, values...)) {}
};

// The message keeps the name as narrow or as wide as it was given.
struct CannotCastIncompatibleTypes : Message {
  explicit CannotCastIncompatibleTypes(std::string_view typeName)
      : Message("CannotCastIncompatibleTypes", typeName) {}
  explicit CannotCastIncompatibleTypes(std::u16string_view typeName)
      : Message("CannotCastIncompatibleTypes", typeName) {}
};

struct NoSuchType : Message {
  explicit NoSuchType(std::u16string_view typeName) : Message("NoSuchType", typeName) {}
};

struct InvalidValue : Message {
  InvalidValue() : Message("InvalidValue") {}
};

struct CannotCreateWithoutModel : Message {
  CannotCreateWithoutModel() : Message("CannotCreateWithoutModel") {}
};

struct CannotModifyProxy : Message {
  CannotModifyProxy() : Message("CannotModifyProxy") {}
};

struct CannotAddIncompatibleTypes : Message {
  CannotAddIncompatibleTypes(std::u16string_view offeredClass, std::u16string_view expectedClass)
      : Message("CannotAddIncompatibleTypes", offeredClass, expectedClass) {}
};

struct CannotAddNonExistentObject : Message {
  CannotAddNonExistentObject() : Message("CannotAddNonExistentObject") {}
};

struct CannotAddSecondObject : Message {
  CannotAddSecondObject() : Message("CannotAddSecondObject") {}
};

struct CannotCreateCrossModelAssociation : Message {
  CannotCreateCrossModelAssociation() : Message("CannotCreateCrossModelAssociation") {}
};

}  // namespace wz0::messages

namespace wz::zero {

// Throws one of the messages above as a `foundation::core::except::Exception<Message>`. It is not
// defined here, so that the exception's code is the framework's and outlives the caller's library.
template <std::derived_from<wz0::messages::Message> Message>
[[noreturn]] void reportException(const Message& message);

}  // namespace wz::zero

// The messages of the data model. Raise one with `wz::zero::reportException`, and catch it as
// `foundation::core::except::Exception<Message>`; its sentence is in the host's catalogue.
//
// Two more are declared by the host's libraries, which raise them too:
// `CannotCastIncompatibleTypes` and `key_InvalidHandle`.
#pragma once

#include <string_view>

#include "platform/modeling/errors.hpp"

namespace wz0::messages {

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

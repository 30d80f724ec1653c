/*
 * Holds the definition of `reportException` and instantiates it for nine message types; callers
 * see just its declaration and link against these instances.
 */
#include "platform/modeling/messages.hpp"

namespace wz::zero {

template <std::derived_from<wz0::messages::Message> Message>
void reportException(const Message& message) {
  throw foundation::core::except::Exception<Message>(message);
}

// A message type added to the header needs a line here as well: without it, code that throws the
// message compiles but does not link.
template void reportException(const wz0::messages::CannotCastIncompatibleTypes&);
template void reportException(const wz0::messages::NoSuchType&);
template void reportException(const wz0::messages::InvalidValue&);
template void reportException(const wz0::messages::CannotCreateWithoutModel&);
template void reportException(const wz0::messages::CannotModifyProxy&);
template void reportException(const wz0::messages::CannotAddIncompatibleTypes&);
template void reportException(const wz0::messages::CannotAddNonExistentObject&);
template void reportException(const wz0::messages::CannotAddSecondObject&);
template void reportException(const wz0::messages::CannotCreateCrossModelAssociation&);

}  // namespace wz::zero

// Matchers for the errors that a call raises:
//
//   EXPECT_THAT([&] { proxy->setCost(1); }, Raises("CannotModifyProxy"));
//   EXPECT_THAT([&] { value.getValue<bool>(); }, Raises("CannotCastIncompatibleTypes", u"Real"));
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/foundation/exception.hpp"

namespace support {

MATCHER_P2(RaisesMessage, key, arguments, "raises " + key) {
  try {
    arg();
  } catch (const foundation::core::except::IMsgIDException& error) {
    *result_listener << "which raises " << error.GetID() << ": " << error.what();
    const resource_core::BaseMsgID& message = error.GetBaseMsgIDObj();
    return message.key == key && (arguments.empty() || message.arguments == arguments);
  }
  *result_listener << "which raises nothing";
  return false;
}

// The message's arguments are compared only if some are given.
template <class... Arguments>
auto Raises(const std::string& key, const Arguments&... arguments) {
  return RaisesMessage(key, resource_core::makeMessage("", key, arguments...).arguments);
}

}  // namespace support

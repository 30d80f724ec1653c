#include "platform/foundation/message.hpp"

namespace resource_core {

void initMessage(BaseMsgID& message, std::string_view component, std::string_view key,
                 std::size_t slots) {
  message = {std::vector<MessageArgument>(slots), std::string(component), std::string(key)};
}

}  // namespace resource_core

// The two enumerations of the data model. No literal has the value 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "vnmulticore/collections/value_functions.hpp"

namespace vnmulticore {

// How the costs of a configuration were obtained.
enum class CostMethod : std::int32_t { Estimation = 1, Profiling = 2, User = 3 };

// When a task runs.
enum class TaskType : std::int32_t { Periodic = 1, Init = 2, Terminate = 3, Reset = 4 };

}  // namespace vnmulticore

template <>
struct wz::zero::EnumTraits<vnmulticore::CostMethod> {
  static constexpr std::u16string_view kName = u"vnmulticore.CostMethod";
};

template <>
struct wz::zero::EnumTraits<vnmulticore::TaskType> {
  static constexpr std::u16string_view kName = u"vnmulticore.TaskType";
};

// The errors that the class-object system raises with `foundation::core::except::raise`.
#pragma once

#include "platform/foundation/catalog.hpp"

namespace hobj::errors {

inline constexpr resource_core::CatalogEntry kNoSuchClass{
    "KELDAR:class", "NoSuchClass",
    "There is no class '{0}'. Check the name, and load the module that defines it."};
// The second value is the kind of member, worded to fit the sentence; the third is the name looked
// up.
inline constexpr resource_core::CatalogEntry kNoSuchMember{
    "KELDAR:class", "NoSuchMember", "The class '{0}' has no {1} '{2}'. Check the name."};
// `setProperty` raises it before the value is converted.
inline constexpr resource_core::CatalogEntry kReadOnlyProperty{
    "KELDAR:class", "ReadOnlyProperty",
    "The property '{0}' cannot be assigned. If it is a list, change it through its methods."};
// `requireArguments` fills in the method's name, the required count and the given count, in that
// order.
inline constexpr resource_core::CatalogEntry kTooFewArguments{
    "KELDAR:class", "TooFewArguments", "'{0}' needs at least {1} argument(s), but was given {2}."};

}  // namespace hobj::errors

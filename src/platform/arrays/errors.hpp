// The errors that the array library raises with `foundation::core::except::raise`.
#pragma once

#include "platform/foundation/catalog.hpp"

namespace matrix::errors {

// The arguments of `raise` fill the placeholders in order, as in "Expected a class of numbers, but
// the value is cell."
inline constexpr resource_core::CatalogEntry kWrongClass{"KELDAR:array", "WrongClass",
                                                         "Expected {0}, but the value is {1}."};
inline constexpr resource_core::CatalogEntry kDoesNotFit{
    "KELDAR:array", "DoesNotFit",
    "The number {0} does not fit the type '{1}'. Give one that this type holds exactly."};
// Takes the element count first, then rows and columns: "5 elements do not make a 2-by-3 array."
inline constexpr resource_core::CatalogEntry kWrongDimensions{
    "KELDAR:array", "WrongDimensions",
    "{0} elements do not make a {1}-by-{2} array. Give dimensions that match."};

}  // namespace matrix::errors

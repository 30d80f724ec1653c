// The errors that the scripting layer raises with `foundation::core::except::raise`.
#pragma once

#include "platform/foundation/catalog.hpp"

namespace wz::zero::bx::errors {

inline constexpr resource_core::CatalogEntry kUnknownField{
    "wz0:scripting", "UnknownField", "The field '{0}' is no property of '{1}'. Check its name."};
inline constexpr resource_core::CatalogEntry kInvalidField{
    "wz0:scripting", "InvalidField", "The field '{0}' for a '{1}' cannot be used. {2}"};
inline constexpr resource_core::CatalogEntry kNoSuchLiteral{
    "wz0:scripting", "NoSuchLiteral", "'{0}' names no literal of '{1}'. Give one of: {2}."};
inline constexpr resource_core::CatalogEntry kIndexOutOfRange{
    "wz0:scripting", "IndexOutOfRange",
    "There is no entry {0} in a list of {1}. Indexes start at 1."};
inline constexpr resource_core::CatalogEntry kCannotLoadModule{
    "wz0:scripting", "CannotLoadModule", "The module '{0}' cannot be loaded: {1}"};
inline constexpr resource_core::CatalogEntry kModuleInUse{
    "wz0:scripting", "ModuleInUse",
    "The module '{0}' may still be in use, by {1}. Unload it once that is gone."};

}  // namespace wz::zero::bx::errors

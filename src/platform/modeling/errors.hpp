// The errors of the modeling framework.
#pragma once

#include <string_view>

#include "platform/foundation/exception.hpp"
#include "platform/modeling/messages.hpp"

namespace wz::zero::errors {

using foundation::core::except::raise;

// Puts an error in the catalog group that all of them share. The numbers in braces are positions,
// so whoever raises an error must give its arguments in the order that its text expects.
constexpr resource_core::CatalogEntry entry(std::string_view key, std::string_view text) {
  return {"wz0:model", key, text};
}

inline constexpr auto kNoModel =
    entry("NoModel", "The call needs a model and has none. Give it a live model.");
inline constexpr auto kModelFrozen =
    entry("ModelFrozen", "The model is frozen. Thaw it before changing it.");
// `Journal::join` raises this when two models with different journals meet while either is
// notifying. It does so before it changes anything, so both journals stay as they were.
inline constexpr auto kChangeDuringNotice =
    entry("ChangeDuringNotice",
          "An observer cannot edit a model that the change spans. Make the edit afterwards.");
// A handle on such an element is not null: `get` still returns the object, and only the test as a
// bool fails. A null check therefore does not detect this case.
inline constexpr auto kElementDestroyed =
    entry("ElementDestroyed",
          "The '{0}' has been destroyed, or its model is gone. Use an element that still exists.");
inline constexpr auto kIdentifierInUse =
    entry("IdentifierInUse", "The identifier {0} is in use. Give another, or nil for a fresh one.");
// Follows what `parseUuid` takes: hexadecimal digits in either case, with dashes in their places.
// Braces or missing dashes make the text malformed.
inline constexpr auto kMalformedIdentifier =
    entry("MalformedIdentifier", "'{0}' is no identifier. Give the 36-character form of a UUID.");
inline constexpr auto kContainmentAcrossModels =
    entry("ContainmentAcrossModels",
          "'{0}' cannot contain an element of another model. Create the element in this model.");
inline constexpr auto kUnknownProperty = entry(
    "UnknownProperty", "'{0}' is not a property of '{1}'. Give a property of that very class.");
// The second argument is an index, not a name. Counting from 1, a class with three properties has
// 1 to 3, and 0 is out of range.
inline constexpr auto kPropertyIndexOutOfRange =
    entry("PropertyIndexOutOfRange", "'{0}' has no property with index {1}. Indexes start at 1.");
inline constexpr auto kNotAReference =
    entry("NotAReference", "'{0}' of '{1}' holds values. Give a property that holds elements.");
inline constexpr auto kCollectionNotAssignable =
    entry("CollectionNotAssignable",
          "'{0}' of '{1}' holds many values. Change it through its collection.");
inline constexpr auto kOperationNotInvocable =
    entry("OperationNotInvocable",
          "'{0}' cannot be invoked on a '{1}' by reflection. Call its native function.");
inline constexpr auto kValueNotTaken =
    entry("ValueNotTaken", "'{0}' of '{1}' contains its elements. Give it a builder, not a value.");
inline constexpr auto kChildNotTaken =
    entry("ChildNotTaken",
          "'{0}' of '{1}' does not take this builder. Only a containment takes one, of its class.");
inline constexpr auto kNoCascade = entry(
    "NoCascade", "A child builder is created along with its parent. Create the parent instead.");
inline constexpr auto kNoBuilder =
    entry("NoBuilder", "'{0}' has no builder factory. Load the library that defines it.");
// `Journal::commit` raises this for a level that was still open when one around it was abandoned.
// Its changes are already undone by then, and the level stays in the journal until it is abandoned
// too.
inline constexpr auto kTransactionEnded =
    entry("TransactionEnded",
          "The transaction has ended, or one around it was abandoned. Let go of it, then repeat "
          "the edits in a new one.");
// Joining two open journals can cause this: a recording is marked incomplete when steps of the
// other side come to lie within its level.
inline constexpr auto kNotRecorded = entry(
    "NotRecorded",
    "The transaction's changes were not all recorded, so they cannot be undone. Begin a recorded "
    "transaction, in the model that is edited first.");
inline constexpr auto kLaterChangeStands =
    entry("LaterChangeStands",
          "The model is not as these changes left it. Undo changes once each, newest first.");
inline constexpr auto kForeignCondition =
    entry("ForeignCondition",
          "The condition on '{0}' belongs to another query. Use this query's own attributes.");

}  // namespace wz::zero::errors

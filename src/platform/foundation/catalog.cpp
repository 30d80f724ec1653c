#include "platform/foundation/catalog.hpp"

#include "platform/foundation/unicode.hpp"

namespace resource_core {
namespace {

constexpr CatalogEntry kCatalog[] = {
    {"wz0:messages", "NoSuchType",
     "The meta registry has no primitive type '{0}'. Register it before loading the data model."},
    {"wz0:messages", "InvalidValue",
     "An argument cannot be used. Check the model, the structure of initial values and the "
     "identifier that the call was given."},
    {"wz0:messages", "CannotCastIncompatibleTypes",
     "The value cannot be converted between '{0}' and the other type involved. Give a value of "
     "the expected type and size."},
    {"wz0:messages", "CannotCreateWithoutModel",
     "An element cannot be created without a model. Pass a live model as the first argument."},
    {"wz0:messages", "CannotModifyProxy",
     "The element is only a proxy. Load the element that it stands for, and use that one."},
    {"wz0:messages", "CannotAddIncompatibleTypes",
     "An element of class '{0}' does not fit this collection. Give one of class '{1}'."},
    {"wz0:messages", "CannotAddNonExistentObject",
     "An empty or destroyed element cannot be stored. Give a live element, or erase the entry."},
    {"wz0:messages", "CannotAddSecondObject",
     "The collection already holds this element and allows no duplicates. Remove it first."},
    {"wz0:messages", "CannotCreateCrossModelAssociation",
     "This property cannot refer into another model. Give an element of the same model."},
    {"KELDAR:class", "InvalidHandle",
     "The object is empty or has been destroyed. Use an object that still exists."},
};

struct ArgumentText {
  std::string operator()(std::int64_t number) const { return std::to_string(number); }
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(const std::u16string& text) const {
    return bq::i18n::ustring_to_utf8(text);
  }
};

}  // namespace

std::string fillText(std::string_view text, const BaseMsgID& message) {
  std::string filled;
  while (!text.empty()) {
    const bool braced = text.size() >= 3 && text[0] == '{' && text[2] == '}';
    const auto slot = braced ? static_cast<std::size_t>(text[1] - '0') : message.arguments.size();
    if (slot < message.arguments.size()) {
      filled += std::visit(ArgumentText{}, message.arguments[slot]);
      text.remove_prefix(3);
    } else {
      filled += text.front();
      text.remove_prefix(1);
    }
  }
  return filled;
}

std::string catalogText(const BaseMsgID& message) {
  for (const CatalogEntry& entry : kCatalog) {
    if (entry.component == message.component && entry.key == message.key) {
      return fillText(entry.text, message);
    }
  }
  std::string text = message.component + ':' + message.key;
  for (const MessageArgument& argument : message.arguments) {
    text += " '" + std::visit(ArgumentText{}, argument) + '\'';
  }
  return text;
}

}  // namespace resource_core

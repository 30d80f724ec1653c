/*
 * Applies edits to a map from element numbers to property values and throws a `Refusal` where an
 * edit is not allowed. Building goes through `put`, which leads to `assign` for one value and to
 * `insert` for a list. Where a value may have only one holder, an edit stores it first and then
 * calls `release` to take it from the others. Lookups of holders scan the whole map, so there is
 * no second record to keep in step.
 */
#include "whole/reference_model.hpp"

#include <algorithm>

namespace whole {
namespace {

using namespace vnmulticore::metamodel;

// The list at the other end of a single two-way reference; null for any other property.
Field listBehind(Field field) {
  if (field->is(kMany) || field->opposite.empty()) return nullptr;
  return &kProperties[positionOf(kProperties, field->type, field->opposite)];
}

// Whether an element can stand in this property of only one holder at a time.
bool isExclusive(Field field) { return field->is(kContains) || !field->opposite.empty(); }

// Literal names are tried before the other readings. Otherwise empty text and "false" give 0,
// "true" gives 1, and "12" gives 12.
Number initialValue(Field field) {
  const std::string text(field->defaultText);
  for (const LiteralRow& literal : kLiterals) {
    if (literal.name == text) return literal.value;
  }
  if (text.empty() || text == "false") return 0;
  return text == "true" ? 1 : std::stoi(text);
}

bool holds(const Numbers& list, Number value) { return std::ranges::count(list, value) != 0; }

Numbers::iterator at(Numbers& list, std::size_t index) {
  return list.begin() + static_cast<std::ptrdiff_t>(index);
}

// The limit is exclusive: with three entries, `replace` passes 3 and accepts 0 to 2, while
// `insert` passes 4 so that index 3 appends.
void checkIndex(std::size_t index, std::size_t limit) {
  if (index >= limit) throw Refusal{"out_of_range"};
}

}  // namespace

std::vector<Field> fieldsOf(std::string_view className) {
  std::vector<Field> fields;
  for (const PropertyRow& row : kProperties) {
    if (row.owner == className) fields.push_back(&row);
  }
  return fields;
}

Numbers ReferenceModel::elements() const {
  Numbers numbers;
  for (const auto& entry : m_elements) numbers.push_back(entry.first);
  return numbers;
}

// The first containing property for the element's class decides, even if nobody holds the element
// there, so this relies on a class having one such property.
Number ReferenceModel::containerOf(Number element) const {
  for (const PropertyRow& row : kProperties) {
    if (row.is(kContains) && row.type == classOf(element)) return holderOf(element, &row);
  }
  return 0;
}

Numbers ReferenceModel::get(Number element, Field field) const {
  if (const Field list = listBehind(field)) return {holderOf(element, list)};
  return m_elements.at(element).values.at(field);
}

// A parent takes its number before its children, depth first: parent 1, child 2, grandchild 3,
// second child 4. The identifier is checked before `next` moves.
Number ReferenceModel::create(const Blueprint& blueprint, Number& next) {
  for (const auto& [number, other] : m_elements) {
    if (other.identifier != 0 && other.identifier == blueprint.identifier) {
      throw Refusal{"IdentifierInUse"};
    }
  }
  const Number element = next++;
  // The element must be in the map before its values are put, because `stored` refuses an element
  // that is not alive.
  m_elements[element] = {blueprint.className, blueprint.identifier, {}};
  for (const Field field : fieldsOf(blueprint.className)) {
    if (listBehind(field)) continue;
    m_elements[element].values[field] = field->is(kMany) ? Numbers{} : Numbers{initialValue(field)};
  }
  for (const auto& [field, value] : blueprint.values) put(element, field, value);
  for (const Blueprint& child : blueprint.children) put(element, child.place, create(child, next));
  return element;
}

// One-way references to the element stay, and read as dead.
void ReferenceModel::destroy(Number element) {
  if (!isAlive(element)) throw Refusal{"ElementDestroyed"};
  for (const Field field : fieldsOf(classOf(element))) {
    if (!field->is(kContains)) continue;
    // `get` returns a copy, so the loop stays valid while destroying a child takes it out of the
    // stored list. An empty single value reads 0, which is not alive and is skipped.
    for (const Number child : get(element, field)) {
      if (isAlive(child)) destroy(child);
    }
  }
  for (const PropertyRow& row : kProperties) {
    // Keeper 0 matches no element, so every holder lets go.
    if (isExclusive(&row)) release(element, &row, 0);
  }
  m_elements.erase(element);
}

void ReferenceModel::put(Number element, Field field, Number value) {
  if (!field->is(kMany)) return assign(element, field, value);
  if (admits(field, value)) insert(element, field, stored(element, field).size(), value);
}

void ReferenceModel::assign(Number element, Field field, Number value) {
  if (field->isReference() && isAlive(value) && classOf(value) != field->type) {
    throw Refusal{"CannotCastIncompatibleTypes"};
  }
  if (!isAlive(element)) throw Refusal{"ElementDestroyed"};
  // This comes before the check for a dead value: assigning the destroyed element that the
  // property still names does nothing, while assigning a different destroyed one is refused.
  if (get(element, field) == Numbers{value}) return;
  if (field->isReference() && value != 0 && !isAlive(value)) throw Refusal{"ElementDestroyed"};

  if (const Field list = listBehind(field)) {
    // Leaving the old list and joining the new one is the whole change, since the link is stored
    // only there. The element goes to the end of the new list.
    release(element, list, 0);
    if (value != 0) stored(value, list).push_back(element);
  } else {
    stored(element, field) = {value};
    if (isExclusive(field)) release(value, field, element);
  }
}

void ReferenceModel::insert(Number element, Field field, std::size_t index, Number value) {
  const bool admitted = admits(field, value);
  Numbers& list = stored(element, field);
  checkIndex(index, list.size() + 1);
  // Dead values and duplicates are dropped quietly, but only after the index has been checked, so
  // a bad index is refused even then.
  if (!admitted || (field->is(kUnique) && holds(list, value))) return;
  list.insert(at(list, index), value);
  if (isExclusive(field)) release(value, field, element);
}

void ReferenceModel::ensureAt(Number element, Field field, std::size_t index, Number value) {
  Numbers& list = stored(element, field);
  if (!admits(field, value) || !field->is(kUnique) || !holds(list, value))
    return insert(element, field, index, value);
  checkIndex(index, list.size());
  // The value trades places with the entry at the index and nothing shifts: moving 6 to index 0 in
  // 4, 5, 6 gives 6, 5, 4.
  std::iter_swap(std::ranges::find(list, value), at(list, index));
}

void ReferenceModel::replace(Number element, Field field, std::size_t index, Number value) {
  const bool admitted = admits(field, value);
  Numbers& list = stored(element, field);
  checkIndex(index, list.size());
  // Putting a value where it already stands must return here, or the duplicate check below would
  // refuse it.
  if (!admitted || list[index] == value) return;
  if (field->is(kUnique) && holds(list, value)) throw Refusal{"CannotAddSecondObject"};
  list[index] = value;
  if (isExclusive(field)) release(value, field, element);
}

void ReferenceModel::remove(Number element, Field field, Number value) {
  Numbers& list = stored(element, field);
  if (admits(field, value) && holds(list, value)) list.erase(std::ranges::find(list, value));
}

void ReferenceModel::erase(Number element, Field field, std::size_t first, std::size_t last) {
  Numbers& list = stored(element, field);
  // `last` is exclusive and may equal the size: erasing from 1 to 3 in a list of three leaves the
  // first entry.
  checkIndex(last, list.size() + 1);
  list.erase(at(list, first), at(list, last));
}

Numbers& ReferenceModel::stored(Number element, Field field) {
  if (!isAlive(element)) throw Refusal{"ElementDestroyed"};
  return m_elements.at(element).values.at(field);
}

// There are three outcomes: true for a usable value, false for none or a destroyed element, and a
// refusal for a live element of another class.
bool ReferenceModel::admits(Field field, Number value) const {
  if (!field->isReference()) return true;
  if (isAlive(value) && classOf(value) != field->type) throw Refusal{"CannotAddIncompatibleTypes"};
  return isAlive(value);
}

Number ReferenceModel::holderOf(Number value, Field field) const {
  for (const auto& [number, element] : m_elements) {
    const auto found = element.values.find(field);
    if (found != element.values.end() && holds(found->second, value)) return number;
  }
  return 0;
}

void ReferenceModel::release(Number value, Field field, Number keeper) {
  for (auto& [number, element] : m_elements) {
    const auto found = element.values.find(field);
    if (number == keeper || found == element.values.end()) continue;
    std::erase(found->second, value);
    // Erasing may have emptied a single value; resizing puts back one entry of 0 and changes
    // nothing otherwise.
    if (!field->is(kMany)) found->second.resize(1);
  }
}

}  // namespace whole

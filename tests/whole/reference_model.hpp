// The data model once more, as plainly as it can be said, for the random edits to be checked
// against. It shares only the table of properties with the library. It stores each link once and
// finds far ends and containers by searching; a transaction is a copy of it. An edit that is
// refused may be half done, so make it on a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vnmulticore/metamodel/table.hpp"

namespace whole {

// Everything is a number: an element, a port, a literal, a Boolean, and what stands for a text or a
// real. Elements count from 1 in order of creation, and 0 is none.
using Number = std::int64_t;
using Numbers = std::vector<Number>;
using Field = const vnmulticore::metamodel::PropertyRow*;

std::vector<Field> fieldsOf(std::string_view className);

// Thrown with the key of the message that the library must raise.
struct Refusal {
  std::string key;
};

// What a builder is given.
struct Blueprint {
  std::string_view className;
  Number identifier = 0;  // 0 for a fresh one
  std::vector<std::pair<Field, Number>> values{};
  Field place = nullptr;  // of a child, in its parent
  std::vector<Blueprint> children{};
};

class ReferenceModel {
 public:
  Numbers elements() const;
  bool isAlive(Number element) const { return m_elements.contains(element); }
  std::string_view classOf(Number element) const { return m_elements.at(element).className; }
  Number containerOf(Number element) const;
  // A single-valued property has exactly one entry.
  Numbers get(Number element, Field field) const;

  // The elements are numbered from `next` on.
  Number create(const Blueprint& blueprint, Number& next);
  void destroy(Number element);
  // Assigns to a single-valued property, appends to a many-valued one.
  void put(Number element, Field field, Number value);

  void insert(Number element, Field field, std::size_t index, Number value);
  void ensureAt(Number element, Field field, std::size_t index, Number value);
  void replace(Number element, Field field, std::size_t index, Number value);
  void remove(Number element, Field field, Number value);
  void erase(Number element, Field field, std::size_t first, std::size_t last);

  bool operator==(const ReferenceModel&) const = default;

 private:
  struct Element {
    std::string_view className;
    Number identifier;
    std::map<Field, Numbers> values;  // but for the single ends of two-way links

    bool operator==(const Element&) const = default;
  };

  Numbers& stored(Number element, Field field);
  void assign(Number element, Field field, Number value);
  bool admits(Field field, Number value) const;
  Number holderOf(Number value, Field field) const;
  // Takes `value` out of `field`, in every element but `keeper`.
  void release(Number value, Field field, Number keeper);

  std::map<Number, Element> m_elements;
};

}  // namespace whole

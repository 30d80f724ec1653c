/*
 * Implements arrays as a variant of contents with two dimensions. The constructors make sure that
 * rows times columns equals the number of elements, and the element count relies on it. A class
 * identifier is the variant's index plus one, so the variant, the enumeration and the table of
 * names must change together. The free functions create arrays on the heap and work through
 * pointers to them.
 */
#include "platform/arrays/array.hpp"

#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/foundation/exception.hpp"

namespace except = foundation::core::except;

namespace matrix {
namespace {

std::size_t sizeOf(const Contents& contents) {
  return std::visit([](const auto& elements) -> std::size_t { return elements.size(); }, contents);
}

// The vectors value-initialize their elements, which makes them zero. Classes that hold no numbers
// raise an error that names the class.
Contents zeros(jxClassID classId, std::size_t count) {
  switch (classId) {
    case jxClassID::Double:
      return Numbers<double>(count);
    case jxClassID::UInt8:
      return Numbers<std::uint8_t>(count);
    case jxClassID::UInt32:
      return Numbers<std::uint32_t>(count);
    case jxClassID::UInt64:
      return Numbers<std::uint64_t>(count);
    case jxClassID::Int64:
      return Numbers<std::int64_t>(count);
    case jxClassID::Int32:
      return Numbers<std::int32_t>(count);
    default:
      except::raise(errors::kWrongClass, "a class of numbers", className(classId));
  }
}

}  // namespace

// An underlying array alone decides the size; handles count only without one.
std::size_t Objects::size() const {
  return underlying ? underlying->getNumberOfElements() : handles.size();
}

bool Objects::operator==(const Objects& other) const {
  // Two underlying arrays are compared by value. Otherwise the pointers are equal only if both are
  // null, so an object with values never equals one without.
  const bool sameValues = underlying && other.underlying ? *underlying == *other.underlying
                                                         : underlying == other.underlying;
  return className == other.className && handles == other.handles && sameValues;
}

std::string_view className(jxClassID classId) {
  // Identifiers start at 1: `Double` is 7 and finds "double" at index 6. The assertion notices a
  // missing name, but not a wrong order.
  constexpr std::string_view kNames[] = {"cell",   "struct", "logical", "char",
                                         "string", "object", "double",  "uint8",
                                         "uint32", "uint64", "int64",   "int32"};
  static_assert(std::size(kNames) == std::variant_size_v<Contents>);
  return kNames[static_cast<std::size_t>(classId) - 1];
}

std::string describe(const jxArray& array) {
  return "a " + std::to_string(array.getRows()) + "-by-" + std::to_string(array.getColumns()) +
         " array of class '" + std::string(array.getClassName()) + '\'';
}

}  // namespace matrix

jxArray_tag::jxArray_tag() : jxArray_tag(matrix::Numbers<double>()) {}

// Three elements make a 1-by-3 array, and none make 0-by-0. The columns are counted from the
// member, since the parameter has been moved from by then.
jxArray_tag::jxArray_tag(matrix::Contents contents)
    : m_contents(std::move(contents)), m_rows(0), m_columns(matrix::sizeOf(m_contents)) {
  if (m_columns != 0) m_rows = 1;
}

jxArray_tag::jxArray_tag(matrix::Contents contents, std::size_t rows, std::size_t columns)
    : m_contents(std::move(contents)), m_rows(rows), m_columns(columns) {
  // Six elements fit 2-by-3, as 6 / 2 is 3 without remainder; five leave a remainder and are
  // refused. Zero rows need empty contents, but allow any number of columns.
  const std::size_t size = matrix::sizeOf(m_contents);
  // Dividing, because the product may overflow.
  if (rows == 0 ? size != 0 : size % rows != 0 || size / rows != columns) {
    except::raise(matrix::errors::kWrongDimensions, size, rows, columns);
  }
}

jxArray_tag::jxArray_tag(const jxArray_tag& other) = default;

// Sets the source's dimensions to zero to match its emptied contents. A defaulted move would copy
// them, and the source would still claim elements.
jxArray_tag::jxArray_tag(jxArray_tag&& other) noexcept
    : m_contents(std::move(other.m_contents)),
      m_rows(std::exchange(other.m_rows, 0)),
      m_columns(std::exchange(other.m_columns, 0)) {}

// The parameter is already a copy or a moved value, so assigning an array to itself works, and a
// copy that fails leaves the target unchanged.
jxArray_tag& jxArray_tag::operator=(jxArray_tag other) noexcept {
  m_contents = std::move(other.m_contents);
  m_rows = other.m_rows;
  m_columns = other.m_columns;
  return *this;
}

jxArray_tag::~jxArray_tag() = default;

std::string_view jxArray_tag::getClassName() const {
  const auto* objects = as<matrix::Objects>();
  return objects ? objects->className : matrix::className(getClassID());
}

// Written out, because Clang 14 crashes on defaulted comparisons that call each other.
bool jxArray_tag::operator==(const jxArray_tag& other) const {
  return m_rows == other.m_rows && m_columns == other.m_columns && m_contents == other.m_contents;
}

jxArray* jxCreateNumericMatrix(std::size_t rows, std::size_t columns, jxClassID classId,
                               jxComplexity) {
  // If the product overflows, the wrapped count cannot match the dimensions, and the constructor
  // raises an error.
  return new jxArray(matrix::zeros(classId, rows * columns), rows, columns);
}

jxArray* jxCreateNumericScalar(std::int32_t number) { return new jxArray(jxArray::scalar(number)); }

jxArray* jxCreateString_UTF16(std::u16string_view text) {
  return new jxArray(std::u16string(text));
}

void jxDestroyArray(jxArray* array) noexcept { delete array; }

bool jxIsEmpty(const jxArray* array) { return array->getNumberOfElements() == 0; }

bool jxIsClass(const jxArray* array, std::string_view className) {
  return array->getClassName() == className;
}

// Looks one level down: an object whose underlying array is of class "uint8" passes for its own
// class and for "uint8".
bool jxIsA(const jxArray* array, std::string_view className) {
  const auto* objects = array->as<matrix::Objects>();
  return jxIsClass(array, className) ||
         (objects && objects->underlying && jxIsClass(objects->underlying.get(), className));
}

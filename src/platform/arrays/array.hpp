// The host's arrays: every value that a script can hold.
//
// An array is a plain value. A copy shares nothing with its source but the handle objects in it,
// which keep an array that holds some on the host's thread. An array from a `jxCreate` function
// belongs to the caller, who gives it to `matrix::from_keldar` or to `jxDestroyArray`.
#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class jxArray_tag;
using jxArray = jxArray_tag;

// In the order of the alternatives of `matrix::Contents`.
enum class jxClassID {
  Cell = 1,
  Structure,
  Logical,
  Character,
  String,
  Object,
  Double,
  UInt8,
  UInt32,
  UInt64,
  Int64,
  Int32,
};

enum class jxComplexity { Real };

namespace matrix {

template <class T>
using Numbers = std::vector<T>;
using Cells = std::vector<jxArray>;
using Strings = std::vector<std::u16string>;

struct Field;
using Structure = std::vector<Field>;
using Structures = std::vector<Structure>;

// What the class-object system puts into arrays. It lives while some array holds it.
class HandleObject
    : public boost::intrusive_ref_counter<HandleObject, boost::thread_unsafe_counter> {
 public:
  virtual ~HandleObject() = default;
};

// Objects of one class: either handles, or the values of a class that is built on a plain one.
struct Objects {
  std::string_view className;  // interned, so it outlives the array
  std::vector<boost::intrusive_ptr<HandleObject>> handles;
  std::shared_ptr<const jxArray> underlying;

  std::size_t size() const;
  bool operator==(const Objects& other) const;
};

using Contents = std::variant<Cells, Structures, Numbers<bool>, std::u16string, Strings, Objects,
                              Numbers<double>, Numbers<std::uint8_t>, Numbers<std::uint32_t>,
                              Numbers<std::uint64_t>, Numbers<std::int64_t>, Numbers<std::int32_t>>;

}  // namespace matrix

class jxArray_tag {
 public:
  // The empty array of doubles.
  jxArray_tag();
  // One row.
  explicit jxArray_tag(matrix::Contents contents);
  // Raises `WrongDimensions` unless `contents` has `rows` times `columns` elements.
  jxArray_tag(matrix::Contents contents, std::size_t rows, std::size_t columns);

  template <class T>
  static jxArray_tag scalar(T number) {
    return jxArray_tag(std::in_place, number);
  }

  jxArray_tag(const jxArray_tag& other);
  jxArray_tag(jxArray_tag&& other) noexcept;
  jxArray_tag& operator=(jxArray_tag other) noexcept;
  ~jxArray_tag();

  jxClassID getClassID() const { return static_cast<jxClassID>(m_contents.index() + 1); }
  std::string_view getClassName() const;
  std::size_t getRows() const { return m_rows; }
  std::size_t getColumns() const { return m_columns; }
  std::size_t getNumberOfElements() const { return m_rows * m_columns; }

  const matrix::Contents& contents() const { return m_contents; }

  // Null unless the contents are a `T`.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&m_contents);
  }

  // The elements of an array that is known to hold numbers of type `T`.
  template <class T>
  T* data() {
    return std::get_if<matrix::Numbers<T>>(&m_contents)->data();
  }

  // The same class, dimensions and elements. Handles are compared by identity.
  bool operator==(const jxArray_tag& other) const;

 private:
  template <class T>
  jxArray_tag(std::in_place_t, T number)
      : m_contents(std::in_place_type<matrix::Numbers<T>>, 1, number), m_rows(1), m_columns(1) {}

  matrix::Contents m_contents;
  std::size_t m_rows;
  std::size_t m_columns;
};

struct matrix::Field {
  std::string name;
  jxArray value;

  bool operator==(const Field&) const = default;
};

// Filled with zeros. Raises `WrongClass` unless `classId` is a class of numbers.
jxArray* jxCreateNumericMatrix(std::size_t rows, std::size_t columns, jxClassID classId,
                               jxComplexity complexity);
jxArray* jxCreateNumericScalar(std::int32_t number);
jxArray* jxCreateString_UTF16(std::u16string_view text);
void jxDestroyArray(jxArray* array) noexcept;

bool jxIsEmpty(const jxArray* array);
bool jxIsClass(const jxArray* array, std::string_view className);
// Whether the array is of that class, or of one that is built on it.
bool jxIsA(const jxArray* array, std::string_view className);

namespace matrix {

struct ArrayDeleter {
  void operator()(jxArray* array) const noexcept { jxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<jxArray, ArrayDeleter>;

inline OwnedArray from_keldar(jxArray* array) { return OwnedArray(array); }

// The name of a plain class, such as "uint8".
std::string_view className(jxClassID classId);

// For messages: "a 1-by-3 array of class 'double'".
std::string describe(const jxArray& array);

}  // namespace matrix

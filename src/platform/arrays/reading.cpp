/*
 * Dispatches on the element type that an array holds and converts or divides its contents
 * accordingly. `toNumber` lets `exactly` try the conversion and `refuse` report a value that would
 * change, while anything but one number fails as the wrong class. `split` picks a `splitElements`
 * overload for the contents, and the one for objects calls `split` again on the array underneath.
 */
#include "platform/arrays/reading.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/foundation/exception.hpp"

namespace matrix {
namespace {

namespace except = foundation::core::except;

// `char16_t` counts as arithmetic in C++, so text has to be excluded by name or it would pass as
// numbers.
template <class Elements>
concept NumberElements = std::is_arithmetic_v<typename Elements::value_type> &&
                         !std::is_same_v<Elements, std::u16string>;

template <class To, class From>
std::optional<To> exactly(From number) {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::is_same_v<To, From>) {
    return number;
  } else if constexpr (std::is_floating_point_v<To>) {
    const auto real = static_cast<To>(number);
    // The way back goes through the range check below, so 2^64-1, which rounds up to 2^64, is
    // refused without an undefined cast; 2^53+1 comes back as 2^53 and fails the comparison.
    if (exactly<From>(real) == number) return real;
  } else if constexpr (std::is_floating_point_v<From>) {
    // The largest 64-bit integers are no doubles, but the power of two above them is one.
    const bool inRange =
        number >= static_cast<From>(Limits::min()) && number < std::ldexp(1.0, Limits::digits);
    // NaN fails both comparisons. For `int32_t`, `digits` is 31, so 2147483647.0 passes and
    // 2147483648.0 does not; casting before the check would be undefined.
    if (inRange && std::trunc(number) == number) return static_cast<To>(number);
  } else if (std::cmp_greater_equal(+number, +Limits::min()) &&
             std::cmp_less_equal(+number, +Limits::max())) {
    return static_cast<To>(number);
  }
  return std::nullopt;
}

template <class To, class From>
[[noreturn]] void refuse(From number) {
  char digits[32];
  // The unary plus turns a `bool` into an `int`, because `std::to_chars` takes no `bool`.
  const char* end = std::to_chars(std::begin(digits), std::end(digits), +number).ptr;
  except::raise(errors::kDoesNotFit, std::string_view(digits, end),
                jxArray::scalar(To()).getClassName());
}

template <class Elements>
std::vector<jxArray> splitElements(const Elements& elements) {
  std::vector<jxArray> parts;
  parts.reserve(elements.size());
  // Parentheses matter: for numbers, braces would make a list of the two values 1 and `element`.
  for (const auto& element : elements) parts.emplace_back(Elements(1, element));
  return parts;
}

std::vector<jxArray> splitElements(const Cells& cells) { return cells; }

std::vector<jxArray> splitElements(const Objects& objects) {
  std::vector<jxArray> parts;
  for (const auto& handle : objects.handles) {
    parts.emplace_back(Objects{objects.className, {handle}, nullptr});
  }
  if (objects.underlying) {
    // An object array over three numbers becomes three objects of the same class, each over one
    // number.
    for (jxArray& value : split(*objects.underlying)) {
      parts.emplace_back(
          Objects{objects.className, {}, std::make_shared<const jxArray>(std::move(value))});
    }
  }
  return parts;
}

}  // namespace

bool isNumeric(const jxArray& array) {
  return std::visit([]<class Elements>(const Elements&) { return NumberElements<Elements>; },
                    array.contents());
}

template <class T>
T toNumber(const jxArray& array) {
  const auto read = [&]<class Elements>(const Elements& elements) -> T {
    if constexpr (NumberElements<Elements>) {
      if (array.getNumberOfElements() == 1) {
        if (const std::optional<T> number = exactly<T>(elements.front())) return *number;
        refuse<T>(elements.front());
      }
    }
    except::raise(errors::kWrongClass, "one number", describe(array));
  };
  return std::visit(read, array.contents());
}

// The template's body is visible only here, so a type missing from this list fails to link.
template bool toNumber(const jxArray&);
template double toNumber(const jxArray&);
template std::uint8_t toNumber(const jxArray&);
template std::uint32_t toNumber(const jxArray&);
template std::uint64_t toNumber(const jxArray&);
template std::int64_t toNumber(const jxArray&);
template std::int32_t toNumber(const jxArray&);

bool isText(const jxArray& array) {
  return (array.as<std::u16string>() && array.getRows() <= 1) ||
         (array.as<Strings>() && array.getNumberOfElements() == 1);
}

std::u16string toText(const jxArray& array) {
  if (!isText(array)) except::raise(errors::kWrongClass, "one text", describe(array));
  const auto* characters = array.as<std::u16string>();
  return characters ? *characters : array.as<Strings>()->front();
}

std::vector<jxArray> split(const jxArray& array) {
  // Tested first, so that empty text lists nothing instead of itself.
  if (jxIsEmpty(&array)) return {};
  if (array.as<std::u16string>()) return {array};
  return std::visit([](const auto& elements) { return splitElements(elements); }, array.contents());
}

}  // namespace matrix

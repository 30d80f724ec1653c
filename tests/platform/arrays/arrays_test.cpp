/*
 * Checks how arrays turn into numbers and text, how dimensions bind to elements, how arrays split,
 * and how a legacy error is reported. The number tests share convert, which boxes a value in a
 * scalar array and reads it back as another type. expectNoFit takes the same path with values that
 * would change on the way and expects an exception for them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/arrays/array.hpp"
#include "platform/arrays/legacy_error.hpp"
#include "platform/arrays/reading.hpp"
#include "support/raises.hpp"

namespace {

using matrix::Numbers;
using support::Raises;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kMaxUInt64 = std::numeric_limits<std::uint64_t>::max();
constexpr auto kMinInt64 = std::numeric_limits<std::int64_t>::min();

template <class To>
To convert(auto number) {
  return matrix::toNumber<To>(jxArray::scalar(number));
}

template <class To>
void expectNoFit(auto... numbers) {
  const auto expect = [](auto number) {
    // The value is streamed so that a failure names which number of the pack was accepted.
    EXPECT_THAT([&] { convert<To>(number); }, Raises("DoesNotFit")) << number;
  };
  (expect(numbers), ...);
}

TEST(Numbers, AreTakenWhenTheyFitExactly) {
  EXPECT_EQ(convert<std::uint8_t>(255.0), 255);
  EXPECT_EQ(convert<std::uint8_t>(true), 1);
  EXPECT_EQ(convert<std::uint64_t>(kMaxUInt64), kMaxUInt64);
  // The number 2^62 + 1 has 63 significant bits and a double holds 53, so a detour through double
  // would drop the 1.
  EXPECT_EQ(convert<std::uint64_t>(std::int64_t{(1LL << 62) + 1}), (1ULL << 62) + 1);
  // One above the largest int64, so a detour through the signed type would overflow.
  EXPECT_EQ(convert<std::uint64_t>(0x1p63), 1ULL << 63);
  EXPECT_EQ(convert<std::int64_t>(-0x1p63), kMinInt64);
  EXPECT_EQ(convert<double>(kMinInt64), -0x1p63);
  EXPECT_TRUE(convert<bool>(1.0));
  // NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(convert<double>(std::nan(""))));
}

TEST(Numbers, AreRefusedWhenAnythingWouldBeLost) {
  expectNoFit<std::uint8_t>(256, 300.0, -1, -1.0, 1.5, std::nan(""), HUGE_VAL);
  // The largest uint64 rounds up to 2^64 as a double, so a range check against that rounded limit
  // would let 0x1p64 through.
  expectNoFit<std::uint64_t>(-1, 0x1p64);
  expectNoFit<std::int32_t>(std::uint32_t{1} << 31, kMinInt64);
  // These need 64 and 54 significant bits, more than the 53 of a double.
  expectNoFit<double>(kMaxUInt64, std::int64_t{(1LL << 53) + 1});
  // Being nonzero is not enough for true: 2 would come back as 1.
  expectNoFit<bool>(2, 0.5, -1);
  EXPECT_THAT([] { convert<std::uint8_t>(1.5); }, Raises("DoesNotFit", "1.5", "uint8"));

  // A default array, a digit as text, two numbers, and a number inside a cell: none is a single
  // number itself.
  for (const jxArray& other : {jxArray(), jxArray(u"7"), jxArray(Numbers<double>{1, 2}),
                               jxArray(matrix::Cells{jxArray::scalar(7)})}) {
    EXPECT_THAT([&] { matrix::toNumber<double>(other); }, Raises("WrongClass"));
  }
}

TEST(Text, IsOneRowOfCharactersOrOneString) {
  EXPECT_EQ(matrix::toText(jxArray(u"fuel")), u"fuel");
  EXPECT_EQ(matrix::toText(jxArray(u"")), u"");
  EXPECT_EQ(matrix::toText(jxArray(matrix::Strings{u"fuel"})), u"fuel");
  // A number is no text even if it is a character code, and two rows or two strings are not one
  // text.
  for (const jxArray& other :
       {jxArray::scalar(65), jxArray(u"fuel", 2, 2), jxArray(matrix::Strings{u"a", u"b"})}) {
    EXPECT_THAT([&] { matrix::toText(other); }, Raises("WrongClass"));
  }
}

TEST(Arrays, HaveDimensionsThatMatchTheirElements) {
  const auto zeros =
      matrix::from_keldar(jxCreateNumericMatrix(2, 3, jxClassID::Int32, jxComplexity::Real));
  EXPECT_EQ(*zeros, jxArray(Numbers<std::int32_t>(6, 0), 2, 3));
  // The same six zeros in another shape are unequal, so comparison includes the dimensions.
  EXPECT_NE(*zeros, jxArray(Numbers<std::int32_t>(6, 0), 3, 2));
  // Pins the number behind the enumerator, so reordering the enumeration fails here.
  EXPECT_EQ(static_cast<int>(zeros->getClassID()), 12);
  EXPECT_EQ(matrix::describe(*zeros), "a 2-by-3 array of class 'int32'");
  // Three characters cannot fill 2 times 2 places; the message carries the count and then both
  // dimensions.
  EXPECT_THAT([] { jxArray(u"abc", 2, 2); }, Raises("WrongDimensions", 3, 2, 2));
  // The product is 2^64, which wraps to 0 in 64 bits, so an unchecked multiplication would look
  // like an empty array.
  EXPECT_THAT([] { jxCreateNumericMatrix(1ULL << 32, 1ULL << 32, jxClassID::Int32, {}); },
              Raises("WrongDimensions"));
}

TEST(Arrays, SplitIntoTheValuesThatTheyList) {
  const auto colors = [](Numbers<std::int32_t> values) {
    return jxArray(matrix::Objects{"Color", {}, std::make_shared<jxArray>(values)});
  };
  EXPECT_THAT(matrix::split(jxArray(u"")), IsEmpty());
  // Text stays whole, while numbers, cells and objects are split by element.
  EXPECT_THAT(matrix::split(jxArray(u"ab")), ElementsAre(jxArray(u"ab")));
  EXPECT_THAT(matrix::split(jxArray(Numbers<std::uint8_t>{3, 4})),
              ElementsAre(jxArray::scalar<std::uint8_t>(3), jxArray::scalar<std::uint8_t>(4)));
  EXPECT_THAT(matrix::split(jxArray(matrix::Cells{jxArray(u"ab"), jxArray()})),
              ElementsAre(jxArray(u"ab"), jxArray()));
  // Each part is again an object of the class, with a single value of its own.
  EXPECT_THAT(matrix::split(colors({2, 1})), ElementsAre(colors({2}), colors({1})));
}

TEST(LegacyError, IsReportedAndThenThrown) {
  using component_KELDAR::catalog_class::key_InvalidHandle;
  ASSERT_EQ(matrix::lastLegacyError(), u"");
  try {
    jxErrMsgId(key_InvalidHandle());
  } catch (const foundation::core::except::Exception<key_InvalidHandle>& error) {
    EXPECT_EQ(error.GetID(), "KELDAR:class:InvalidHandle");
    EXPECT_THAT(error.GetBaseMsgIDObj().arguments, IsEmpty());
    // The recorded text matches the thrown one, so the error was recorded before the exception
    // left the call.
    EXPECT_EQ(matrix::lastLegacyError(), error.GetUnicodeMessageTxt());
  }
}

}  // namespace

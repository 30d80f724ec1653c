/*
 * Checks the serializers that turn enumeration values into text and back, in three formats: the
 * empty name writes the literal's name, "ID" its number, and "PublicID" its public identifier or,
 * if none is set, its name. The tests fetch a serializer through in() and build values from plain
 * numbers through valueOf(). They cover the round trip, refused text, values that match no
 * literal, optional and combined values, and the use of a wrong enumeration.
 */
#include <gmock/gmock.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <limits>
#include <locale>

#include "support/raises.hpp"
#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/registry_sandbox.hpp"

namespace {

using namespace std::string_literals;
using namespace vnmulticore;
using namespace wz::zero;
using support::Raises;
using testing::ElementsAre;

class EnumSerializers : public testing::Test {
 protected:
  // The result is dereferenced unchecked, so a serializer must be registered for this type and
  // format.
  static const meta::PropertySerializer& in(const char* format, const meta::Type& type) {
    return *meta::PropertySerializerRegistry::getInstance().getPropertySerializer(type, format);
  }
  static Value valueOf(const meta::Type& type, std::int64_t number) {
    // Negative numbers survive the cast: the smallest 32-bit number becomes 0xFFFF'FFFF'8000'0000,
    // whose low 32 bits are the same negative number again.
    return Value::create(type, static_cast<std::uint64_t>(number));
  }

  const meta::Type costMethod = support::registeredType(u"vnmulticore.CostMethod");
  const meta::Type taskType = support::registeredType(u"vnmulticore.TaskType");
};

TEST_F(EnumSerializers, EveryLiteralIsWrittenAndReadBackInEveryFormat) {
  const std::tuple<meta::Type, int, std::u16string, std::u16string> literals[] = {
      {costMethod, 1, u"Estimation", u"1"}, {costMethod, 2, u"Profiling", u"2"},
      {costMethod, 3, u"User", u"3"},       {taskType, 1, u"Periodic", u"1"},
      {taskType, 2, u"Init", u"2"},         {taskType, 3, u"Terminate", u"3"},
      {taskType, 4, u"Reset", u"4"}};
  for (const auto& [type, number, name, digits] : literals) {
    // No public identifier is set on these literals, so "PublicID" is expected to fall back to the
    // name.
    for (const auto& [format, text] : {std::pair{"", name}, {"ID", digits}, {"PublicID", name}}) {
      SCOPED_TRACE(type->getDottedName() + ' ' + std::to_string(number) + ' ' + format);
      EXPECT_EQ(in(format, type).serializeValue(valueOf(type, number)), text);
      EXPECT_EQ(in(format, type).parseValue(text, type), valueOf(type, number));
      EXPECT_EQ(in(format, type).parseOptionalValue(text, type), valueOf(type, number));
    }
  }
}

TEST_F(EnumSerializers, TextThatGivesNoLiteralIsRefused) {
  // A name must match exactly: other case, surrounding blanks, a mere prefix, a literal of the
  // other enumeration, a number, and a trailing null or lone surrogate are all refused.
  const std::vector<std::u16string> names = {u"",      u"user", u" User",   u"User ",     u"Use",
                                             u"Reset", u"3",    u"User\0"s, u"User\xD800"};
  // Only 1 to 3 are literals here. 2147483648 is one more than a signed 32-bit number can hold,
  // and 4294967299 is 2^32 + 3, which would wrap round to 3. U+0133 has the low byte 0x33, the
  // digit 3, so cutting characters to bytes would accept it. The literal with \xDC00 is split in
  // two because the escape would otherwise swallow the digit after it.
  const std::vector<std::u16string> numbers = {u"",
                                               u"0",
                                               u"4",
                                               u"-3",
                                               u"3 ",
                                               u" 3",
                                               u"3.0",
                                               u"User",
                                               u"2147483648",
                                               u"4294967299",
                                               u"3\0"s,
                                               u"3\xD800",
                                               u"\xDC00"
                                               u"3",
                                               u"\u0133"};
  for (const auto& [format, texts] : {std::pair{"", names}, {"ID", numbers}, {"PublicID", names}}) {
    const auto& serializer = in(format, costMethod);
    for (const std::u16string& text : texts) {
      SCOPED_TRACE(format + testing::PrintToString(text));
      EXPECT_THROW(serializer.parseValue(text, costMethod), boost::bad_lexical_cast);
      // Empty text is in both lists, so it is an error here too and does not stand for an empty
      // optional.
      EXPECT_THROW(serializer.parseOptionalValue(text, costMethod), boost::bad_lexical_cast);
    }
  }
}

TEST_F(EnumSerializers, ANumberMayHaveAPlusSignAndLeadingZeros) {
  // The text is read as a number, not compared with the digits that serializeValue writes, so
  // several spellings lead to the same literal.
  for (const char16_t* text : {u"+3", u"003"}) {
    EXPECT_EQ(in("ID", costMethod).parseValue(text, costMethod), valueOf(costMethod, 3));
  }
}

TEST_F(EnumSerializers, AValueWithoutALiteralIsWrittenWithoutError) {
  // Both the default value and a value without a payload count as the number 0, which is no
  // literal of this enumeration.
  const std::pair<Value, std::u16string> cases[] = {
      {in("", taskType).createDefaultValue(taskType), u"0"},
      {Value({taskType, Value::kSingle}), u"0"},
      {valueOf(taskType, 1234), u"1234"},
      {valueOf(taskType, std::numeric_limits<std::int32_t>::min()), u"-2147483648"}};
  for (const auto& [value, digits] : cases) {
    // The name formats write empty text here, which parseValue refuses, so such a value survives a
    // round trip in neither of them.
    EXPECT_EQ(in("", taskType).serializeValue(value), u"");
    EXPECT_EQ(in("ID", taskType).serializeValue(value), digits);
    EXPECT_EQ(in("PublicID", taskType).serializeValue(value), u"");
  }
}

TEST_F(EnumSerializers, ANumberIsGroupedAsTheGlobalLocaleSays) {
  struct Thousands : std::numpunct<char> {
    // The character is the number 3, meaning groups of three digits, not the digit '3'. The comma
    // is numpunct's default separator.
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale takes ownership of the facet and deletes it when it is no longer referenced.
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Thousands));
  EXPECT_EQ(in("ID", taskType).serializeValue(valueOf(taskType, 1234)), u"1,234");
  // The global locale outlives the test, so it must be put back. The check above is an EXPECT,
  // which lets the test run on to this line even if it fails.
  std::locale::global(old);
}

TEST_F(EnumSerializers, APublicIdentifierTakesThePlaceOfTheNameInItsFormatOnly) {
  const support::RegistrySandbox sandbox;
  // Literal 2 is Init. The change is made on the enumeration object itself, not on a value, so it
  // affects what the serializers do from here on.
  handleCast<meta::Enum>(taskType)->getLiteralByValue(2)->setPublicId(u"start"s);
  const Value init = valueOf(taskType, 2);

  EXPECT_EQ(in("PublicID", taskType).serializeValue(init), u"start");
  EXPECT_EQ(in("PublicID", taskType).parseValue(u"start", taskType), init);
  // The public identifier replaces the name and is no alias: once it is set, this format no longer
  // accepts "Init".
  EXPECT_THROW(in("PublicID", taskType).parseValue(u"Init", taskType), boost::bad_lexical_cast);
  EXPECT_EQ(in("", taskType).serializeValue(init), u"Init");
  EXPECT_THROW(in("", taskType).parseValue(u"start", taskType), boost::bad_lexical_cast);
}

TEST_F(EnumSerializers, AnOptionalValueIsNeverWritten) {
  const auto& serializer = in("", taskType);
  const Value none = serializer.createEmptyOptionalValue(taskType);
  EXPECT_EQ(none, Value::createEmptyOptional(taskType));
  for (const Value& value : {none, valueOf(taskType, 2)}) {
    // Even the filled value, Init, yields no text, so a caller cannot tell from the result whether
    // the value was empty.
    EXPECT_FALSE(serializer.serializeOptionalValue(value).has_value());
    EXPECT_EQ(serializer.toOptionalValue(value), value);
  }
}

TEST_F(EnumSerializers, SingleValuesCombineIntoASequenceOrASet) {
  using enum TaskType;
  const auto& serializer = in("ID", taskType);
  // With the numbers 2, 1, 2 the sequence must keep both the order and the repetition, while the
  // set drops the second 2 and sorts.
  const std::vector values = {valueOf(taskType, 2), valueOf(taskType, 1), valueOf(taskType, 2)};
  const Value sequence = serializer.combineAsUnmanagedSequenceValue(taskType, values);
  const Value set = serializer.combineAsUnmanagedSetValue(taskType, values);

  EXPECT_THAT(sequence.getValue<std::vector<TaskType>>(), ElementsAre(Init, Periodic, Init));
  EXPECT_THAT(set.getValue<std::set<TaskType>>(), ElementsAre(Periodic, Init));
}

TEST_F(EnumSerializers, AnotherEnumerationIsRefusedAsAValueAndAsAType) {
  const auto& serializer = in("ID", taskType);
  // The number 1 is a literal of both enumerations, so the refusals below can only be due to the
  // type.
  const Value own = valueOf(taskType, 1);
  const Value other = valueOf(costMethod, 1);
  // The wrong enumeration comes in as the value, as the requested type or as one member of a list.
  // Whichever it is, the error names that enumeration and not the serializer's own.
  const std::function<void()> calls[] = {
      [&] { serializer.serializeValue(other); },
      [&] { serializer.parseValue(u"1", costMethod); },
      [&] { serializer.parseOptionalValue(u"1", costMethod); },
      [&] { serializer.createDefaultValue(costMethod); },
      [&] { serializer.combineAsUnmanagedSequenceValue(taskType, {own, other}); },
      [&] { serializer.combineAsUnmanagedSequenceValue(costMethod, {own}); },
      [&] { serializer.combineAsUnmanagedSetValue(taskType, {own, other}); },
      [&] { serializer.combineAsUnmanagedSetValue(costMethod, {own}); }};
  for (const auto& call : calls) {
    EXPECT_THAT(call, Raises("CannotCastIncompatibleTypes", u"vnmulticore.CostMethod"));
  }
}

}  // namespace

/*
 * Checks that text conversion replaces damaged input with a visible mark, and that exceptions
 * carry their key, arguments and finished message.
 */
#include <gmock/gmock.h>

#include "platform/foundation/exception.hpp"
#include "platform/foundation/unicode.hpp"
#include "support/raises.hpp"

namespace {

namespace except = foundation::core::except;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Unicode, ConvertsBothWaysAndKeepsDamageVisible) {
  EXPECT_EQ(bq::i18n::ustring_to_utf8(u"a\u00e9\U0001F600"), "a\u00e9\U0001F600");
  EXPECT_EQ(bq::i18n::utf8_to_ustring("a\u00e9\U0001F600"), u"a\u00e9\U0001F600");
  // Half of a surrogate pair, or a byte that is not UTF-8, becomes U+FFFD and its neighbours
  // survive.
  EXPECT_EQ(bq::i18n::ustring_to_utf8(u"3\xD800"), "3\uFFFD");
  EXPECT_EQ(bq::i18n::ustring_to_utf8(u"\xDC00z"), "\uFFFDz");
  EXPECT_EQ(bq::i18n::utf8_to_ustring("z\xFF"), u"z\uFFFD");
}

TEST(Exception, FillsInArgumentsWithoutReadingThemAsPlaceholders) {
  // The arguments count from {0}. The second one is itself the text {0} and is not expanded again,
  // and {3} has no argument and stays as written.
  const auto call = [] { except::raise({"test", "Key", "{2}, {1}, {0}, {3}"}, -7, "{0}", u"é"); };
  EXPECT_THAT(call, support::Raises("Key", -7, "{0}", u"é"));
  EXPECT_THAT(call, ThrowsMessage<std::exception>(StrEq("é, {0}, -7, {3}")));
}

TEST(Exception, SpellsOutAMessageThatTheCatalogueLacks) {
  const except::Exception error(resource_core::makeMessage("test", "Key", 1, u"two"));
  EXPECT_STREQ(error.what(), "test:Key '1' 'two'");
}

TEST(Exception, OutOfMemoryIsABadAlloc) {
  EXPECT_THAT([] { except::bad_alloc(); }, ThrowsMessage<std::bad_alloc>(HasSubstr("memory")));
}

}  // namespace

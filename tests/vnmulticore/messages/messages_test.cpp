/*
 * Passes message objects to reportException and inspects what is thrown: its C++ type, its message
 * identifier with arguments, and its readable sentence. expectReported applies these checks to one
 * message, and the first test calls it with sample arguments for one message after another. The
 * other tests look at what the exception carries besides, namely no source location, and at a
 * clone that is used after the original is gone.
 */
#include "vnmulticore/messages/messages.hpp"

#include <gmock/gmock.h>

#include <boost/exception/get_error_info.hpp>
#include <memory>

namespace {

using namespace std::string_literals;
using namespace wz0::messages;
using foundation::core::except::Exception;
using foundation::core::except::IMsgIDException;
using resource_core::BaseMsgID;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::Throws;
using testing::ThrowsMessage;
using wz::zero::reportException;

// `phrase` tells the message's sentence from every other, and shows its arguments in their places.
template <class Message>
void expectReported(const Message& message, const std::string& key,
                    const std::vector<resource_core::MessageArgument>& arguments,
                    const std::string& phrase) {
  SCOPED_TRACE(key);
  // Throws afresh on each call. It is called three times: for the exception type, for the sentence
  // and for the identifier.
  const auto report = [&] { reportException(message); };
  EXPECT_THAT(report, (Throws<Exception<Message, std::exception, void>>()));
  // A brace left in the text would mean that a placeholder was not filled with its argument.
  EXPECT_THAT(report, ThrowsMessage<std::exception>(
                          AllOf(HasSubstr(phrase), EndsWith("."), Not(HasSubstr("{")))));
  // Needs no failure branch for a call that throws nothing, because the two expectations above
  // already report that.
  try {
    report();
  } catch (const IMsgIDException& error) {
    EXPECT_EQ(error.GetID(), "wz0:messages:" + key);
    EXPECT_EQ(error.GetBaseMsgIDObj(), (BaseMsgID{arguments, "wz0:messages", key}));
  }
}

TEST(Messages, EachIsThrownWithItsKeyArgumentsAndSentence) {
  expectReported(NoSuchType(u"UInteger8"), "NoSuchType", {u"UInteger8"s}, "type 'UInteger8'");
  expectReported(InvalidValue(), "InvalidValue", {}, "cannot be used");
  expectReported(CannotCastIncompatibleTypes(u"Wide"s), "CannotCastIncompatibleTypes", {u"Wide"s},
                 "'Wide'");
  // The argument keeps the character width it was given in: a narrow string is stored as a narrow
  // one, and the case before it stays UTF-16.
  expectReported(CannotCastIncompatibleTypes("Narrow"s), "CannotCastIncompatibleTypes", {"Narrow"s},
                 "'Narrow'");
  expectReported(CannotCreateWithoutModel(), "CannotCreateWithoutModel", {}, "without a model");
  expectReported(CannotModifyProxy(), "CannotModifyProxy", {}, "proxy");
  // The phrase spans both arguments, so swapping the offered and the expected class would be
  // noticed.
  expectReported(CannotAddIncompatibleTypes(u"Offered", u"Expected"), "CannotAddIncompatibleTypes",
                 {u"Offered"s, u"Expected"s},
                 "'Offered' does not fit this collection. Give one of class 'Expected'");
  expectReported(CannotAddNonExistentObject(), "CannotAddNonExistentObject", {}, "destroyed");
  expectReported(CannotAddSecondObject(), "CannotAddSecondObject", {}, "duplicates");
  expectReported(CannotCreateCrossModelAssociation(), "CannotCreateCrossModelAssociation", {},
                 "another model");
}

TEST(Messages, AnExceptionNamesNoPlaceInTheSource) {
  try {
    reportException(InvalidValue());
  } catch (const boost::exception& error) {
    // get_error_info returns null if the exception carries no such entry, which is what is wanted
    // for function, file and line alike.
    EXPECT_EQ(boost::get_error_info<boost::throw_function>(error), nullptr);
    EXPECT_EQ(boost::get_error_info<boost::throw_file>(error), nullptr);
    EXPECT_EQ(boost::get_error_info<boost::throw_line>(error), nullptr);
  }
}

TEST(Messages, ACloneOutlivesTheExceptionAndItsMessage) {
  std::unique_ptr<const boost::exception_detail::clone_base> clone;
  try {
    reportException(NoSuchType(u"Gr\u00f6\u00dfe"));
  } catch (const IMsgIDException& error) {
    // clone() hands over a new object that the caller must delete. The caught exception ends with
    // this handler, and the message was a temporary, so the clone must depend on neither.
    clone.reset(error.clone());
  }
  try {
    clone->rethrow();
    FAIL() << "The clone threw nothing.";
  } catch (const Exception<NoSuchType>& error) {
    // rethrow() throws a copy of the clone, so error stays valid after the clone is deleted, and
    // the checks below show that it owns its text.
    clone.reset();
    EXPECT_EQ(error.GetID(), "wz0:messages:NoSuchType");
    EXPECT_EQ(error.GetBaseMsgIDObj(), NoSuchType(u"Gr\u00f6\u00dfe"));
    EXPECT_THAT(error.what(), HasSubstr("'Gr\u00f6\u00dfe'"));
    EXPECT_NE(error.GetUnicodeMessageTxt().find(u"'Gr\u00f6\u00dfe'"), std::u16string::npos);
  }
}

}  // namespace

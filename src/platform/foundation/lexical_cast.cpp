#include "platform/foundation/lexical_cast.hpp"

#include <boost/lexical_cast.hpp>

namespace foundation::core {

std::string intToText(int number) { return boost::lexical_cast<std::string>(number); }

int textToInt(const std::string& text) { return boost::lexical_cast<int>(text); }

void throwBadLexicalCast() { throw boost::bad_lexical_cast(); }

}  // namespace foundation::core

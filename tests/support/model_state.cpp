/*
 * Writes a model out as text, checks that its links agree, and logs its change notices. The text
 * and the check both walk the model's elements and, for each, the properties of its metaclass.
 * They read values unresolved through storedValue, and referencesOf lets them treat single and
 * many-valued references alike. The log works by an observer that it sets on the model when
 * constructed and removes when destroyed, so it must not outlive its use as that observer's
 * target.
 */
#include "support/model_state.hpp"

#include <algorithm>
#include <sstream>

#include "platform/foundation/unicode.hpp"
#include "platform/modeling/value.hpp"

namespace support {
namespace {

using namespace wz::zero;
using bq::i18n::ustring_to_utf8;

std::string nameOf(const meta::NamedElement& element) {
  return element ? ustring_to_utf8(element->getName()) : "";
}

// The test of get() comes first because the rest goes through the handle. A handle can hold an
// object and still test false, which is reported as "dead": the forms are "none", "Task <id>",
// "Task proxy <id>" and "Task dead <id>".
std::string describe(const ModelElement& element) {
  if (!element.get()) return "none";
  return nameOf(element->getMetaClass()) + (element ? "" : " dead") +
         (element->isProxy() ? " proxy " : " ") + ustring_to_utf8(element->identifier());
}

Value storedValue(const ModelElement& element, const meta::Property& property) {
  return element->getPropertyValue(property,
                                   ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE);
}

bool isReference(const meta::Property& property) {
  return static_cast<bool>(handleCast<meta::Class>(property->getType()));
}

std::vector<ModelElement> referencesOf(const ModelElement& element,
                                       const meta::Property& property) {
  const Value value = storedValue(element, property);
  // A single reference gives one entry even if it is empty, so callers must expect an empty handle
  // in the list.
  if (!property->isMany()) return {value.getValue<ModelElement>()};
  return dynamic_cast<ReferenceCollection&>(*value.getCollection()).getAllValuesAndProxies();
}

// The hash of an integer, a Boolean or a literal is its value.
void print(std::ostream& out, const Value& value) {
  // Texts and doubles are picked out before the fallback to the hash. Hexadecimal output keeps
  // every bit of a double, so 0.5 becomes 0x1p-1 and two close values never print alike. A list of
  // 3, 1, 3 prints as "3,1,3,".
  if (value.getType() == meta::standardType<std::u16string>()) {
    out << '"' << ustring_to_utf8(value.getValue<std::u16string>()) << '"';
  } else if (value.getType() == meta::standardType<double>()) {
    out << std::hexfloat << value.getValue<double>();
  } else if (const auto* list = dynamic_cast<AbstractPrimitiveCollection*>(value.getCollection())) {
    for (const Value& entry : list->getAllValues()) out << entry.hash() << ',';
  } else {
    out << value.hash();
  }
}

bool isReal(const ModelElement& element) { return element.get() && !element->isProxy(); }

bool farEndAgrees(const ModelElement& element, const meta::Property& property,
                  const ModelElement& target) {
  if (property->isComposite()) {
    return target->getContainer() == element && target->getContainingProperty() == property;
  }
  // The opposite must list the element exactly once, so a link entered twice counts as a
  // disagreement. Without an opposite there is nothing to compare.
  return !property->getOpposite() ||
         std::ranges::count(referencesOf(target, property->getOpposite()), element) == 1;
}

}  // namespace

std::string stateOf(const Model& model) {
  std::ostringstream out;
  for (const ModelElement& element : model->getElements()) {
    out << describe(element) << " in " << describe(element->getContainer()) << '.'
        << nameOf(element->getContainingProperty()) << ':';
    for (const meta::Property& property : element->getMetaClass()->getProperties()) {
      out << ' ' << nameOf(property) << '=';
      if (isReference(property)) {
        for (const ModelElement& target : referencesOf(element, property)) {
          out << describe(target) << ',';
        }
      } else {
        print(out, storedValue(element, property));
      }
    }
    out << '\n';
  }
  return out.str();
}

testing::AssertionResult linksAgree(const Model& model) {
  for (const ModelElement& element : model->getElements()) {
    const ModelElement& container = element->getContainer();
    // Looks from the element up to its container. The loop below looks from a property to its
    // targets, which catches a container that lists an element naming another one.
    if (container.get() &&
        std::ranges::count(referencesOf(container, element->getContainingProperty()), element) ==
            0) {
      return testing::AssertionFailure() << describe(element) << " is not listed by its container";
    }
    for (const meta::Property& property : element->getMetaClass()->getProperties()) {
      if (!isReference(property)) continue;
      for (const ModelElement& target : referencesOf(element, property)) {
        if (isReal(target) && !farEndAgrees(element, property, target)) {
          return testing::AssertionFailure() << describe(element) << " has " << describe(target)
                                             << " in " << nameOf(property) << ", which disagrees";
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

NoticeLog::NoticeLog(Model model) : m_model(std::move(model)) {
  // The observer captures `this`, which is why the log cannot be copied. It stores only text, so a
  // collected notice does not keep its element alive.
  m_model->setObserver([this](const ChangeNotice& notice) {
    const std::string name = nameOf(notice.element->getMetaClass());
    switch (notice.kind) {
      case ChangeNotice::Kind::Created:
        return m_notices.push_back('+' + name);
      case ChangeNotice::Kind::Modifying:
        return m_notices.push_back(name + '.' + nameOf(notice.property));
      case ChangeNotice::Kind::Destroying:
        return m_notices.push_back('-' + name);
    }
  });
}

NoticeLog::~NoticeLog() { m_model->setObserver(nullptr); }

std::vector<std::string> NoticeLog::take() { return std::exchange(m_notices, {}); }

}  // namespace support

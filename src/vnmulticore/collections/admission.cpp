#include "vnmulticore/collections/admission.hpp"

#include "platform/modeling/meta.hpp"
#include "vnmulticore/messages/messages.hpp"

namespace wz::zero {

bool isLiveInstance(const ModelElement& element, const meta::Class& metaClass) {
  return element && element->getMetaClass()->conformsTo(metaClass);
}

bool admits(const ModelElement& element, const meta::Class& metaClass) {
  if (!element) return false;
  if (!isLiveInstance(element, metaClass)) {
    reportException(wz0::messages::CannotAddIncompatibleTypes(
        element->getMetaClass()->getQualifiedName(), metaClass->getQualifiedName()));
  }
  return true;
}

}  // namespace wz::zero
